// Where a visual line may start inside a line of text, as a text layout (QPlainTextEdit)
// finds it: the Unicode line-breaking rules over pairs of characters, with the layout's own
// way of keeping numbers ("02/02/2018", "0000000012,37") whole. Only the characters the memo
// holds, Windows-1252's, are told apart; any other counts as a letter.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace memo {

// The break classes the memo's characters fall in, named as the Unicode standard names them.
enum class BreakClass : std::uint8_t {
    AL, // letters and most symbols
    BA, // a tab, '|', the soft hyphen, the en dash: a break after them
    BB, // the acute accent: a break before it
    B2, // the em dash
    CL, // '}'
    CP, // ')' and ']'
    EX, // '!' and '?'
    GL, // the no-break space
    HY, // '-'
    IN, // the ellipsis
    IS, // ',', '.', ':', ';'
    NU, // digits
    OP, // '(', '[', '{', the inverted marks, low quotation marks
    PO, // '%', the cent, the degree, the per mille
    PR, // '$', '+', '\\', the currencies, the plus-minus
    QU, // quotation marks
    SP, // the space
    SY, // '/'
};

BreakClass breakClassOf(char16_t c);

// Where the characters from `column` on cease to matter: the opportunities before the
// returned column are the same whatever follows `column - 1`. Only a number running up to
// `column` reaches back, and not to the places between two digits, which never break.
std::size_t lineBreaksSettledBefore(std::u16string_view line, std::size_t column);
// Where the characters before `column` cease to matter: the opportunities from the returned
// column on are the same whatever precedes `column`. The rules start afresh after a character
// outside any number, and after two digits the rules stand as after any two; past the line's
// end when there is neither from `column` on.
std::size_t lineBreaksSettledFrom(std::u16string_view line, std::size_t column);

// The break opportunities of one line, asked in increasing order of column. Reads only as
// far back as the rules need and, inside a number, as far ahead as the number goes; holds no
// memory of its own, so that a wrap of a long line allocates nothing.
class LineBreakFinder {
  public:
    // Ready to answer from column `from` on.
    LineBreakFinder(std::u16string_view line, std::size_t from);

    // Whether a visual line may start at `column`, past the line's start and before its end.
    // Columns are asked in increasing order, none before the `from` given.
    bool breaksBefore(std::size_t column);

    // The last place at or before `column` where a visual line may start, not counting
    // those right after a space, which a wrap finds by itself; 0 for none. A run of letters
    // and digits is read at once, since no place inside it breaks. Columns are asked in
    // increasing order, as for breaksBefore.
    std::size_t lastBreakUpTo(std::size_t column);

    // Whether the rules start afresh after character `c`: it is no space and no part of a
    // number.
    static bool startsAfresh(char16_t c);
    static bool isAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
    static bool isAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

  private:
    // Where a run of digits and the signs around it stands while it is read.
    enum class Number : std::uint8_t { None, Prefix, Open, Hyphen, Digits, Separator, Close };
    // What a character does to the number being read: leaves or no number (Out), starts one,
    // continues it, or ends it so that its inside breaks go (End).
    enum class Step : std::uint8_t { Out, Start, Continue, End };

    static constexpr std::size_t kNumbers = static_cast<std::size_t>(Number::Close) + 1;
    static const std::array<std::array<Step, kNumbers>, kNumbers> kNumberSteps;
    static Step numberStep(Number last, Number next) {
        return kNumberSteps[static_cast<std::size_t>(last)][static_cast<std::size_t>(next)];
    }
    static Number numberClassOf(char16_t c);
    // Reads character `k`, the rules' state standing after `k - 1`.
    Step read(std::size_t k);
    // Whether the number running over `column` ends so that the breaks inside it go.
    bool numberSwallows(std::size_t column);

    std::u16string_view line_;
    std::size_t next_ = 0; // the first character not read yet
    BreakClass before_ = BreakClass::AL; // the last character's class other than a space
    bool afterSpace_ = false;
    bool pairBreak_ = false; // the pair rule's answer for the character read last
    Number number_ = Number::None;
    // The end of the number known to run over the columns below it, and whether its inside
    // breaks go.
    std::size_t numberEnd_ = 0;
    bool numberSwallows_ = false;
    std::size_t lastBreak_ = 0; // the last place read where a visual line may start
};

} // namespace memo
