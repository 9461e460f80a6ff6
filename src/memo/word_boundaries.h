// Where words start and end in a line of the memo: the classes its characters fall in, the
// word or run of spaces a double click takes, and where Ctrl+arrows and Ctrl+Backspace stop,
// by each window's rules.
#pragma once

#include "behaviour.h"
#include "memo_text.h"

#include <cstddef>
#include <string_view>
#include <utility>

namespace memo {

enum class CharClass { Word, Space, Other };

// The class of the character at `k` of `line` (k < its size): a point, comma or apostrophe
// between digits counts with the word, as inside an amount.
CharClass classAt(std::u16string_view line, std::size_t k);

// The span of the word or the run of spaces around `column` of `line`, as a double click
// selects it: letters, digits and underscores, with a point or a comma between digits (so
// an amount such as "1.234,56" is one word); any other character alone, or with
// `punctuationRuns` the run of such characters it is in.
std::pair<std::size_t, std::size_t> wordAround(std::u16string_view line, std::size_t column,
                                               bool punctuationRuns = false);

// The word or the run of spaces around `column`, by the rules' words; a column past the
// line's end takes its last character's.
std::pair<std::size_t, std::size_t> wordOf(std::u16string_view line, std::size_t column,
                                           const EditRules& rules);

// Where the word before `position` starts (Ctrl+Left, Ctrl+Backspace) and where the next
// one does (Ctrl+Right, Ctrl+Delete); a line end counts as a word of its own.
TextPosition wordStartBefore(const MemoText& text, TextPosition position, const EditRules& rules);
TextPosition wordStartAfter(const MemoText& text, TextPosition position, const EditRules& rules);

} // namespace memo
