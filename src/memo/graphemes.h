// The boundaries of the characters a user sees within a line of UTF-16 text: a letter with
// its combining marks, a surrogate pair, an emoji with its modifiers and joined pictographs
// each count as one. The caret steps over them and Delete removes them whole.
#pragma once

#include <cstddef>
#include <string_view>

namespace memo {

// Whether the caret may stand at `at`: true at the line's ends and past them, false inside
// a surrogate pair, before a combining mark, a skin tone or a zero-width joiner, and between
// a joiner and the pictograph it joins.
bool isGraphemeBoundary(std::u16string_view line, std::size_t at);

// The boundary after `at` (the line's size at or past its end) and the one before it (0 at
// the start).
std::size_t nextGraphemeBoundary(std::u16string_view line, std::size_t at);
std::size_t previousGraphemeBoundary(std::u16string_view line, std::size_t at);

} // namespace memo
