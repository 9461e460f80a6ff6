// Qt's input into the memo: keys and the context menu translated into the shared memo
// commands (memo/memo_commands.h decides what each does), the mouse and input methods into
// calls of the editor.
#include "memo_edit.h"
#include "memo_edit_parts.h"

#include "memo/memo_menu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>

namespace ui {

using memo::MemoEditor;
using memo::TextPosition;
using namespace memo_parts;
using memo::Command;

namespace {

// The keys shown beside the menu's items, as the desktop has them.
QKeySequence shortcutOf(Command command) {
    switch (command) {
    case Command::Undo:
        return QKeySequence::Undo;
    case Command::Redo:
        return QKeySequence::Redo;
    case Command::Cut:
        return QKeySequence::Cut;
    case Command::Copy:
        return QKeySequence::Copy;
    case Command::Paste:
        return QKeySequence::Paste;
    case Command::SelectAll:
        return QKeySequence::SelectAll;
    default:
        break;
    }
    // An empty sequence marks a command without a shown key; createContextMenu tests for it and
    // then adds no tab to the item's text.
    return {};
}

constexpr int kDragScrollMs = 50;

// Milliseconds on a clock that only goes forward, for the time between clicks.
std::uint32_t clickTime() {
    using namespace std::chrono;
    // The count wraps after 2^32 ms, about 49.7 days, so a single reading means nothing by itself.
    // Unsigned subtraction of two readings still holds across the wrap: from 0xFFFFFFF0 to 0x10 is
    // 0x20, 32 ms.
    return static_cast<std::uint32_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// A triple click as QPlainTextEdit counts it: within the double-click interval, closer than
// the distance that starts a drag.
memo::TripleClickRange tripleClickRange() {
    const int distance = QApplication::startDragDistance();
    return {static_cast<std::uint32_t>(QApplication::doubleClickInterval()),
            memo::TripleClickRange::Shape::Diamond, distance, distance};
}

// Qt's keys for the memo's commands, as the desktop binds them; matched in this order.
struct KeyCommand {
    // A standard key can stand for several key combinations on one desktop; comparing a key event
    // with it matches any of them.
    QKeySequence::StandardKey key;
    Command command;
    // True in the Select rows, which share their commands with the Move rows: one command serves
    // both the plain and the selecting key.
    bool extend;
};

// The table is read twice for one key: event() claims the key ahead of the window's shortcuts,
// then handleKey runs its command. A row added here gets both. Where a desktop binds one
// combination to two standard keys, the earlier row wins.
constexpr std::array kKeyCommands{
    KeyCommand{QKeySequence::MoveToNextChar, Command::CharRight, false},
    KeyCommand{QKeySequence::MoveToPreviousChar, Command::CharLeft, false},
    KeyCommand{QKeySequence::MoveToNextWord, Command::WordRight, false},
    KeyCommand{QKeySequence::MoveToPreviousWord, Command::WordLeft, false},
    KeyCommand{QKeySequence::MoveToNextLine, Command::LineDown, false},
    KeyCommand{QKeySequence::MoveToPreviousLine, Command::LineUp, false},
    KeyCommand{QKeySequence::MoveToNextPage, Command::PageDown, false},
    KeyCommand{QKeySequence::MoveToPreviousPage, Command::PageUp, false},
    KeyCommand{QKeySequence::MoveToStartOfLine, Command::LineStart, false},
    KeyCommand{QKeySequence::MoveToEndOfLine, Command::LineEnd, false},
    KeyCommand{QKeySequence::MoveToStartOfDocument, Command::TextStart, false},
    KeyCommand{QKeySequence::MoveToEndOfDocument, Command::TextEnd, false},
    KeyCommand{QKeySequence::SelectNextChar, Command::CharRight, true},
    KeyCommand{QKeySequence::SelectPreviousChar, Command::CharLeft, true},
    KeyCommand{QKeySequence::SelectNextWord, Command::WordRight, true},
    KeyCommand{QKeySequence::SelectPreviousWord, Command::WordLeft, true},
    KeyCommand{QKeySequence::SelectNextLine, Command::LineDown, true},
    KeyCommand{QKeySequence::SelectPreviousLine, Command::LineUp, true},
    KeyCommand{QKeySequence::SelectNextPage, Command::PageDown, true},
    KeyCommand{QKeySequence::SelectPreviousPage, Command::PageUp, true},
    KeyCommand{QKeySequence::SelectStartOfLine, Command::LineStart, true},
    KeyCommand{QKeySequence::SelectEndOfLine, Command::LineEnd, true},
    KeyCommand{QKeySequence::SelectStartOfDocument, Command::TextStart, true},
    KeyCommand{QKeySequence::SelectEndOfDocument, Command::TextEnd, true},
    KeyCommand{QKeySequence::SelectAll, Command::SelectAll, false},
    KeyCommand{QKeySequence::Copy, Command::Copy, false},
    KeyCommand{QKeySequence::Cut, Command::Cut, false},
    KeyCommand{QKeySequence::Paste, Command::Paste, false},
    KeyCommand{QKeySequence::Undo, Command::Undo, false},
    KeyCommand{QKeySequence::Redo, Command::Redo, false},
    KeyCommand{QKeySequence::DeleteStartOfWord, Command::DeleteWordBack, false},
    KeyCommand{QKeySequence::DeleteEndOfWord, Command::DeleteWordForward, false},
    KeyCommand{QKeySequence::Delete, Command::DeleteForward, false},
};

// Text a key press types: printable characters only, and no shortcut (AltGr, which some
// systems report as Ctrl+Alt, still types).
bool isTypedText(const QKeyEvent& event) {
    // Arrows and bare modifier keys carry no text. Without this test they would count as typing,
    // since all_of is true for an empty range.
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Ctrl or Meta without Alt makes a shortcut, so Ctrl+B is refused even if it carries text.
    // Ctrl+Alt passes on to the character test, so an "@" typed with AltGr is kept.
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier)) {
        return false;
    }
    // The test goes by UTF-16 unit. A character beyond the first 65536, such as U+1F600, arrives
    // as the surrogates D83D DE00, which isPrint refuses, as it does format characters like the
    // zero width joiner. A single control character, such as Escape's 0x1B, rejects the whole
    // text.
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format;
    });
}

} // namespace

