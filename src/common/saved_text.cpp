// Splitting the memo's text into the lines it saves.
#include "saved_text.h"

#include "memo_text.h"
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

void writeSavedText(const MemoText& text, const std::function<void(std::string_view)>& write) {
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    std::string piece;
    piece.reserve(kPieceBytes + 4096);
    // The last line is the empty rest after the last line end, unless something was typed
    // on it.
    std::size_t lines = text.lineCount();
    if (text.line(lines - 1).empty()) {
        --lines;
    }
    for (std::size_t k = 0; k < lines; ++k) {
        appendSavedLine(text.line(k), piece);
        if (piece.size() >= kPieceBytes) {
            write(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) {
        write(piece);
    }
}

} // namespace common
