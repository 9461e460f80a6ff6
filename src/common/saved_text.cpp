// Splitting the memo's text into the lines it saves.
#include "saved_text.h"

#include "windows1252.h"

namespace common {

namespace {

bool isLineEnd(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

void appendSavedLine(std::u16string_view line, std::string& out) {
    appendWindows1252(line, out);
    out += "\r\n";
}

std::string savedText(std::u16string_view memoText) {
    std::string out;
    out.reserve(memoText.size() + memoText.size() / 16);
    std::size_t start = 0;
    while (start < memoText.size()) {
        std::size_t end = start;
        while (end < memoText.size() && !isLineEnd(memoText[end])) {
            ++end;
        }
        appendSavedLine(memoText.substr(start, end - start), out);
        if (end == memoText.size()) {
            break;
        }
        // CR LF is one line end; any other end character is one on its own.
        start = end +
                ((memoText[end] == u'\r' && end + 1 < memoText.size() && memoText[end + 1] == u'\n')
                     ? 2
                     : 1);
    }
    return out;
}

} // namespace common
