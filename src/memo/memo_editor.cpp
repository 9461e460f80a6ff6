// Caret, selection, editing and history over the memo's text and layout.
#include "memo_editor.h"

#include "graphemes.h"
#include "utf16.h"
#include "word_boundaries.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

namespace memo {

namespace {

// Where the code point before `at` starts; a line end counts as one.
TextPosition codePointBefore(const MemoText& text, TextPosition at) {
    if (at.column == 0) {
        return at.line == 0 ? at : TextPosition{at.line - 1, text.line(at.line - 1).size()};
    }
    return {at.line, characterStartBefore(text.line(at.line), at.column)};
}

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

// The memo's own listing: rows go straight into the text.
class TextListing final : public returnfile::Listing {
  public:
    TextListing(MemoText& text, char16_t nul)
        : text_(text)
        , nul_(nul) {}

    void append(std::string_view line) override {
        text_.insertLineBeforeLast(line, nul_);
        ++count_;
    }
    std::size_t count() const override { return count_; }
    void removeLast() override {
        text_.removeLineBeforeLast();
        --count_;
    }

  private:
    MemoText& text_;
    char16_t nul_;
    std::size_t count_ = 0;
};

} // namespace

MemoEditor::MemoEditor(const TextMeasure& measure, const Behaviour& behaviour, MemoStorage storage)
    : text_(storage)
    , layout_(text_, measure, behaviour.layout)
    , rules_(behaviour.edit) {
    if (behaviour.tabs.unit == TabRule::Unit::Pixels) {
        layout_.setTabStops({{}, toUnits(behaviour.tabs.every)});
    }
}

std::u16string MemoEditor::selectedText(std::u16string_view lineEnd) const {
    return text_.text(selectionStart(), selectionEnd(), lineEnd);
}

void MemoEditor::setSelection(TextPosition anchor, TextPosition caret) {
    anchor_ = text_.clamp(anchor);
    caret = text_.clamp(caret);
    if (caret != caret_) {
        ++caretMoves_;
    }
    caret_ = caret;
    caretAtLineEnd_ = false;
    goalX_ = -1;
}

void MemoEditor::selectAll() {
    setSelection({}, text_.end());
}

void MemoEditor::placeCaret(TextPosition caret, bool extend) {
    caret = text_.clamp(caret);
    if (caret != caret_) {
        ++caretMoves_;
    }
    caret_ = caret;
    caretAtLineEnd_ = false;
    if (!extend) {
        anchor_ = caret_;
    }
}

TextPosition MemoEditor::moved(Move how, std::size_t lines, bool* atLineEnd) {
    const TextPosition at = caret_;
    const auto shownAt = [&](std::uint64_t visualLine, TextPosition position) {
        if (atLineEnd != nullptr) {
            *atLineEnd = layout_.showsAtLineEnd(visualLine, position);
        }
        return position;
    };
    const std::u16string_view line = text_.line(at.line);
    switch (how) {
    case Move::Left:
        if (at.column > 0) {
            return {at.line, previousGraphemeBoundary(line, at.column)};
        }
        return at.line == 0 ? at : TextPosition{at.line - 1, text_.line(at.line - 1).size()};
    case Move::Right:
        if (at.column < line.size()) {
            return {at.line, nextGraphemeBoundary(line, at.column)};
        }
        return at.line + 1 < text_.lineCount() ? TextPosition{at.line + 1, 0} : at;
    case Move::WordLeft:
    case Move::WordRight: {
        const TextPosition word = how == Move::WordLeft ? wordStartBefore(text_, at, rules_)
                                                        : wordStartAfter(text_, at, rules_);
        if (!rules_.wordMovesStayOnTheVisualLine) {
            return word;
        }
        const VisualLine shown = layout_.visualLine(layout_.visualLineOf(at));
        if (how == Move::WordLeft) {
            if (at.column == shown.start && shown.start > 0) {
                return at;
            }
            return word.line == at.line ? TextPosition{at.line, std::max(word.column, shown.start)}
                                        : word;
        }
        return word.line == at.line ? TextPosition{at.line, std::min(word.column, shown.end)}
                                    : word;
    }
    case Move::Up:
    case Move::Down:
    case Move::VisualLinesUp:
    case Move::VisualLinesDown: {
        const std::uint64_t from = caretVisualLine();
        const std::uint64_t last = layout_.visualLineCount() - 1;
        const std::uint64_t step = how == Move::Up || how == Move::Down ? 1 : lines;
        const bool up = how == Move::Up || how == Move::VisualLinesUp;
        const std::uint64_t to = up ? (from > step ? from - step : 0) : std::min(last, from + step);
        if (goalX_ < 0 || !rules_.upAndDownKeepTheColumn) {
            goalX_ = caretX();
        }
        return shownAt(to, layout_.positionAt(to, goalX_));
    }
    case Move::LineStart: {
        const VisualLine shown = layout_.visualLine(caretVisualLine());
        return {shown.line, shown.start};
    }
    case Move::LineEnd: {
        const std::uint64_t shown = caretVisualLine();
        return shownAt(shown, layout_.endOf(shown));
    }
    case Move::TextStart:
        return {};
    case Move::TextEnd:
        return text_.end();
    }
    return at;
}

void MemoEditor::move(Move how, bool extend, std::size_t lines) {
    const bool vertical = how == Move::Up || how == Move::Down || how == Move::VisualLinesUp ||
                          how == Move::VisualLinesDown;
    if (!vertical) {
        goalX_ = -1;
    }
    if (rules_.arrowsStopAtSelectionEnds && hasSelection() && !extend &&
        (how == Move::Left || how == Move::Right)) {
        // An arrow without Shift puts the caret at the selection's end it points to.
        placeCaret(how == Move::Left ? selectionStart() : selectionEnd(), false);
        return;
    }
    if (rules_.upAndDownStopAtTextEnds && (how == Move::Up || how == Move::Down)) {
        const std::uint64_t row = caretVisualLine();
        if (how == Move::Up ? row == 0 : row + 1 == layout_.visualLineCount()) {
            if (extend) {
                goalX_ = -1;
                placeCaret(how == Move::Up ? TextPosition{} : text_.end(), true);
                caretAtLineEnd_ = false;
            }
            return;
        }
    }
    bool atLineEnd = false;
    placeCaret(moved(how, lines, &atLineEnd), extend);
    caretAtLineEnd_ = atLineEnd;
}

namespace {

// With `pressed`, the unit a press selects; otherwise the one a drag reaches.
std::pair<TextPosition, TextPosition> unitAround(const MemoText& text, TextPosition at,
                                                 MemoEditor::Unit unit, const EditRules& rules,
                                                 bool pressed = false) {
    if (unit == MemoEditor::Unit::Word) {
        const std::u16string_view line = text.line(at.line);
        if (rules.pastLineEndSelectsOnlyAWord && !line.empty() && at.column >= line.size() &&
            classAt(line, line.size() - 1) != CharClass::Word) {
            return {at, at};
        }
        const bool before = pressed && rules.doubleClickTakesTheWordBeforeTheCaret && at.column > 0;
        auto [start, end] =
            wordOf(line, before ? characterStartBefore(line, at.column) : at.column, rules);
        if (before && start > 0 && classAt(line, start) == CharClass::Space) {
            // Spaces go with the word before them.
            start = wordOf(line, start - 1, rules).first;
        }
        if (rules.wordTakesSpacesAfter && start < line.size() &&
            classAt(line, start) != CharClass::Space) {
            while (end < line.size() && classAt(line, end) == CharClass::Space) {
                ++end;
            }
        }
        return {{at.line, start}, {at.line, end}};
    }
    if (unit == MemoEditor::Unit::Line) {
        const TextPosition end = at.line + 1 < text.lineCount()
                                     ? TextPosition{at.line + 1, 0}
                                     : TextPosition{at.line, text.line(at.line).size()};
        return {{at.line, 0}, end};
    }
    return {at, at};
}

} // namespace

std::uint64_t MemoEditor::pointedLine(std::uint64_t visualLine) const {
    return std::min(visualLine, layout_.visualLineCount() - 1);
}

TextPosition MemoEditor::pointedAt(std::uint64_t visualLine, int x) const {
    if (visualLine >= layout_.visualLineCount() && rules_.belowTextIsItsEnd) {
        return text_.end();
    }
    return layout_.positionAt(pointedLine(visualLine), toUnits(x));
}

bool MemoEditor::pressKeepsTheView(std::uint64_t visualLine, int x, Unit unit, bool extend) const {
    if (!rules_.pressOnSelectionKeepsTheView || unit != Unit::Character || extend ||
        !hasSelection()) {
        return false;
    }
    const TextPosition at = pointedAt(visualLine, x);
    return selectionStart() <= at && at <= selectionEnd();
}

void MemoEditor::press(std::uint64_t visualLine, int x, Unit unit, bool extend) {
    const bool keepsUnit = rules_.shiftClickKeepsUnit && unit == Unit::Character &&
                           pressUnit_ != Unit::Character && pressStart_ != pressEnd_;
    pressOnSelection_ = false;
    if (keepsUnit && extend) {
        // Shift+click extends by the unit of the double or triple click before it, even
        // after keys have moved the caret since; edits move that unit with its text, and
        // end it once it is gone.
        drag(visualLine, x);
        return;
    }
    const TextPosition at = pointedAt(visualLine, x);
    goalX_ = -1;
    if (keepsUnit && !extend && hasSelection() && selectionStart() <= at && at <= selectionEnd()) {
        // QPlainTextEdit takes a press on the selection, its ends too, for the start of a
        // drag and drop, which a release without a drag ends by placing the caret: the unit
        // clicked before stays for a Shift+click.
        pressOnSelection_ = true;
        placeCaret(at, false);
        caretAtLineEnd_ = layout_.showsAtLineEnd(pointedLine(visualLine), at);
        return;
    }
    pressUnit_ = unit;
    if (unit == Unit::Character) {
        pressStart_ = pressEnd_ = extend ? anchor_ : at;
        placeCaret(at, extend);
        caretAtLineEnd_ = layout_.showsAtLineEnd(pointedLine(visualLine), at);
        return;
    }
    const auto [start, end] = unitAround(text_, at, unit, rules_, true);
    pressStart_ = start;
    pressEnd_ = end;
    setSelection(start, end);
}

void MemoEditor::placeAtPointer(std::uint64_t visualLine, int x) {
    const TextPosition at = pointedAt(visualLine, x);
    goalX_ = -1;
    placeCaret(at, false);
    caretAtLineEnd_ = layout_.showsAtLineEnd(pointedLine(visualLine), at);
}

void MemoEditor::drag(std::uint64_t visualLine, int x) {
    if (pressOnSelection_) {
        // The memo drags no text: a press on the selection starts a new one.
        pressOnSelection_ = false;
        pressUnit_ = Unit::Character;
        pressStart_ = pressEnd_ = anchor_;
    }
    const TextPosition at = pointedAt(visualLine, x);
    if (pressUnit_ == Unit::Character) {
        placeCaret(at, true);
        caretAtLineEnd_ = layout_.showsAtLineEnd(pointedLine(visualLine), at);
        goalX_ = -1;
        return;
    }
    if (rules_.shiftClickKeepsUnit && pressStart_ <= at && at <= pressEnd_) {
        // Within the word or line first selected, that selection stays, also once edits
        // have moved its ends off a word's or a line's own.
        setSelection(pressStart_, pressEnd_);
        return;
    }
    if (pressUnit_ == Unit::Word && rules_.wordsExtendToTheNearerEnd) {
        // The word under the pointer: the one the character after `at` is in, or the one
        // before it when that character is a space or the line's end.
        const std::u16string_view line = text_.line(at.line);
        std::size_t column = at.column;
        if (column >= line.size() || classAt(line, column) == CharClass::Space) {
            if (column == 0 || column > line.size() ||
                classAt(line, column - 1) == CharClass::Space) {
                return;
            }
            --column;
        }
        const auto [start, end] = wordOf(line, column, rules_);
        const long long pointer = toUnits(x);
        const long long startX = layout_.xOf({at.line, start});
        const long long endX = layout_.xOf({at.line, end});
        if (pointer < startX || pointer > endX) {
            return;
        }
        setSelection(at < pressStart_ ? pressEnd_ : pressStart_,
                     {at.line, pointer - startX < endX - pointer ? start : end});
        return;
    }
    const auto [start, end] = unitAround(text_, at, pressUnit_, rules_);
    if (start < pressStart_) {
        setSelection(pressEnd_, start);
    } else {
        setSelection(pressStart_, std::max(end, pressEnd_));
    }
}

TextPosition MemoEditor::apply(TextPosition from, TextPosition to, std::u16string_view text,
                               const OrderPieces* order) {
    if (to < from) {
        std::swap(from, to);
    }
    caretAtLineEnd_ = false;
    changing();
    lastChange_ = Change{from, from == to ? std::u16string() : text_.text(from, to, u"\n"), {}};
    removedOrder_ = order_.span(from, to);
    const TextPosition end = text_.replace(from, to, text);
    insertedOrder_ = order_.replace(from, to, end, order);
    lastChange_->insertedEnd = end;
    pressStart_ = movedByEdit(pressStart_, from, to, end);
    pressEnd_ = movedByEdit(pressEnd_, from, to, end);
    if (from.line == to.line && end.line == from.line) {
        layout_.lineChanged(from.line, from.column, to.column - from.column,
                            end.column - from.column);
    } else {
        layout_.linesReplaced(from.line, to.line - from.line + 1, end.line - from.line + 1);
    }
    changed();
    return end;
}

void MemoEditor::changing() const {
    if (beforeChange_) {
        beforeChange_();
    }
}

void MemoEditor::changed() {
    ++revision_;
}

void MemoEditor::replace(TextPosition from, TextPosition to, std::u16string_view text, Edit edit) {
    from = text_.clamp(from);
    to = text_.clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    if (from == to && text.empty()) {
        return;
    }
    if (edit == Edit::Deletion && rules_.deletionsJoinInInsertionOrder && from.line == to.line) {
        // The document takes out each stretch put in apart as a change of its own: Delete
        // takes a letter and the mark after it, two steps where they were put in apart.
        // The change a window is told of is still the whole deletion.
        const OrderPieces pieces = order_.span(from, to);
        std::u16string removed;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            const std::size_t end =
                k + 1 < pieces.size() ? pieces[k + 1].at.column : to.column - from.column;
            record(from, {from.line, from.column + end - pieces[k].at.column}, {}, edit);
            removed += lastChange_->removed;
        }
        lastChange_ = Change{from, std::move(removed), from};
        return;
    }
    record(from, to, text, edit);
}