// ---- Keys

bool MemoEdit::event(QEvent* event) {
    // Keys the memo acts on are its own, ahead of any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ours = isTypedText(*key) ||
                          std::any_of(kKeyCommands.begin(), kKeyCommands.end(),
                                      [key](const KeyCommand& each) { return key == each.key; });
        if (ours) {
            // Accepting the override only makes Qt send the key on as an ordinary key press
            // instead of trying shortcuts; the work is done later, in keyPressEvent.
            event->accept();
            return true;
        }
    }
    return QAbstractScrollArea::event(event);
}

void MemoEdit::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) {
        event->accept();
    } else {
        // An ignored key press goes on to the parent widget, which is how keys the memo has no use
        // for reach the window.
        event->ignore();
    }
}

bool MemoEdit::handleKey(QKeyEvent* event) {
    // Commands are looked up before typed text, so a key that is bound to a command never types,
    // whatever text it carries.
    const auto found = std::find_if(kKeyCommands.begin(), kKeyCommands.end(),
                                    [event](const KeyCommand& each) { return event == each.key; });
    if (found != kKeyCommands.end()) {
        run(found->command, found->extend, true);
    } else if (event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        // Ctrl+Y redoes also where the desktop's own redo key is Ctrl+Shift+Z.
        run(Command::Redo, false, true);
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        // Shift is the one modifier let through here. Backspace with another modifier acts only if
        // the table above binds it: its text is a control character, so isTypedText refuses it
        // below.
        run(Command::DeleteBack, false, true);
    } else if (event == QKeySequence::InsertParagraphSeparator ||
               event == QKeySequence::InsertLineSeparator) {
        // Enter and Shift+Enter; Ctrl+Enter is left to the window, as QPlainTextEdit does.
        run(Command::NewLine, false, true);
    } else if (isTypedText(*event)) {
        typeText(event->text());
    } else {
        return false;
    }
    return true;
}

// ---- Mouse

void MemoEdit::pressAt(QPoint point, MemoEditor::Unit unit, bool extend, bool showCaret) {
    const memo::TextPoint at = memo::textPointAt(viewport_, frame(), point.x(), point.y());
    // This is asked before the press, while the editor still has the caret and selection from
    // before it. The answer can only turn showing the caret off: a caller that passes false keeps
    // it off.
    showCaret = showCaret && !editor_.pressKeepsTheView(at.visualLine, at.x, unit, extend);
    perform(showCaret,
            [&](MemoEditor& editor) { editor.press(at.visualLine, at.x, unit, extend); });
}

