// What "Salvar" writes for the memo's text: the rule both windows save by.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace common {

// Appends one line of the memo, as shown, to `out`: its Windows-1252 bytes (a character the
// code page lacks becomes "?") and CR LF.
void appendSavedLine(std::u16string_view line, std::string& out);

// The saved bytes of the memo's whole text: each line followed by CR LF. A line ends at
// CR LF, LF, a lone CR, or a line or paragraph separator (U+2028, U+2029) that a text
// control keeps for a typed line break; a soft wrap is no line end. The empty rest after the
// last line end is not a line, while a last line typed without Enter still gets its CR LF.
// So an empty memo saves nothing.
std::string savedText(std::u16string_view memoText);

class MemoText;

// The saved bytes of a memo's text by the same rule, handed to `write` a piece of about a
// megabyte at a time, so that no copy of a large memo is held beside it.
void writeSavedText(const MemoText& text, const std::function<void(std::string_view)>& write);

} // namespace common
