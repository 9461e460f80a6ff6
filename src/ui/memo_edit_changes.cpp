// What follows every change of the memo: the view brought up to date, the accessibility bus
// told what changed and where without reading the whole text, and the X11 selection offered.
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

using common::MemoEditor;
using common::TextPosition;
using namespace memo_parts;

// The state before a change, and with the accessibility bus listening, the text near the
// selection that the change may replace.
struct MemoEdit::Before {
    std::uint64_t revision = 0;
    TextPosition caret;
    TextPosition anchor;
    bool told = false;
    std::uint64_t characters = 0;
    std::size_t lines = 0;
    std::size_t firstLine = 0; // the lines around the selection, as text
    std::size_t lastLine = 0;
    std::uint64_t firstOffset = 0;
    QString around;
};

void MemoEdit::edit(const std::function<void(MemoEditor&)>& change) {
    perform(Reach::Anywhere, true, change);
}

void MemoEdit::perform(Reach reach, bool showCaret,
                       const std::function<void(MemoEditor&)>& change) {
    Before before;
    before.revision = editor_.revision();
    before.caret = editor_.caret();
    before.anchor = editor_.anchor();
    before.told = accessibilityListening();
    if (before.told) {
        const common::MemoText& text = editor_.text();
        before.characters = text.characterCount(kNewline);
        before.lines = text.lineCount();
        if (reach == Reach::Selection) {
            // An edit of the memo's own input changes the selection, or what lies next to
            // the caret, which may join it with the line before or after.
            before.firstLine = editor_.selectionStart().line;
            before.firstLine -= before.firstLine > 0 ? 1 : 0;
            before.lastLine = std::min(editor_.selectionEnd().line + 1, text.lineCount() - 1);
            before.firstOffset = text.offsetOf({before.firstLine, 0}, kNewline);
            before.around = textBetween({before.firstLine, 0},
                                        {before.lastLine, text.line(before.lastLine).size()});
        }
    }
    std::exception_ptr failure;
    try {
        change(editor_);
    } catch (...) {
        failure = std::current_exception();
    }
    changed(before, reach, showCaret);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void MemoEdit::changed(const Before& before, Reach reach, bool showCaret) {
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
        tellAccessibility(before, reach);
    }
    if (reach == Reach::Undo && textChanged) {
        undoneRevision_ = editor_.revision();
        undoneCaret_ = editor_.caret();
        undoneAnchor_ = editor_.anchor();
    }
    if (selectionChanged && editor_.hasSelection() && !selecting_) {
        offerSelection();
    }
}

void MemoEdit::tellAccessibility(const Before& before, Reach reach) {
    const common::MemoText& text = editor_.text();
    const bool textChanged = editor_.revision() != before.revision;
    if (textChanged) {
        const std::uint64_t characters = text.characterCount(kNewline);
        const auto grown = static_cast<std::int64_t>(characters - before.characters);
        const TextPosition caret = editor_.caret();
        const TextPosition anchor = editor_.anchor();
        const std::uint64_t caretAt = text.offsetOf(caret, kNewline);
        if (reach == Reach::Selection) {
            // The lines around the selection, before and after, less what they share at
            // either end.
            const std::size_t lastLine = before.lastLine + text.lineCount() - before.lines;
            const QString now =
                textBetween({before.firstLine, 0}, {lastLine, text.line(lastLine).size()});
            qsizetype head = 0;
            const qsizetype shorter = std::min(now.size(), before.around.size());
            while (head < shorter && now[head] == before.around[head]) {
                ++head;
            }
            qsizetype tail = 0;
            while (tail < shorter - head &&
                   now[now.size() - 1 - tail] == before.around[before.around.size() - 1 - tail]) {
                ++tail;
            }
            const QString removed = before.around.mid(head, before.around.size() - head - tail);
            tellTextChange(before.firstOffset + static_cast<std::uint64_t>(head),
                           static_cast<std::uint64_t>(removed.size()), removed,
                           now.mid(head, now.size() - head - tail));
        } else if (reach == Reach::Undo && caret != anchor) {
            // Undo selects nothing but what the step had replaced, put back.
            const std::uint64_t from = text.offsetOf(std::min(caret, anchor), kNewline);
            const std::uint64_t to = text.offsetOf(std::max(caret, anchor), kNewline);
            tellTextChange(from,
                           static_cast<std::uint64_t>(static_cast<std::int64_t>(to - from) - grown),
                           {}, textBetween(std::min(caret, anchor), std::max(caret, anchor)));
        } else if (reach == Reach::Undo && grown < 0) {
            // Typing or an insertion at the caret, taken back.
            tellTextChange(caretAt, static_cast<std::uint64_t>(-grown), {}, {});
        } else if (reach == Reach::Undo && grown > 0) {
            // A deletion before or after the caret, put back: said as the span around the
            // caret that holds it either way.
            const auto size = static_cast<std::uint64_t>(grown);
            const std::uint64_t from = caretAt > size ? caretAt - size : 0;
            const std::uint64_t to = std::min(characters, caretAt + size);
            tellTextChange(
                from, to - from - size, {},
                textBetween(text.positionAt(from, kNewline), text.positionAt(to, kNewline)));
        } else if (reach == Reach::Redo && before.revision == undoneRevision_ &&
                   before.caret == undoneCaret_ && before.anchor == undoneAnchor_) {
            // The step is done again from the selection undo left, ending at the caret.
            if (before.caret != before.anchor) {
                const std::uint64_t from =
                    text.offsetOf(std::min(before.caret, before.anchor), kNewline);
                tellTextChange(
                    from,
                    static_cast<std::uint64_t>(static_cast<std::int64_t>(caretAt - from) - grown),
                    {}, textBetween(text.positionAt(from, kNewline), caret));
            } else if (grown > 0) {
                const std::uint64_t from = caretAt - static_cast<std::uint64_t>(grown);
                tellTextChange(from, 0, {}, textBetween(text.positionAt(from, kNewline), caret));
            } else {
                tellTextChange(caretAt, static_cast<std::uint64_t>(-grown), {}, {});
            }
        } else {
            // A new text, or a change nothing tells the place of: all of it.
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
    // Where the removed characters are not at hand, the count is what matters: a text
    // control says them as spaces.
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
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard->supportsSelection()) {
        return;
    }
    const QPointer<MemoEdit> memo(this);
    const std::uint64_t revision = editor_.revision();
    const TextPosition anchor = editor_.anchor();
    const TextPosition caret = editor_.caret();
    clipboard->setMimeData(new LazyTextMimeData([memo, revision, anchor, caret] {
                               return memo && memo->editor_.revision() == revision
                                          ? memo->textBetween(anchor, caret)
                                          : QString();
                           }),
                           QClipboard::Selection);
}

} // namespace ui
