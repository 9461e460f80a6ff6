// What follows every change of the memo: the view brought up to date, the accessibility bus
// told what changed and where (as the editor records it), and the X11 selection offered.
#include "memo_edit.h"
#include "memo_edit_parts.h"

#include "lazy_text_mime_data.h"
#include "memo_accessible.h"

#include <QAccessible>
#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include <algorithm>
#include <exception>

namespace ui {

using memo::MemoEditor;
using memo::TextPosition;
using namespace memo_parts;

// The state before a change.
struct MemoEdit::Before {
    std::uint64_t revision = 0;
    TextPosition caret;
    TextPosition anchor;
    bool told = false;
    std::uint64_t characters = 0;
};

void MemoEdit::edit(const std::function<void(MemoEditor&)>& change) {
    perform(true, change);
}

void MemoEdit::perform(bool showCaret, const std::function<void(MemoEditor&)>& change, bool offer) {
    performShowing(
        [&](MemoEditor& editor) {
            change(editor);
            return showCaret;
        },
        offer, showCaret);
}

void MemoEdit::performShowing(const std::function<bool(MemoEditor&)>& change, bool offer,
                              bool showOnFailure) {
    Before before;
    before.revision = editor_.revision();
    before.caret = editor_.caret();
    before.anchor = editor_.anchor();
    before.told = accessibilityListening();
    if (before.told) {
        before.characters = editor_.text().characterCount(kNewline);
    }
    std::exception_ptr failure;
    bool showCaret = showOnFailure;
    try {
        showCaret = change(editor_);
    } catch (...) {
        failure = std::current_exception();
    }
    changed(before, showCaret, offer);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void MemoEdit::changed(const Before& before, bool showCaret, bool offer) {
    const bool textChanged = editor_.revision() != before.revision;
    const bool selectionChanged =
        editor_.caret() != before.caret || editor_.anchor() != before.anchor;
    if (textChanged) {
        updateScrollRange();
    }
    if (showCaret) {
        ensureVisible(editor_.caret());
    }
    if (textChanged || selectionChanged) {
        restartBlink();
        viewport()->update();
        updateMicroFocus();
    }
    if (before.told) {
        tellAccessibility(before);
    }
    if (offer && selectionChanged && editor_.hasSelection() && !selecting_) {
        offerSelection();
    }
}

void MemoEdit::tellAccessibility(const Before& before) {
    const memo::MemoText& text = editor_.text();
    const bool textChanged = editor_.revision() != before.revision;
    if (textChanged) {
        const auto& change = editor_.lastChange();
        if (change && editor_.revision() == before.revision + 1) {
            // One edit, undo or redo: the editor says what it replaced and where.
            const QString removed = QString::fromStdU16String(change->removed);
            tellTextChange(text.offsetOf(change->from, kNewline),
                           static_cast<std::uint64_t>(removed.size()), removed,
                           textBetween(change->from, change->insertedEnd));
        } else {
            // A new text, or several changes at once: all of it.
            tellTextChange(0, before.characters, {}, toPlainText());
        }
    }
    if (textChanged || editor_.caret() != before.caret) {
        QAccessibleTextCursorEvent moved(
            this, static_cast<int>(text.offsetOf(editor_.caret(), kNewline)));
        QAccessible::updateAccessibility(&moved);
    }
    if (editor_.selectionStart() != std::min(before.caret, before.anchor) ||
        editor_.selectionEnd() != std::max(before.caret, before.anchor) ||
        (textChanged && editor_.hasSelection())) {
        QAccessibleTextSelectionEvent selected(
            this, static_cast<int>(text.offsetOf(editor_.selectionStart(), kNewline)),
            static_cast<int>(text.offsetOf(editor_.selectionEnd(), kNewline)));
        QAccessible::updateAccessibility(&selected);
    }
}

void MemoEdit::tellTextChange(std::uint64_t at, std::uint64_t removed, const QString& removedText,
                              const QString& inserted) {
    // A whole new text replaces characters whose count is what matters: a text control
    // says them as spaces.
    const QString gone = removedText.size() == static_cast<qsizetype>(removed)
                             ? removedText
                             : QString(static_cast<qsizetype>(removed), u' ');
    const int position = static_cast<int>(at);
    if (removed == 0 && inserted.isEmpty()) {
        return;
    }
    if (removed == 0) {
        QAccessibleTextInsertEvent event(this, position, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(this, position, gone);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(this, position, gone, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

void MemoEdit::offerSelection() {
    // The X11 selection is read only when another program pastes it, so what it holds is
    // made then, not on every change of a selection that may be the whole listing.
    const QPointer<MemoEdit> memo(this);
    const std::uint64_t revision = editor_.revision();
    const TextPosition anchor = editor_.anchor();
    const TextPosition caret = editor_.caret();
    auto* data = new LazyTextMimeData([memo, revision, anchor, caret] {
        return memo && memo->editor_.revision() == revision ? memo->textBetween(anchor, caret)
                                                            : QString();
    });
    if (offered_ && offered_->parent() == this) {
        delete offered_;
    }
    offered_ = data;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->supportsSelection()) {
        clipboard->setMimeData(data, QClipboard::Selection);
    } else {
        // A desktop without one (Windows, some Wayland compositors) still gets the same rules.
        data->setParent(this);
    }
}

void MemoEdit::keepOfferedSelection() {
    // As a plain-text editor, the selection offered stays what it was until a new one is
    // made, whatever is edited after it.
    if (offered_) {
        offered_->keep();
    }
}

const QMimeData* MemoEdit::offeredSelection() const {
    return offered_;
}

} // namespace ui