void MemoEdit::dragTo(QPoint point, bool showCaret) {
    const memo::TextPoint at = memo::textPointAt(viewport_, frame(), point.x(), point.y());
    perform(showCaret, [&](MemoEditor& editor) { editor.drag(at.visualLine, at.x); });
}

void MemoEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        // Qt has no event for a triple click: the third press comes as an ordinary one. It is told
        // apart here by its time and its distance from the click before, which is why clicks_ must
        // see both the presses and the double clicks.
        const memo::Click click = clicks_.press(tripleClickRange(), clickTime(), at.x(), at.y(),
                                                (event->modifiers() & Qt::ShiftModifier) != 0);
        // Set by a press or double click and cleared at release. Moves and releases that come
        // without it are ignored, such as those of a drag that did not begin in the memo.
        selecting_ = true;
        pressAt(at, click.unit, click.extend);
        event->accept();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        const memo::TextPoint point = memo::textPointAt(viewport_, frame(), at.x(), at.y());
        // The caret moves to the pointer before the paste, so the text lands where the user
        // clicked and not where the caret stood.
        perform(true,
                [&](MemoEditor& editor) { editor.placeAtPointer(point.visualLine, point.x); });
        pasteFrom(QGuiApplication::clipboard()->text(QClipboard::Selection));
        event->accept();
    } else {
        event->ignore();
    }
}

void MemoEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    const memo::Click click = clicks_.doubleClick(clickTime(), at.x(), at.y());
    // Qt sends the double click in place of the second press, so mousePressEvent does not run for
    // it; without this line, dragging on after a double click would not extend the selection.
    selecting_ = true;
    // As a text document's view: a double click selects where it is and leaves the view.
    pressAt(at, click.unit, click.extend, false);
    event->accept();
}

void MemoEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    // Kept in a member because a pointer resting outside the view sends no more moves, while the
    // selection has to go on growing.
    dragAt_ = event->position().toPoint();
    // The view follows a pointer outside it by the timer, and shows the caret at release.
    dragTo(dragAt_, false);
    if (viewport()->rect().contains(dragAt_)) {
        dragScrollTimer_.stop();
    } else if (!dragScrollTimer_.isActive()) {
        // Started only when idle: restarting it at each move would put the tick off again and
        // again, and moves closer together than 50 ms would keep the view from scrolling.
        dragScrollTimer_.start(kDragScrollMs, this);
    }
    event->accept();
}

void MemoEdit::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !selecting_) {
        event->ignore();
        return;
    }
    selecting_ = false;
    if (dragScrollTimer_.isActive()) {
        // Released outside the view: it shows where the selection ends.
        dragScrollTimer_.stop();
        viewport_.showCaret();
        // showCaret moved viewport_ directly, so the scroll bar is brought to the same top line
        // here.
        verticalScrollBar()->setValue(static_cast<int>(viewport_.top()));
    }
    // The selection is offered once, at release, and not at each move; a plain click that selects
    // nothing offers nothing.
    if (editor_.hasSelection()) {
        offerSelection();
    }
    event->accept();
}

// ---- Text dropped on the memo

namespace {

void takeTextOnly(QDragMoveEvent* event) {
    // Enter and move events share this test, as QDragEnterEvent derives from QDragMoveEvent. Qt
    // delivers the drop only if the drag was accepted here.
    if (event->mimeData()->hasText()) {
        event->acceptProposedAction();
    } else {
        event->ignore();
    }
}

} // namespace

void MemoEdit::dragEnterEvent(QDragEnterEvent* event) {
    takeTextOnly(event);
}

void MemoEdit::dragMoveEvent(QDragMoveEvent* event) {
    takeTextOnly(event);
}

void MemoEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Places the caret at the drop point before the paste. It bypasses clicks_ and selecting_, so
    // a drop neither counts as a click nor starts a mouse selection.
    pressAt(event->position().toPoint(), MemoEditor::Unit::Character, false);
    pasteFrom(event->mimeData()->text());
}

// ---- Context menu

