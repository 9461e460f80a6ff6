// What "Salvar" writes for the memo's text: the rule both windows save by.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace memo {

// Appends one line of the memo, as shown, to `out`: its Windows-1252 bytes (a character the
// code page lacks becomes "?") and CR LF.
void appendSavedLine(std::u16string_view line, std::string& out);

class MemoText;

// The most bytes `writeSavedText` hands over at once.
constexpr std::size_t kSavedPieceBytes = std::size_t{1} << 20;

// The saved bytes of a memo's text, handed to `write` a piece of at most kSavedPieceBytes at a
// time, so that no copy of a large memo, nor of a long line, is held beside it: each of its
// lines followed by CR LF. The
// empty rest after the last line end is not a line, while a last line typed without Enter
// still gets its CR LF. So an empty memo saves nothing.
void writeSavedText(const MemoText& text, const std::function<void(std::string_view)>& write);

} // namespace memo
