// UTF-16 code units as the memo's lines hold them: the halves of a surrogate pair, and how
// many units the character at a column takes.
#pragma once

#include <cstddef>
#include <string_view>

namespace memo {

constexpr bool isHighSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t c) {
    return c >= 0xDC00 && c <= 0xDFFF;
}

constexpr bool isSurrogate(char16_t c) {
    return c >= 0xD800 && c <= 0xDFFF;
}

// The code units of the character at `at` (inside `line`): a high surrogate takes the unit
// after it along, whatever that is, so that no step ends inside a pair; any other unit is
// one character.
constexpr std::size_t codeUnitsAt(std::u16string_view line, std::size_t at) {
    return isHighSurrogate(line[at]) && at + 1 < line.size() ? 2 : 1;
}

// Where the character before `at` (0 < at <= the line's length) starts: a surrogate pair is
// stepped over whole.
constexpr std::size_t characterStartBefore(std::u16string_view line, std::size_t at) {
    return at > 1 && isLowSurrogate(line[at - 1]) && isHighSurrogate(line[at - 2]) ? at - 2
                                                                                   : at - 1;
}

} // namespace memo
