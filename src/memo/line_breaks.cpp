// The pair rules are a table from the class of the last character other than a space to the
// class of the next: a break there always, only after a space, or never. Numbers are kept
// whole as the text layout keeps them: a run of prefixes, opening brackets, digits,
// separators and closing brackets that ends other than by a letter, a space or the line's
// end loses the breaks inside it. The layout starts that run only from the line's second
// character, so "1/1" breaks after the slash where "11/1" does not; the memo follows it.
#include "line_breaks.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace memo {

namespace {

constexpr std::size_t kClasses = static_cast<std::size_t>(BreakClass::SY) + 1;

enum Pair : std::uint8_t {
    P, // never a break
    D, // a break
    I, // a break only after a space
};

// Rows: the class before; columns: the class after, both in BreakClass's order:
//                  AL BA BB B2 CL CP EX GL HY IN IS NU OP PO PR QU SP SY
constexpr std::array<std::array<Pair, kClasses>, kClasses> kPairs{{
    /* AL */ {{I, I, D, D, P, P, P, I, I, I, P, I, I, I, I, I, I, P}},
    /* BA */ {{D, I, D, D, P, P, P, D, I, I, P, D, D, D, D, I, I, P}},
    /* BB */ {{I, I, I, I, P, P, P, I, I, I, P, I, I, I, I, I, I, P}},
    /* B2 */ {{D, I, D, P, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
    /* CL */ {{D, I, D, D, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
    /* CP */ {{I, I, D, D, P, P, P, I, I, I, P, I, D, D, D, I, I, P}},
    /* EX */ {{D, I, D, D, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
    /* GL */ {{I, I, I, I, P, P, P, I, I, I, P, I, I, I, I, I, I, P}},
    /* HY */ {{D, I, D, D, P, P, P, D, I, I, P, I, D, D, D, I, I, P}},
    /* IN */ {{D, I, D, D, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
    /* IS */ {{I, I, D, D, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
    /* NU */ {{I, I, D, D, P, P, P, I, I, I, P, I, I, I, I, I, I, P}},
    /* OP */ {{P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P}},
    /* PO */ {{I, I, D, D, P, P, P, I, I, I, P, I, D, D, D, I, I, P}},
    /* PR */ {{I, I, D, D, P, P, P, I, I, I, P, I, D, D, D, I, I, P}},
    /* QU */ {{I, I, I, I, P, P, P, I, I, I, P, I, P, I, I, I, I, P}},
    /* SP */ {{I, I, D, D, P, P, P, I, I, I, P, I, I, I, I, I, I, P}},
    /* SY */ {{D, I, D, D, P, P, P, I, I, I, P, D, D, D, D, I, I, P}},
}};

constexpr std::array<BreakClass, 128> kAscii = [] {
    std::array<BreakClass, 128> classes{};
    classes.fill(BreakClass::AL);
    classes[u'\t'] = BreakClass::BA;
    classes[u' '] = BreakClass::SP;
    classes[u'!'] = BreakClass::EX;
    classes[u'"'] = BreakClass::QU;
    classes[u'$'] = BreakClass::PR;
    classes[u'%'] = BreakClass::PO;
    classes[u'\''] = BreakClass::QU;
    classes[u'('] = BreakClass::OP;
    classes[u')'] = BreakClass::CP;
    classes[u'+'] = BreakClass::PR;
    classes[u','] = BreakClass::IS;
    classes[u'-'] = BreakClass::HY;
    classes[u'.'] = BreakClass::IS;
    classes[u'/'] = BreakClass::SY;
    for (char16_t d = u'0'; d <= u'9'; ++d) {
        classes[d] = BreakClass::NU;
    }
    classes[u':'] = BreakClass::IS;
    classes[u';'] = BreakClass::IS;
    classes[u'?'] = BreakClass::EX;
    classes[u'['] = BreakClass::OP;
    classes[u'\\'] = BreakClass::PR;
    classes[u']'] = BreakClass::CP;
    classes[u'{'] = BreakClass::OP;
    classes[u'|'] = BreakClass::BA;
    classes[u'}'] = BreakClass::CL;
    return classes;
}();

constexpr BreakClass classOf(char16_t c) {
    if (c < kAscii.size()) {
        return kAscii[c];
    }
    switch (c) {
    case u'\u00A0': return BreakClass::GL;
    case u'\u00A1': case u'\u00BF': case u'\u201A': case u'\u201E': return BreakClass::OP;
    case u'\u00A2': case u'\u00B0': case u'\u2030': return BreakClass::PO;
    case u'\u00A3': case u'\u00A4': case u'\u00A5': case u'\u00B1': case u'\u20AC':
        return BreakClass::PR;
    case u'\u00AB': case u'\u00BB': case u'\u2018': case u'\u2019': case u'\u201C':
    case u'\u201D': case u'\u2039': case u'\u203A':
        return BreakClass::QU;
    case u'\u00AD': case u'\u2013': return BreakClass::BA;
    case u'\u00B4': return BreakClass::BB;
    case u'\u2014': return BreakClass::B2;
    case u'\u2026': return BreakClass::IN;
    default: return BreakClass::AL;
    }
}

// The number class (LineBreakFinder::Number) of a character, as its underlying value.
constexpr std::uint8_t numberOf(char16_t character) {
    enum : std::uint8_t { None, Prefix, Open, Hyphen, Digits, Separator, Close };
    // The signs of comparison and arithmetic that are letters to the pair rules join numbers
    // as separators do, as the text layout has them ("0 < 1" stays whole).
    switch (character) {
    case u'<': case u'=': case u'>': case u'~': case u'\u00AC': case u'\u00D7': case u'\u00F7':
        return Separator;
    default: break;
    }
    switch (classOf(character)) {
    case BreakClass::PR: case BreakClass::PO: return Prefix;
    case BreakClass::OP: return Open;
    case BreakClass::HY: return Hyphen;
    case BreakClass::NU: return Digits;
    case BreakClass::SY: case BreakClass::IS: return Separator;
    case BreakClass::CL: case BreakClass::CP: return Close;
    default: return None;
    }
}

// Both classes of the first 256 characters, the break class in the low five bits: a line is
// read a character at a time, and most of its characters are among these.
constexpr std::array<std::uint8_t, 256> kLatin1 = [] {
    std::array<std::uint8_t, 256> classes{};
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const auto character = static_cast<char16_t>(c);
        classes[c] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(classOf(character)) |
                                               numberOf(character) << 5);
    }
    return classes;
}();

// Whether the four characters at `at` are ASCII digits, tested at once: each 16-bit lane is
// below 0x80, at least '0' (adding 0x50 reaches 0x80) and at most '9' (adding 0x46 does not).
bool fourDigitsAt(const char16_t* at) {
    std::uint64_t lanes = 0;
    std::memcpy(&lanes, at, sizeof lanes);
    constexpr std::uint64_t kHigh = 0x0080'0080'0080'0080;
    return (lanes & 0xFF80'FF80'FF80'FF80) == 0 &&
           ((lanes + 0x0050'0050'0050'0050) & kHigh) == kHigh &&
           ((lanes + 0x0046'0046'0046'0046) & kHigh) == 0;
}

} // namespace

BreakClass breakClassOf(char16_t c) {
    return c < kLatin1.size() ? static_cast<BreakClass>(kLatin1[c] & 0x1F) : classOf(c);
}

LineBreakFinder::Number LineBreakFinder::numberClassOf(char16_t c) {
    return static_cast<Number>(c < kLatin1.size() ? kLatin1[c] >> 5 : numberOf(c));
}

const std::array<std::array<LineBreakFinder::Step, LineBreakFinder::kNumbers>,
                 LineBreakFinder::kNumbers>
    LineBreakFinder::kNumberSteps = [] {
        constexpr Step O = Step::Out;
        constexpr Step S = Step::Start;
        constexpr Step C = Step::Continue;
        constexpr Step E = Step::End;
        // Rows: the number's state; columns: the next character's, in Number's order:
        //                                None Prefix Open Hyphen Digits Separator Close
        return std::array<std::array<Step, kNumbers>, kNumbers>{{
            /* None */      {{O, S, S, S, S, O, O}},
            /* Prefix */    {{O, S, C, C, C, O, O}},
            /* Open */      {{O, S, S, S, C, O, O}},
            /* Hyphen */    {{O, S, S, S, C, O, O}},
            /* Digits */    {{E, E, E, E, C, C, C}},
            /* Separator */ {{E, E, E, E, C, C, C}},
            /* Close */     {{E, C, E, E, E, E, E}},
        }};
    }();

bool LineBreakFinder::startsAfresh(char16_t c) {
    return breakClassOf(c) != BreakClass::SP && numberClassOf(c) == Number::None;
}

std::size_t lineBreaksSettledBefore(std::u16string_view line, std::size_t column) {
    column = std::min(column, line.size());
    // A place may change only inside the number that runs up to `column`, which goes back no
    // further than a character that starts the rules afresh; before a space, or between two
    // digits, it never breaks at all.
    std::size_t settled = column;
    for (std::size_t k = column; k > 1;) {
        --k;
        const char16_t c = line[k];
        if (LineBreakFinder::isAsciiDigit(c) && LineBreakFinder::isAsciiDigit(line[k - 1])) {
            continue;
        }
        if (LineBreakFinder::startsAfresh(c)) {
            break;
        }
        if (c != u' ') {
            settled = k;
        }
    }
    return settled;
}

std::size_t lineBreaksSettledFrom(std::u16string_view line, std::size_t column) {
    for (std::size_t k = std::max<std::size_t>(column, 1); k < line.size(); ++k) {
        if (LineBreakFinder::startsAfresh(line[k]) ||
            (k > column && LineBreakFinder::isAsciiDigit(line[k]) &&
             LineBreakFinder::isAsciiDigit(line[k - 1]))) {
            return k + 1;
        }
    }
    return line.size() + 1;
}

LineBreakFinder::LineBreakFinder(std::u16string_view line, std::size_t from)
    : line_(line) {
    // After a character outside any number, other than a space, nothing before it counts:
    // the rules start afresh from there. After two digits they stand as after any two: the
    // last is a digit, in a number, with no space after it.
    std::size_t known = from;
    while (known > 1) {
        --known;
        const char16_t c = line_[known];
        if (startsAfresh(c)) {
            before_ = breakClassOf(c);
            next_ = known + 1;
            break;
        }
        if (isAsciiDigit(c) && isAsciiDigit(line_[known - 1])) {
            before_ = BreakClass::NU;
            number_ = Number::Digits;
            next_ = known + 1;
            break;
        }
    }
    while (next_ < from) {
        read(next_);
    }
}

LineBreakFinder::Step LineBreakFinder::read(std::size_t k) {
    next_ = k + 1;
    const BreakClass c = breakClassOf(line_[k]);
    if (k == 0) {
        // The first character is never part of a number, and a space there stands for a
        // letter.
        before_ = c == BreakClass::SP ? BreakClass::AL : c;
        afterSpace_ = c == BreakClass::SP;
        pairBreak_ = false;
        return Step::Out;
    }
    if (c == BreakClass::SP) {
        // Spaces are passed over by both rules.
        afterSpace_ = true;
        pairBreak_ = false;
        return Step::Continue;
    }
    const Pair pair = kPairs[static_cast<std::size_t>(before_)][static_cast<std::size_t>(c)];
    pairBreak_ = pair == D || (pair == I && afterSpace_);
    before_ = c;
    afterSpace_ = false;
    const Number next = numberClassOf(line_[k]);
    const Step step = numberStep(number_, next);
    number_ = step == Step::Start || step == Step::Continue ? next : Number::None;
    return step;
}

bool LineBreakFinder::numberSwallows(std::size_t column) {
    if (column < numberEnd_) {
        return numberSwallows_;
    }
    // The number's fate is settled by the first character past it that ends it, starts
    // another or leaves it; only the number's state is needed to find it.
    Number number = number_;
    for (std::size_t k = next_; k < line_.size(); ++k) {
        if (number == Number::Digits && isAsciiDigit(line_[k])) {
            continue; // the commonest step, taken without looking the classes up
        }
        const BreakClass c = breakClassOf(line_[k]);
        if (c == BreakClass::SP) {
            continue;
        }
        const Number next = numberClassOf(line_[k]);
        const Step step = numberStep(number, next);
        if (step != Step::Continue) {
            numberEnd_ = k;
            numberSwallows_ = step == Step::End;
            return numberSwallows_;
        }
        number = next;
    }
    numberEnd_ = line_.size();
    numberSwallows_ = numberStep(number, Number::None) == Step::End;
    return numberSwallows_;
}

bool LineBreakFinder::breaksBefore(std::size_t column) {
    Step step = Step::Out;
    while (next_ <= column) {
        step = read(next_);
    }
    if (!pairBreak_) {
        return false;
    }
    return step != Step::Continue || !numberSwallows(column);
}

std::size_t LineBreakFinder::lastBreakUpTo(std::size_t column) {
    while (next_ <= column) {
        const std::size_t k = next_;
        const char16_t c = line_[k];
        const bool alphanumeric = isAsciiDigit(c) || isAsciiLetter(c);
        if (k > 0 && (c == u' ' || (alphanumeric && (afterSpace_ || before_ == BreakClass::AL ||
                                                     before_ == BreakClass::NU)))) {
            // A run of letters, digits and spaces is read at once: none of its places
            // breaks but right after a space, which is not counted. The rules then stand as
            // after its last character other than a space, with a space after it or not.
            std::size_t end = k;
            std::size_t last = SIZE_MAX; // the run's last letter or digit
            std::size_t alphanumerics = 0;
            for (; end <= column; ++end) {
                // Four digits at a time: a line of a number megabytes long is read whole
                // on every key typed in it.
                while (end + 4 <= column + 1 && fourDigitsAt(line_.data() + end)) {
                    end += 4;
                    last = end - 1;
                    alphanumerics += 4;
                }
                if (end > column) {
                    break;
                }
                const char16_t d = line_[end];
                if (isAsciiDigit(d) || isAsciiLetter(d)) {
                    last = end;
                    ++alphanumerics;
                } else if (d != u' ') {
                    break;
                }
            }
            if (last != SIZE_MAX) {
                if (isAsciiDigit(line_[last])) {
                    // Spaces pass over numbers: a digit after a letter or a digit of the run
                    // goes on a number, and the run's only one goes on from the state before.
                    Number number = Number::Digits;
                    if (alphanumerics == 1) {
                        const Step step = numberStep(number_, Number::Digits);
                        number = step == Step::Start || step == Step::Continue ? Number::Digits
                                                                               : Number::None;
                    }
                    before_ = BreakClass::NU;
                    number_ = number;
                } else {
                    before_ = BreakClass::AL;
                    number_ = Number::None;
                }
            }
            afterSpace_ = line_[end - 1] == u' ';
            pairBreak_ = false;
            next_ = end;
            continue;
        }
        if (breaksBefore(k)) {
            if (line_[k - 1] != u' ') {
                lastBreak_ = k;
            }
        } else if (numberSwallows_ && k < numberEnd_ && numberEnd_ > k + 1) {
            // Inside a number whose breaks all go, no place up to its end breaks: what is
            // left of it is read at once. The rules then stand as after its last character
            // other than a space, which goes on the number.
            const std::size_t end = std::min(numberEnd_, column + 1);
            std::size_t last = end - 1;
            while (last > k && line_[last] == u' ') {
                --last;
            }
            if (line_[last] != u' ') {
                before_ = breakClassOf(line_[last]);
                number_ = numberClassOf(line_[last]);
            }
            afterSpace_ = line_[end - 1] == u' ';
            pairBreak_ = false;
            next_ = end;
        }
    }
    return lastBreak_;
}

} // namespace memo