void MemoEditor::record(TextPosition from, TextPosition to, std::u16string_view text, Edit edit) {
    const std::u16string inserted = withNewlines(text);
    const bool joins = history_.beginEdit(from, to, edit,
                                          rules_.deletionsJoinInInsertionOrder ? &order_ : nullptr);
    const TextPosition end = apply(from, to, inserted);
    history_.endEdit({from, to, lastChange_->removed, inserted, std::move(removedOrder_),
                      std::move(insertedOrder_), caret_, anchor_, edit},
                     joins);
    caret_ = anchor_ = end;
    goalX_ = -1;
}

void MemoEditor::type(std::u16string_view characters) {
    replace(selectionStart(), selectionEnd(), characters, Edit::Typing);
}

void MemoEditor::newLine() {
    replace(selectionStart(), selectionEnd(), u"\n", Edit::Other);
}

void MemoEditor::insert(std::u16string_view text) {
    replace(selectionStart(), selectionEnd(), text, Edit::Other);
}

void MemoEditor::deleteBackward(bool word) {
    if (hasSelection()) {
        removeSelection();
        return;
    }
    goalX_ = -1;
    // Backspace takes one code point: a mark typed last goes alone, as in both text boxes.
    replace(word ? wordStartBefore(text_, caret_, rules_) : codePointBefore(text_, caret_), caret_,
            {}, word ? Edit::Other : Edit::Deletion);
}

