// The memo's undo steps and the rules by which edits join them.
#include "undo_history.h"

#include <utility>

namespace memo {

namespace {

// Where `text` ends once inserted at `from`, by the line ends the text splits at.
TextPosition endOf(TextPosition from, std::u16string_view text) {
    std::size_t lineStart = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        if (c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029') {
            if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') {
                ++k;
            }
            ++from.line;
            from.column = 0;
            lineStart = k + 1;
        }
    }
    from.column += text.size() - lineStart;
    return from;
}

} // namespace

TextPosition UndoHistory::Step::insertedEnd() const {
    return endOf(from, inserted);
}

TextPosition UndoHistory::Step::removedEnd() const {
    return endOf(from, removed);
}

bool UndoHistory::beginEdit(TextPosition from, TextPosition to, Edit edit,
                            const InsertionOrder* order) {
    // Cut even when the edit joins nothing, so that the last step is the one endEdit extends with
    // steps_.back().
    steps_.resize(done_);
    if (done_ == 0) {
        return false;
    }
    const Step& last = steps_[done_ - 1];
    if (edit == Edit::Typing) {
        // Undo does not lower insertions_, so typing after an undone insertion starts a new step:
        // a step stamped 5 no longer matches a count of 6.
        return from == to && last.joins == Joins::Typing && last.insertion == insertions_ &&
               last.insertedEnd() == from;
    }
    // Backspace deletes just before the run, Delete at its start.
    const bool before = to == last.from;
    if (edit != Edit::Deletion || last.joins != Joins::Deletions || from.line != to.line ||
        from.line != last.from.line || (!before && from != last.from)) {
        return false;
    }
    if (order == nullptr) {
        return true;
    }
    // The run and what is deleted now are each of one stretch put in, one after the other.
    const InsertedAt run = last.removedOrder.front().first;
    // With a run starting at index 7, a Backspace over one unit joins from index 6 (6 + 1 == 7);
    // with two units already in the run, a Delete joins from index 9 (7 + 2).
    const InsertedAt deleted = order->at(from);
    if (deleted.stretch != run.stretch) {
        return false;
    }
    return before ? deleted.index + (to.column - from.column) == run.index
                  : deleted.index == run.index + last.removed.size();
}

void UndoHistory::endEdit(Made made, bool joins) {
    // Counted before the stamp below is taken, so a step's own text does not keep the next typing
    // from joining it.
    if (!made.inserted.empty()) {
        ++insertions_;
    }
    if (joins) {
        Step& last = steps_.back();
        if (made.edit == Edit::Typing) {
            // The old text's extent is measured before the append, as the new pieces follow it.
            appendPieces(last.insertedOrder, endOf({}, last.inserted), made.insertedOrder);
            last.inserted.append(made.inserted);
        } else if (made.to == last.from) {
            // Backspace took text in front of the run, so its pieces and characters go first and
            // the start moves back: "b" at column 1 before "c" at column 2 gives "bc" from column
            // 1.
            appendPieces(made.removedOrder, endOf({}, made.removed), last.removedOrder);
            last.removedOrder = std::move(made.removedOrder);
            last.from = made.from;
            last.removed.insert(0, made.removed);
        } else {
            appendPieces(last.removedOrder, endOf({}, last.removed), made.removedOrder);
            last.removed.append(made.removed);
        }
        last.insertion = insertions_;
        return;
    }
    Joins next = Joins::Nothing;
    // Inserted text decides first, so typing over a selection can be typed on.
    if (!made.inserted.empty() && made.inserted.back() != u'\n') {
        next = Joins::Typing;
    } else if (made.edit == Edit::Deletion && made.from.line == made.to.line) {
        next = Joins::Deletions;
    }
    steps_.push_back(Step{made.from, std::u16string(made.removed), std::u16string(made.inserted),
                          made.caretBefore, made.anchorBefore, next, insertions_,
                          std::move(made.removedOrder), std::move(made.insertedOrder)});
    done_ = steps_.size();
}

const UndoHistory::Step* UndoHistory::undo() {
    // With three steps done, undo returns index 2 and leaves done_ at 2; redo then returns that
    // same step.
    return canUndo() ? &steps_[--done_] : nullptr;
}

const UndoHistory::Step* UndoHistory::redo() {
    return canRedo() ? &steps_[done_++] : nullptr;
}

void UndoHistory::clear() {
    steps_.clear();
    done_ = 0;
}

std::u16string withNewlines(std::u16string_view text) {
    std::u16string normalized;
    normalized.reserve(text.size());
    for (std::size_t k = 0; k < text.size(); ++k) {
        const char16_t c = text[k];
        if (c == u'\r' || c == u'\u2028' || c == u'\u2029') {
            normalized += u'\n';
            if (c == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') {
                ++k;
            }
        } else {
            normalized += c;
        }
    }
    return normalized;
}

} // namespace memo
