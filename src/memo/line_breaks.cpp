// The pair rules are a table from the class of the last character other than a space to the
// class of the next: a break there always, only after a space, or never. Numbers are kept
// whole as the text layout keeps them: a run of prefixes, opening brackets, digits,
// separators and closing brackets that ends other than by a letter, a space or the line's
// end loses the breaks inside it. The layout starts that run only from the line's second
// character, so "1/1" breaks after the slash where "11/1" does not; the memo follows it.
#include "line_breaks.h"

#include <algorithm>
#include <array>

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

} // namespace

BreakClass breakClassOf(char16_t c) {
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

LineBreakFinder::Number LineBreakFinder::numberClassOf(char16_t character) {
    // The signs of comparison and arithmetic that are letters to the pair rules join numbers
    // as separators do, as the text layout has them ("0 < 1" stays whole).
    switch (character) {
    case u'<': case u'=': case u'>': case u'~': case u'\u00AC': case u'\u00D7': case u'\u00F7':
        return Number::Separator;
    default: break;
    }
    switch (breakClassOf(character)) {
    case BreakClass::PR: case BreakClass::PO: return Number::Prefix;
    case BreakClass::OP: return Number::Open;
    case BreakClass::HY: return Number::Hyphen;
    case BreakClass::NU: return Number::Digits;
    case BreakClass::SY: case BreakClass::IS: return Number::Separator;
    case BreakClass::CL: case BreakClass::CP: return Number::Close;
    default: return Number::None;
    }
}

LineBreakFinder::Step LineBreakFinder::numberStep(Number last, Number next) {
    constexpr Step O = Step::Out;
    constexpr Step S = Step::Start;
    constexpr Step C = Step::Continue;
    constexpr Step E = Step::End;
    constexpr std::size_t kNumbers = static_cast<std::size_t>(Number::Close) + 1;
    // Rows: the number's state; columns: the next character's, in Number's order:
    //                            None Prefix Open Hyphen Digits Separator Close
    constexpr std::array<std::array<Step, kNumbers>, kNumbers> kSteps{{
        /* None */      {{O, S, S, S, S, O, O}},
        /* Prefix */    {{O, S, C, C, C, O, O}},
        /* Open */      {{O, S, S, S, C, O, O}},
        /* Hyphen */    {{O, S, S, S, C, O, O}},
        /* Digits */    {{E, E, E, E, C, C, C}},
        /* Separator */ {{E, E, E, E, C, C, C}},
        /* Close */     {{E, C, E, E, E, E, E}},
    }};
    return kSteps[static_cast<std::size_t>(last)][static_cast<std::size_t>(next)];
}

bool LineBreakFinder::startsAfresh(char16_t c) {
    return breakClassOf(c) != BreakClass::SP && numberClassOf(c) == Number::None;
}

std::size_t lineBreakContextStart(std::u16string_view line, std::size_t column) {
    column = std::min(column, line.size());
    while (column > 1) {
        --column;
        if (LineBreakFinder::startsAfresh(line[column])) {
            return column;
        }
    }
    return 0;
}

std::size_t lineBreakContextEnd(std::u16string_view line, std::size_t column) {
    for (std::size_t k = std::max<std::size_t>(column, 1); k < line.size(); ++k) {
        if (LineBreakFinder::startsAfresh(line[k])) {
            return k + 1;
        }
    }
    return line.size() + 1;
}

LineBreakFinder::LineBreakFinder(std::u16string_view line, std::size_t from)
    : line_(line) {
    // After a character outside any number, other than a space, nothing before it counts:
    // the rules start afresh from there.
    std::size_t fresh = from;
    while (fresh > 1) {
        --fresh;
        const BreakClass c = breakClassOf(line_[fresh]);
        if (c != BreakClass::SP && numberClassOf(line_[fresh]) == Number::None) {
            before_ = c;
            next_ = fresh + 1;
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

} // namespace memo
