// The memo's press-and-drag selection by characters, words and lines.
#include "pointer_selection.h"

#include "utf16.h"
#include "word_boundaries.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace memo {

namespace {

// Where `position` is once the text from `from` to `to` is replaced by text ending at `end`:
// within the replaced text or at its start, after the new text, as a text cursor there goes.
TextPosition movedByEdit(TextPosition position, TextPosition from, TextPosition to,
                         TextPosition end) {
    if (position < from) {
        return position;
    }
    if (position <= to) {
        return end;
    }
    if (position.line == to.line) {
        return {end.line, end.column + (position.column - to.column)};
    }
    return {position.line - to.line + end.line, position.column};
}

PointerPlacement selection(TextPosition anchor, TextPosition caret) {
    return {PointerPlacement::Kind::Selection, anchor, caret};
}

} // namespace

PointerSelection::PointerSelection(const MemoText& text, const MemoLayout& layout,
                                   const EditRules& rules)
    : text_(text)
    , layout_(layout)
    , rules_(rules) {}

std::pair<TextPosition, TextPosition> PointerSelection::unitAround(TextPosition at, PressUnit unit,
                                                                   bool pressed) const {
    if (unit == PressUnit::Word) {
        const std::u16string_view line = text_.line(at.line);
        if (rules_.pastLineEndSelectsOnlyAWord && !line.empty() && at.column >= line.size() &&
            classAt(line, line.size() - 1) != CharClass::Word) {
            return {at, at};
        }
        const bool before =
            pressed && rules_.doubleClickTakesTheWordBeforeTheCaret && at.column > 0;
        auto [start, end] =
            wordOf(line, before ? characterStartBefore(line, at.column) : at.column, rules_);
        if (before && start > 0 && classAt(line, start) == CharClass::Space) {
            // Spaces go with the word before them.
            start = wordOf(line, start - 1, rules_).first;
        }
        if (rules_.wordTakesSpacesAfter && start < line.size() &&
            classAt(line, start) != CharClass::Space) {
            while (end < line.size() && classAt(line, end) == CharClass::Space) {
                ++end;
            }
        }
        return {{at.line, start}, {at.line, end}};
    }
    if (unit == PressUnit::Line) {
        const TextPosition end = at.line + 1 < text_.lineCount()
                                     ? TextPosition{at.line + 1, 0}
                                     : TextPosition{at.line, text_.line(at.line).size()};
        return {{at.line, 0}, end};
    }
    return {at, at};
}

std::uint64_t PointerSelection::pointedLine(std::uint64_t visualLine) const {
    return std::min(visualLine, layout_.visualLineCount() - 1);
}

TextPosition PointerSelection::pointedAt(std::uint64_t visualLine, int x) const {
    if (visualLine >= layout_.visualLineCount() && rules_.belowTextIsItsEnd) {
        return text_.end();
    }
    return layout_.positionAt(pointedLine(visualLine), toUnits(x));
}

PointerPlacement PointerSelection::caretAt(std::uint64_t visualLine, TextPosition at,
                                           bool extend) const {
    return {PointerPlacement::Kind::Caret,
            {},
            at,
            extend,
            layout_.showsAtLineEnd(pointedLine(visualLine), at)};
}

bool PointerSelection::pressKeepsTheView(std::uint64_t visualLine, int x, PressUnit unit,
                                         bool extend, TextPosition anchor,
                                         TextPosition caret) const {
    if (!rules_.pressOnSelectionKeepsTheView || unit != PressUnit::Character || extend ||
        anchor == caret) {
        return false;
    }
    const TextPosition at = pointedAt(visualLine, x);
    return std::min(anchor, caret) <= at && at <= std::max(anchor, caret);
}

PointerPlacement PointerSelection::press(std::uint64_t visualLine, int x, PressUnit unit,
                                         bool extend, TextPosition anchor, TextPosition caret) {
    const bool keepsUnit = rules_.shiftClickKeepsUnit && unit == PressUnit::Character &&
                           pressUnit_ != PressUnit::Character && pressStart_ != pressEnd_;
    pressOnSelection_ = false;
    if (keepsUnit && extend) {
        // Shift+click extends by the unit of the double or triple click before it, even
        // after keys have moved the caret since; edits move that unit with its text, and
        // end it once it is gone.
        return drag(visualLine, x, anchor);
    }
    const TextPosition at = pointedAt(visualLine, x);
    if (keepsUnit && !extend && anchor != caret && std::min(anchor, caret) <= at &&
        at <= std::max(anchor, caret)) {
        // QPlainTextEdit takes a press on the selection, its ends too, for the start of a
        // drag and drop, which a release without a drag ends by placing the caret: the unit
        // clicked before stays for a Shift+click.
        pressOnSelection_ = true;
        return caretAt(visualLine, at, false);
    }
    pressUnit_ = unit;
    if (unit == PressUnit::Character) {
        pressStart_ = pressEnd_ = extend ? anchor : at;
        return caretAt(visualLine, at, extend);
    }
    const auto [start, end] = unitAround(at, unit, true);
    pressStart_ = start;
    pressEnd_ = end;
    return selection(start, end);
}

PointerPlacement PointerSelection::placeAt(std::uint64_t visualLine, int x) const {
    return caretAt(visualLine, pointedAt(visualLine, x), false);
}

PointerPlacement PointerSelection::drag(std::uint64_t visualLine, int x, TextPosition anchor) {
    if (pressOnSelection_) {
        // The memo drags no text: a press on the selection starts a new one.
        pressOnSelection_ = false;
        pressUnit_ = PressUnit::Character;
        pressStart_ = pressEnd_ = anchor;
    }
    const TextPosition at = pointedAt(visualLine, x);
    if (pressUnit_ == PressUnit::Character) {
        return caretAt(visualLine, at, true);
    }
    if (rules_.shiftClickKeepsUnit && pressStart_ <= at && at <= pressEnd_) {
        // Within the word or line first selected, that selection stays, also once edits
        // have moved its ends off a word's or a line's own.
        return selection(pressStart_, pressEnd_);
    }
    if (pressUnit_ == PressUnit::Word && rules_.wordsExtendToTheNearerEnd) {
        // The word under the pointer: the one the character after `at` is in, or the one
        // before it when that character is a space or the line's end.
        const std::u16string_view line = text_.line(at.line);
        std::size_t column = at.column;
        if (column >= line.size() || classAt(line, column) == CharClass::Space) {
            if (column == 0 || column > line.size() ||
                classAt(line, column - 1) == CharClass::Space) {
                return {};
            }
            --column;
        }
        const auto [start, end] = wordOf(line, column, rules_);
        const long long pointer = toUnits(x);
        const long long startX = layout_.xOf({at.line, start});
        const long long endX = layout_.xOf({at.line, end});
        if (pointer < startX || pointer > endX) {
            return {};
        }
        return selection(at < pressStart_ ? pressEnd_ : pressStart_,
                         {at.line, pointer - startX < endX - pointer ? start : end});
    }
    const auto [start, end] = unitAround(at, pressUnit_);
    if (start < pressStart_) {
        return selection(pressEnd_, start);
    }
    return selection(pressStart_, std::max(end, pressEnd_));
}

void PointerSelection::edited(TextPosition from, TextPosition to, TextPosition end) {
    pressStart_ = movedByEdit(pressStart_, from, to, end);
    pressEnd_ = movedByEdit(pressEnd_, from, to, end);
}

void PointerSelection::reset() {
    pressUnit_ = PressUnit::Character;
    pressOnSelection_ = false;
    pressStart_ = pressEnd_ = {};
}

} // namespace memo