void MemoEditor::deleteForward(bool word) {
    if (hasSelection()) {
        removeSelection();
        return;
    }
    goalX_ = -1;
    replace(caret_, word ? wordStartAfter(text_, caret_, rules_) : moved(Move::Right, 1), {},
            word ? Edit::Other : Edit::Deletion);
}

void MemoEditor::removeSelection() {
    if (hasSelection()) {
        replace(selectionStart(), selectionEnd(), {}, Edit::Other);
    }
}

void MemoEditor::undo() {
    const UndoHistory::Step* step = history_.undo();
    if (step == nullptr) {
        return;
    }
    const TextPosition end =
        apply(step->from, step->insertedEnd(), step->removed, &step->removedOrder);
    const bool afterIt =
        rules_.undoPutsTheCaretAfterWhatItPutsBack && step->caretBefore == step->anchorBefore;
    caret_ = afterIt ? end : step->caretBefore;
    anchor_ = afterIt ? end : step->anchorBefore;
    goalX_ = -1;
}

void MemoEditor::redo() {
    const UndoHistory::Step* step = history_.redo();
    if (step == nullptr) {
        return;
    }
    caret_ = anchor_ = apply(step->from, step->removedEnd(), step->inserted, &step->insertedOrder);
    goalX_ = -1;
}

void MemoEditor::clearHistory() {
    history_.clear();
}

void MemoEditor::setText(std::u16string_view text) {
    changing();
    text_.clear();
    text_.replace({}, {}, text);
    restart();
}

void MemoEditor::setListing(const std::function<void(returnfile::Listing&)>& list, char16_t nul) {
    changing();
    text_.clear();
    std::exception_ptr failure;
    {
        TextListing listing(text_, nul);
        try {
            list(listing);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    restart();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void MemoEditor::restart() {
    lastChange_.reset();
    order_.reset(text_.lineCount(), text_.line(text_.lineCount() - 1).size());
    layout_.relayout();
    clearHistory();
    caret_ = anchor_ = {};
    caretAtLineEnd_ = false;
    goalX_ = -1;
    pressUnit_ = Unit::Character;
    pressOnSelection_ = false;
    pressStart_ = pressEnd_ = {};
    changed();
}

} // namespace memo
