// Word boundaries in a line of the memo, by the characters' classes.
#include "word_boundaries.h"

#include "utf16.h"

#include <algorithm>

namespace memo {

namespace {

// Sorts the UTF-16 units of a line into word, space and other, and finds word spans by growing
// left and right from one position until the class changes. Spans are half-open pairs of columns.
// The caret moves combine such a span with a skip over spaces and cross a line end as a step of
// its own. No state is kept between calls.
bool isDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

bool isWordCharacter(char16_t c) {
    if (c < 0x80) {
        return isDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
    }
    // Latin-1's controls, signs and the two operators are no letters; neither are the
    // punctuation, symbol and space blocks a memo meets.
    if (c < 0xC0 || c == 0xD7 || c == 0xF7) {
        // The ordinal signs and the micro sign are the only characters of this range that count as
        // letters.
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    }
    // Surrogates pass this test, so both halves of a pair are word characters and a growing span
    // does not stop between them.
    return !(c >= 0x2000 && c <= 0x2BFF) && !(c >= 0x3000 && c <= 0x303F) && c != 0xFEFF;
}

bool isSpace(char16_t c) {
    return c == u' ' || c == u'\t' || c == 0xA0 || c == 0x3000 || (c >= 0x2000 && c <= 0x200A) ||
           c == 0x202F || c == 0x205F;
}

} // namespace

CharClass classAt(std::u16string_view line, std::size_t k) {
    const char16_t c = line[k];
    if (isSpace(c)) {
        return CharClass::Space;
    }
    if (isWordCharacter(c)) {
        return CharClass::Word;
    }
    // A point, comma or apostrophe between digits is inside a number: "1.234,56".
    if ((c == u'.' || c == u',' || c == u'\'') && k > 0 && k + 1 < line.size() &&
        isDigit(line[k - 1]) && isDigit(line[k + 1])) {
        return CharClass::Word;
    }
    return CharClass::Other;
}

std::pair<std::size_t, std::size_t> wordAround(std::u16string_view line, std::size_t column,
                                               bool punctuationRuns) {
    if (line.empty()) {
        return {0, 0};
    }
    // A column at or past the end means the last character; the subtraction would wrap on an empty
    // line, hence the return above.
    const std::size_t at = std::min(column, line.size() - 1);
    const CharClass kind = classAt(line, at);
    if (kind == CharClass::Other && !punctuationRuns) {
        return {at, at + codeUnitsAt(line, at)};
    }
    std::size_t start = at;
    // Each step classifies within the whole line, so separators in numbers join: in "a 1.234,56",
    // column 7 (the comma) gives {2, 10}.
    while (start > 0 && classAt(line, start - 1) == kind) {
        --start;
    }
    std::size_t end = at + 1;
    while (end < line.size() && classAt(line, end) == kind) {
        ++end;
    }
    return {start, end};
}

std::pair<std::size_t, std::size_t> wordOf(std::u16string_view line, std::size_t column,
                                           const EditRules& rules) {
    if (!rules.wordsEndOnlyAtSpaces) {
        return wordAround(line, column, rules.punctuationRunIsAWord);
    }
    if (line.empty()) {
        return {0, 0};
    }
    const std::size_t at = std::min(column, line.size() - 1);
    // Only space or not matters here, so "foo,bar" is one word.
    const bool space = isSpace(line[at]);
    std::size_t start = at;
    while (start > 0 && isSpace(line[start - 1]) == space) {
        --start;
    }
    std::size_t end = at + 1;
    while (end < line.size() && isSpace(line[end]) == space) {
        ++end;
    }
    return {start, end};
}

TextPosition wordStartBefore(const MemoText& text, TextPosition position, const EditRules& rules) {
    if (position.column == 0) {
        return position.line == 0
                   ? position
                   : TextPosition{position.line - 1, text.line(position.line - 1).size()};
    }
    const std::u16string_view line = text.line(position.line);
    std::size_t k = position.column;
    // Spaces go first, so that the lookup below lands on a word: in "ab  cd", column 4 drops to 2
    // and the result is 0.
    while (k > 0 && classAt(line, k - 1) == CharClass::Space) {
        --k;
    }
    if (k > 0) {
        k = wordOf(line, k - 1, rules).first;
    }
    return {position.line, k};
}

TextPosition wordStartAfter(const MemoText& text, TextPosition position, const EditRules& rules) {
    const std::u16string_view line = text.line(position.line);
    if (position.column >= line.size()) {
        return position.line + 1 < text.lineCount() ? TextPosition{position.line + 1, 0} : position;
    }
    std::size_t k = position.column;
    // From inside a word, its end comes first, then the spaces: in "ab  cd", column 0 goes to 2,
    // then 4. Trailing spaces lead to the line's end, not to the next line.
    if (classAt(line, k) != CharClass::Space) {
        k = wordOf(line, k, rules).second;
    }
    while (k < line.size() && classAt(line, k) == CharClass::Space) {
        ++k;
    }
    return {position.line, k};
}

} // namespace memo
