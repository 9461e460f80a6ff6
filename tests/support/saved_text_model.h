// The saving rule over a memo's whole text as one string: a model to hold the windows' piece
// by piece save (memo::writeSavedText) against.
#pragma once

#include "memo/saved_text.h"

#include <string>
#include <string_view>

namespace testing_support {

// The saved bytes of the memo's whole text: each line followed by CR LF. A line ends at
// CR LF, LF, a lone CR, or a line or paragraph separator (U+2028, U+2029) that a text
// control keeps for a typed line break; a soft wrap is no line end. The empty rest after the
// last line end is not a line, while a last line typed without Enter still gets its CR LF.
// So an empty memo saves nothing.
inline std::string savedText(std::u16string_view memoText) {
    const auto isLineEnd = [](char16_t c) {
        return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
    };
    std::string out;
    std::size_t start = 0;
    while (start < memoText.size()) {
        std::size_t end = start;
        while (end < memoText.size() && !isLineEnd(memoText[end])) {
            ++end;
        }
        memo::appendSavedLine(memoText.substr(start, end - start), out);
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

} // namespace testing_support
