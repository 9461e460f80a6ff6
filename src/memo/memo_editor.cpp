// Caret moves, edits and loading over the memo's text and layout, asking the parts for steps,
// words and what the pointer selects.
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
    // At the very start of the text the position itself comes back, so a Backspace there gives an
    // empty range, which replace drops.
    if (at.column == 0) {
        return at.line == 0 ? at : TextPosition{at.line - 1, text.line(at.line - 1).size()};
    }
    return {at.line, characterStartBefore(text.line(at.line), at.column)};
}

// The memo's own listing: rows go straight into the text.
class TextListing final : public returnfile::Listing {
  public:
    TextListing(MemoText& text, char16_t nul)
        : text_(text)
        , nul_(nul) {}

    // Rows go in before the text's last line, which therefore stays last however many are listed.
    void append(std::string_view line) override {
        text_.insertLineBeforeLast(line, nul_);
        ++count_;
    }
    std::size_t count() const override { return count_; }
    // Takes back the row appended last. There must be one, since count_ is unsigned and goes down
    // with it.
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
    , rules_(behaviour.edit)
    , pointer_(text_, layout_, rules_) {
    // Only a rule given in pixels sets tab stops here; for another unit the layout is left as it
    // was built.
    if (behaviour.tabs.unit == TabRule::Unit::Pixels) {
        layout_.setTabStops({{}, toUnits(behaviour.tabs.every)});
    }
}

std::u16string MemoEditor::selectedText(std::u16string_view lineEnd) const {
    return text_.text(selectionStart(), selectionEnd(), lineEnd);
}

// Both ends are clamped to the text first. caretMoves_ counts only a caret that really changes
// place, so moving the anchor alone does not add to it. The goal x and the line-end flag belong to
// the old caret and are dropped.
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
    // The anchor is at the text's start and the caret at its end, so extending afterwards moves
    // the end.
    setSelection({}, text_.end());
}

// Unlike setSelection this leaves goalX_ alone, so that a run of vertical moves keeps it; callers
// that end such a run reset it themselves. It clears caretAtLineEnd_, so a caller that wants the
// flag set must do so afterwards.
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

// Works out where a move would lead without moving the caret, which lets deleteForward use it to
// measure what to delete. Vertical moves do set goalX_. The flag behind atLineEnd is written only
// by moves that aim at a visual line, so the caller must start it at false.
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
        // A line end counts as one step: from column 0 the caret goes to the end of the line
        // before.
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
            // At the start of a wrapped part the caret stays put. At column 0 of the line it does
            // not, and may go on to the line before.
            if (at.column == shown.start && shown.start > 0) {
                return at;
            }
            // The word's start is held within the visual line: from column 45 of a visual line
            // starting at 40, a word starting at 37 gives 40. A word on another line is taken as
            // it is.
            return word.line == at.line ? TextPosition{at.line, std::max(word.column, shown.start)}
                                        : word;
        }
        // The same limit at the other end: if the visual line ends at 80 and the next word starts
        // at 83, the caret stops at 80.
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
        // A negative goalX_ means none is set. The first vertical move takes it from the caret and
        // the following ones reuse it, so passing over a short line does not lose the column.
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
        // One text position can be both the end of a visual line and the start of the next;
        // shownAt tells the caller which of the two is meant.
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
    // Any other move ends the run of vertical ones, so the next Up or Down takes a fresh goal x.
    if (!vertical) {
        goalX_ = -1;
    }
    // With columns 2 to 6 selected, Left gives 2 and Right gives 6, whichever end the caret is at.
    if (rules_.arrowsStopAtSelectionEnds && hasSelection() && !extend &&
        (how == Move::Left || how == Move::Right)) {
        // An arrow without Shift puts the caret at the selection's end it points to.
        placeCaret(how == Move::Left ? selectionStart() : selectionEnd(), false);
        return;
    }
    if (rules_.upAndDownStopAtTextEnds && (how == Move::Up || how == Move::Down)) {
        const std::uint64_t row = caretVisualLine();
        // Already on the first or last visual line: with Shift the selection runs on to the text's
        // own start or end, without it nothing changes and the selection stays.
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
    // Set after placeCaret, which clears it.
    caretAtLineEnd_ = atLineEnd;
}

void MemoEditor::press(std::uint64_t visualLine, int x, Unit unit, bool extend) {
    place(pointer_.press(visualLine, x, unit, extend, anchor_, caret_));
}

void MemoEditor::drag(std::uint64_t visualLine, int x) {
    place(pointer_.drag(visualLine, x, anchor_));
}

void MemoEditor::placeAtPointer(std::uint64_t visualLine, int x) {
    place(pointer_.placeAt(visualLine, x));
}

// Carries out what the pointer's part decided. Nothing leaves even the goal x alone, and for a
// caret the line-end flag has to follow placeCaret, which clears it.
void MemoEditor::place(const PointerPlacement& placed) {
    switch (placed.kind) {
    case PointerPlacement::Kind::Nothing:
        return;
    case PointerPlacement::Kind::Caret:
        goalX_ = -1;
        placeCaret(placed.caret, placed.extend);
        caretAtLineEnd_ = placed.atLineEnd;
        return;
    case PointerPlacement::Kind::Selection:
        setSelection(placed.anchor, placed.caret);
        return;
    }
}