QMenu* MemoEdit::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    // Qt may give a null pointer here, hence the test before hasText below.
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const memo::MemoMenuContext context{clipboard && clipboard->hasText(), false};
    for (const memo::MemoMenuItem& item : memo::kMemoMenu) {
        if (item.separatorBefore) {
            menu->addSeparator();
        }
        const Command command = item.command;
        // The keys after a tab in the item's text, as QPlainTextEdit's menu has them, so that
        // a screen reader reads them with it.
        const QKeySequence keys = shortcutOf(command);
        const QString text =
            asQString(item.text) +
            (keys.isEmpty() ? QString() : u'\t' + keys.toString(QKeySequence::NativeText));
        // Only Ctrl+A offers the selection to other programs, as in QPlainTextEdit.
        const bool offer = command != Command::SelectAll;
        // The command and the offer flag are captured by value, because the action runs long after
        // this loop's variables are gone.
        QAction* action = menu->addAction(
            text, this, [this, command, offer] { run(command, false, false, offer); });
        // Decided once, while the menu is built, from the selection and clipboard of that moment;
        // contextMenuEvent therefore builds a new menu for each request.
        action->setEnabled(memo::memoCommandEnabled(command, editor_, context));
    }
    return menu;
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu(this);
    // popup returns at once, so the menu has to delete itself on closing; otherwise each one would
    // stay a child of the memo for as long as the memo lives.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Input methods

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        // The characters to replace, relative to the caret within its line.
        perform(false, [&](MemoEditor& editor) {
            const TextPosition caret = editor.caret();
            const auto size = static_cast<std::int64_t>(editor.text().line(caret.line).size());
            // Signed arithmetic, as the start is often negative. With the caret at column 5 of an
            // 8-character line, start -2 and length 2 select columns 3 to 5; start -9 is clamped
            // to 0 and selects 0 to 2.
            const std::int64_t from =
                std::clamp(static_cast<std::int64_t>(caret.column) + event->replacementStart(),
                           std::int64_t{0}, size);
            const std::int64_t to = std::clamp(from + event->replacementLength(), from, size);
            editor.setSelection({caret.line, static_cast<std::size_t>(from)},
                                {caret.line, static_cast<std::size_t>(to)});
        });
    }
    if (!event->commitString().isEmpty()) {
        // The range selected above is still the selection here, so the replacement must come
        // before the commit. With no text to commit, the range is simply deleted.
        typeText(event->commitString());
    } else if (event->replacementLength() > 0) {
        deleteSelection();
    }
    if (preedit_ != event->preeditString()) {
        // The composition stays out of the editor's text and is only painted at the caret.
        // updateMicroFocus then makes the input method ask again for the caret's place.
        preedit_ = event->preeditString();
        viewport()->update();
        updateMicroFocus();
    }
    event->accept();
}

QVariant MemoEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const memo::MemoText& text = editor_.text();
    const TextPosition caret = editor_.caret();
    const TextPosition anchor = editor_.anchor();
    const std::size_t lineSize = text.line(caret.line).size();
    // Input methods see the caret's line: all a composition needs, and never the listing.
    const auto onCaretLine = [&](TextPosition position) {
        return position.line == caret.line ? position.column : position < caret ? 0 : lineSize;
    };
    switch (query) {
    case Qt::ImEnabled:
        return true;
    case Qt::ImCursorRectangle:
        // The caret's rectangle is in viewport coordinates, as paintEvent uses it; Qt expects the
        // widget's, so the viewport's offset is added.
        return QRectF(cursorRectOf(caret).translated(viewport()->pos()));
    case Qt::ImFont:
        return font();
    case Qt::ImCursorPosition:
        return static_cast<int>(caret.column);
    case Qt::ImAnchorPosition:
        return static_cast<int>(onCaretLine(anchor));
    case Qt::ImSurroundingText:
        return asQString(text.line(caret.line));
    case Qt::ImCurrentSelection: {
        // A selection over several lines is reported only as far as it covers the caret's line. If
        // it starts on an earlier line and ends at the caret in column 6, this gives columns 0 to
        // 6.
        const std::size_t from = onCaretLine(editor_.selectionStart());
        const std::size_t to = onCaretLine(editor_.selectionEnd());
        return asQString(text.line(caret.line).substr(from, to - from));
    }
    case Qt::ImTextBeforeCursor:
        return asQString(text.line(caret.line).substr(0, caret.column));
    case Qt::ImTextAfterCursor:
        return asQString(text.line(caret.line).substr(caret.column));
    case Qt::ImHints:
        return static_cast<int>(inputMethodHints() | Qt::ImhMultiLine);
    case Qt::ImMaximumTextLength:
        // An invalid QVariant tells the input method that there is no limit.
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace ui