// The one way record, undo and redo change the text, keeping the insertion order, the pointer's
// state and the layout in step with it. It leaves caret_ and anchor_ as they were, and callers set
// them afterwards. The returned position is the end of the text put in.
TextPosition MemoEditor::apply(TextPosition from, TextPosition to, std::u16string_view text,
                               const OrderPieces* order) {
    if (to < from) {
        std::swap(from, to);
    }
    caretAtLineEnd_ = false;
    // Called while the text is still the old one.
    changing();
    // The removed text and its order are read before the replacement, after which they are gone.
    lastChange_ = Change{from, from == to ? std::u16string() : text_.text(from, to, u"\n"), {}};
    removedOrder_ = order_.span(from, to);
    const TextPosition end = text_.replace(from, to, text);
    // For a new edit `order` is null; undo and redo hand back the pieces recorded with the step.
    insertedOrder_ = order_.replace(from, to, end, order);
    lastChange_->insertedEnd = end;
    pointer_.edited(from, to, end);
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

// Each apply and each restart counts once, so a deletion recorded in several pieces raises the
// revision once a piece.
void MemoEditor::changed() {
    ++revision_;
}

void MemoEditor::replace(TextPosition from, TextPosition to, std::u16string_view text, Edit edit) {
    from = text_.clamp(from);
    to = text_.clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    // Nothing to take out or put in: no history step, no new revision and no call of
    // beforeChange_.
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
            // Pieces are placed relative to `from`, and each deletion starts at `from` because the
            // rest moves up to it. Deleting columns 4 to 7 with pieces at 0 and 2 takes 4 to 6
            // first, then 4 to 5.
            const std::size_t end =
                k + 1 < pieces.size() ? pieces[k + 1].at.column : to.column - from.column;
            record(from, {from.line, from.column + end - pieces[k].at.column}, {}, edit);
            // Every record overwrites lastChange_, so its text is gathered here before the next
            // one.
            removed += lastChange_->removed;
        }
        lastChange_ = Change{from, std::move(removed), from};
        return;
    }
    record(from, to, text, edit);
}

// Makes one history step of one change. `from` must not come after `to`, which replace has seen
// to.
void MemoEditor::record(TextPosition from, TextPosition to, std::u16string_view text, Edit edit) {
    const std::u16string inserted = withNewlines(text);
    // Asked before apply, while order_ still describes the text the edit is made on.
    const bool joins = history_.beginEdit(from, to, edit,
                                          rules_.deletionsJoinInInsertionOrder ? &order_ : nullptr);
    const TextPosition end = apply(from, to, inserted);
    // caret_ and anchor_ still hold their places from before the edit, which is what undo puts
    // back; they may be moved only after this.
    history_.endEdit({from, to, lastChange_->removed, inserted, std::move(removedOrder_),
                      std::move(insertedOrder_), caret_, anchor_, edit},
                     joins);
    caret_ = anchor_ = end;
    goalX_ = -1;
}

void MemoEditor::type(std::u16string_view characters) {
    // The kind goes to the history, which is asked whether the edit joins the one before. A
    // selection is replaced by what is typed.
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
    // Reset here as well as in record, because replace returns early when there is nothing to
    // delete.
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
    // Without `word` this takes a whole grapheme, as the Right key steps, where Backspace takes
    // one code point. At the text's end the range is empty and nothing happens.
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
    // Swaps the inserted text for the removed one and restores its insertion order too, so that
    // later deletions split it as they would have before.
    const TextPosition end =
        apply(step->from, step->insertedEnd(), step->removed, &step->removedOrder);
    // Applies only if nothing was selected before the edit; otherwise the old selection comes
    // back. Undoing a Delete of one character at column 4 leaves the caret at 5 under this rule,
    // and at 4 without it.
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
    // The selection from before the edit is not restored: the caret ends after the text put in
    // again.
    caret_ = anchor_ = apply(step->from, step->removedEnd(), step->inserted, &step->insertedOrder);
    goalX_ = -1;
}

void MemoEditor::clearHistory() {
    history_.clear();
}

void MemoEditor::setText(std::u16string_view text) {
    changing();
    text_.clear();
    // Goes straight to the text rather than through apply, so no undo step is made; restart then
    // brings the other parts up to date.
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
            // A failure is held back until restart has run, since the rows listed so far stay in
            // the text and the layout, order and caret must match them before the caller sees the
            // exception.
            failure = std::current_exception();
        }
    }
    restart();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

// Brings everything kept beside the text in line with wholly new contents, so the text must be in
// place first. lastChange_ is emptied because no single replacement describes the change, and the
// history is cleared because its steps name positions in the old text.
void MemoEditor::restart() {
    lastChange_.reset();
    order_.reset(text_.lineCount(), text_.line(text_.lineCount() - 1).size());
    layout_.relayout();
    clearHistory();
    caret_ = anchor_ = {};
    caretAtLineEnd_ = false;
    goalX_ = -1;
    pointer_.reset();
    changed();
}

} // namespace memo
