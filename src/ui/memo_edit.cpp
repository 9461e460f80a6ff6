// The memo's view: input into editor calls, the visible visual lines onto the screen, the
// clipboard, input methods and what the accessibility bus is told.
#include "memo_edit.h"

#include "lazy_text_mime_data.h"
#include "memo_accessible.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <exception>

namespace ui {

namespace {

using common::MemoEditor;
using common::TextPosition;
using Move = MemoEditor::Move;

// Space around the text inside the viewport, as a plain-text editor leaves it.
constexpr int kMargin = 4;
constexpr int kDragScrollMs = 50;
constexpr unsigned kNewline = 1; // accessibility and input methods count a line end as '\n'

struct KeyMove {
    QKeySequence::StandardKey key;
    Move move;
    bool extend;
};

constexpr std::array kKeyMoves{
    KeyMove{QKeySequence::MoveToNextChar, Move::Right, false},
    KeyMove{QKeySequence::MoveToPreviousChar, Move::Left, false},
    KeyMove{QKeySequence::MoveToNextWord, Move::WordRight, false},
    KeyMove{QKeySequence::MoveToPreviousWord, Move::WordLeft, false},
    KeyMove{QKeySequence::MoveToNextLine, Move::Down, false},
    KeyMove{QKeySequence::MoveToPreviousLine, Move::Up, false},
    KeyMove{QKeySequence::MoveToNextPage, Move::PageDown, false},
    KeyMove{QKeySequence::MoveToPreviousPage, Move::PageUp, false},
    KeyMove{QKeySequence::MoveToStartOfLine, Move::LineStart, false},
    KeyMove{QKeySequence::MoveToEndOfLine, Move::LineEnd, false},
    KeyMove{QKeySequence::MoveToStartOfDocument, Move::TextStart, false},
    KeyMove{QKeySequence::MoveToEndOfDocument, Move::TextEnd, false},
    KeyMove{QKeySequence::SelectNextChar, Move::Right, true},
    KeyMove{QKeySequence::SelectPreviousChar, Move::Left, true},
    KeyMove{QKeySequence::SelectNextWord, Move::WordRight, true},
    KeyMove{QKeySequence::SelectPreviousWord, Move::WordLeft, true},
    KeyMove{QKeySequence::SelectNextLine, Move::Down, true},
    KeyMove{QKeySequence::SelectPreviousLine, Move::Up, true},
    KeyMove{QKeySequence::SelectNextPage, Move::PageDown, true},
    KeyMove{QKeySequence::SelectPreviousPage, Move::PageUp, true},
    KeyMove{QKeySequence::SelectStartOfLine, Move::LineStart, true},
    KeyMove{QKeySequence::SelectEndOfLine, Move::LineEnd, true},
    KeyMove{QKeySequence::SelectStartOfDocument, Move::TextStart, true},
    KeyMove{QKeySequence::SelectEndOfDocument, Move::TextEnd, true},
};

std::u16string_view asView(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

QString asQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

// Text a key press types: printable characters only, and no shortcut (AltGr, which some
// systems report as Ctrl+Alt, still types).
bool isTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty()) {
        return false;
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if ((modifiers & (Qt::ControlModifier | Qt::MetaModifier)) && !(modifiers & Qt::AltModifier)) {
        return false;
    }
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return c.isPrint() || c.isSurrogate() || c.category() == QChar::Other_Format;
    });
}

} // namespace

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

MemoEdit::MemoEdit(QWidget* parent)
    : QAbstractScrollArea(parent)
    , measure_(font())
    , editor_(measure_) {
    installMemoAccessibility();
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    fontChanged();
}

MemoEdit::~MemoEdit() = default;

// ---- Changes and what follows them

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

// ---- Text in and out

QString MemoEdit::textBetween(TextPosition from, TextPosition to) const {
    // Straight from the lines into one string of the final size: a copy of a whole listing
    // is made once, not once more through an intermediate string.
    const common::MemoText& text = editor_.text();
    from = text.clamp(from);
    to = text.clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    const std::uint64_t size = text.offsetOf(to, kNewline) - text.offsetOf(from, kNewline);
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    auto* at = reinterpret_cast<char16_t*>(out.data());
    for (std::size_t line = from.line; line <= to.line; ++line) {
        const std::u16string_view whole = text.line(line);
        const std::size_t start = line == from.line ? from.column : 0;
        const std::size_t end = line == to.line ? to.column : whole.size();
        at = std::copy(whole.begin() + static_cast<std::ptrdiff_t>(start),
                       whole.begin() + static_cast<std::ptrdiff_t>(end), at);
        if (line != to.line) {
            *at++ = u'\n';
        }
    }
    return out;
}

QString MemoEdit::toPlainText() const {
    return textBetween({}, editor_.text().end());
}

QString MemoEdit::selectedText() const {
    return textBetween(editor_.selectionStart(), editor_.selectionEnd());
}

void MemoEdit::setPlainText(const QString& text) {
    perform(Reach::Anywhere, true, [&](MemoEditor& editor) { editor.setText(asView(text)); });
}

void MemoEdit::clear() {
    perform(Reach::Anywhere, true, [](MemoEditor& editor) { editor.setText({}); });
}

void MemoEdit::undo() {
    perform(Reach::Undo, true, [](MemoEditor& editor) { editor.undo(); });
}

void MemoEdit::redo() {
    perform(Reach::Redo, true, [](MemoEditor& editor) { editor.redo(); });
}

void MemoEdit::copy() const {
    if (!editor_.hasSelection()) {
        return;
    }
    // What the memo copied before goes first: two copies of a whole listing at once would
    // double what a copy costs in memory.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard->ownsClipboard() || clipboard->mimeData() == copied_) {
        clipboard->clear();
    }
    auto* data = new QMimeData;
    data->setText(selectedText());
    clipboard->setMimeData(data);
    copied_ = data;
}

void MemoEdit::cut() {
    if (!editor_.hasSelection()) {
        return;
    }
    copy();
    deleteSelection();
}

void MemoEdit::paste() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data && data->hasText()) {
        pasteFrom(data->text());
    }
}

void MemoEdit::pasteFrom(const QString& text) {
    if (!text.isEmpty()) {
        perform(Reach::Selection, true, [&](MemoEditor& editor) { editor.insert(asView(text)); });
    }
}

void MemoEdit::deleteSelection() {
    perform(Reach::Selection, true, [](MemoEditor& editor) { editor.removeSelection(); });
}

void MemoEdit::selectAll() {
    perform(Reach::Nothing, false, [](MemoEditor& editor) { editor.selectAll(); });
}

void MemoEdit::typeText(const QString& text) {
    perform(Reach::Selection, true, [&](MemoEditor& editor) { editor.type(asView(text)); });
}

void MemoEdit::moveCaret(Move how, bool extend) {
    const auto page = static_cast<std::size_t>(visibleLines());
    perform(Reach::Nothing, true, [&](MemoEditor& editor) { editor.move(how, extend, page); });
}

// ---- Geometry

int MemoEdit::visibleLines() const {
    return std::max(1, (viewport()->height() - 2 * kMargin) / lineHeight_);
}

std::uint64_t MemoEdit::firstVisibleLine() const {
    return static_cast<std::uint64_t>(std::max(0, verticalScrollBar()->value()));
}

std::uint64_t MemoEdit::visualLineAt(int y) const {
    const auto row =
        static_cast<std::int64_t>(y >= kMargin ? (y - kMargin) / lineHeight_
                                               : -((kMargin - y + lineHeight_ - 1) / lineHeight_));
    const auto last = static_cast<std::int64_t>(editor_.layout().visualLineCount()) - 1;
    return static_cast<std::uint64_t>(
        std::clamp(static_cast<std::int64_t>(firstVisibleLine()) + row, std::int64_t{0}, last));
}

QRect MemoEdit::cursorRectOf(TextPosition position) const {
    const common::MemoLayout& layout = editor_.layout();
    position = editor_.text().clamp(position);
    const auto row = static_cast<std::int64_t>(layout.visualLineOf(position)) -
                     static_cast<std::int64_t>(firstVisibleLine());
    return {kMargin + layout.xOf(position), kMargin + static_cast<int>(row) * lineHeight_, 1,
            lineHeight_};
}

TextPosition MemoEdit::positionAt(QPoint point) const {
    return editor_.layout().positionAt(visualLineAt(point.y()), point.x() - kMargin);
}

void MemoEdit::ensureVisible(TextPosition position) {
    const auto line = static_cast<std::int64_t>(editor_.layout().visualLineOf(position));
    QScrollBar* bar = verticalScrollBar();
    if (line < bar->value()) {
        bar->setValue(static_cast<int>(line));
    } else if (line >= bar->value() + visibleLines()) {
        bar->setValue(static_cast<int>(line) - visibleLines() + 1);
    }
}

void MemoEdit::updateScrollRange() {
    const auto count = static_cast<std::int64_t>(editor_.layout().visualLineCount());
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(visibleLines());
    bar->setRange(0, static_cast<int>(std::max<std::int64_t>(0, count - visibleLines())));
}

void MemoEdit::layOutToWidth() {
    const int width = std::max(1, viewport()->width() - 2 * kMargin);
    if (width == editor_.layout().width()) {
        return;
    }
    // The line at the top stays there as the lines wrap anew.
    const common::VisualLine top = editor_.layout().visualLine(firstVisibleLine());
    editor_.setWidth(width);
    updateScrollRange();
    verticalScrollBar()->setValue(
        static_cast<int>(editor_.layout().visualLineOf({top.line, top.start})));
}

void MemoEdit::fontChanged() {
    measure_.setFont(font());
    lineHeight_ = std::max(1, measure_.metrics().lineSpacing());
    editor_.relayout();
    updateScrollRange();
    updateMicroFocus();
    viewport()->update();
}

void MemoEdit::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    layOutToWidth();
    updateScrollRange();
}

void MemoEdit::changeEvent(QEvent* event) {
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        fontChanged();
    } else if (event->type() == QEvent::PaletteChange ||
               event->type() == QEvent::ActivationChange) {
        viewport()->update();
    }
}

void MemoEdit::scrollContentsBy(int, int) {
    viewport()->update();
    updateMicroFocus();
}

// ---- Painting

void MemoEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                       : hasFocus() ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.fillRect(viewport()->rect(), colours.brush(group, QPalette::Base));
    painter.setFont(font());
    const std::uint64_t count = editor_.layout().visualLineCount();
    const std::uint64_t top = firstVisibleLine();
    for (int y = kMargin; y < viewport()->height(); y += lineHeight_) {
        const std::uint64_t index = top + static_cast<std::uint64_t>((y - kMargin) / lineHeight_);
        if (index >= count) {
            break;
        }
        paintVisualLine(painter, index, y, colours, group);
    }
    if (caretShown_ && hasFocus()) {
        const QRect caret = cursorRectOf(editor_.caret());
        const int preeditWidth = measure_.metrics().horizontalAdvance(preedit_);
        painter.fillRect(caret.translated(preeditWidth, 0), colours.brush(group, QPalette::Text));
    }
}

void MemoEdit::paintVisualLine(QPainter& painter, std::uint64_t index, int y,
                               const QPalette& colours, QPalette::ColorGroup group) const {
    const common::MemoLayout& layout = editor_.layout();
    const common::VisualLine shown = layout.visualLine(index);
    const std::u16string_view line = editor_.text().line(shown.line);
    const int baseline = y + measure_.metrics().ascent();
    // Drawn as the layout measured it: a tab as spaces.
    const auto draw = [&](std::size_t from, std::size_t to, int x) {
        QString run = asQString(line.substr(from, to - from));
        run.replace(u'\t', QString(common::MemoLayout::kTabSpaces, u' '));
        painter.drawText(x, baseline, run);
    };
    const bool composing = !preedit_.isEmpty() && layout.visualLineOf(editor_.caret()) == index;
    painter.setPen(colours.color(group, QPalette::Text));
    if (!composing) {
        draw(shown.start, shown.end, kMargin);
    } else {
        // The composition goes in at the caret; what follows it moves aside.
        const std::size_t at = editor_.caret().column;
        const int x = kMargin + layout.xOf(editor_.caret());
        const int width = measure_.metrics().horizontalAdvance(preedit_);
        draw(shown.start, at, kMargin);
        draw(at, shown.end, x + width);
        QFont underlined = painter.font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(x, baseline, preedit_);
        painter.setFont(font());
    }

    const TextPosition start = editor_.selectionStart();
    const TextPosition end = editor_.selectionEnd();
    const TextPosition lineStart{shown.line, shown.start};
    const TextPosition lineEnd{shown.line, shown.end};
    if (start == end || end <= lineStart || lineEnd < start) {
        return;
    }
    const TextPosition from = std::max(start, lineStart);
    const TextPosition to = std::min(end, lineEnd);
    // Summed from the visual line's start: where a line wraps, the layout places the
    // position on the next visual line.
    const auto xOf = [&](std::size_t column) {
        int x = kMargin;
        for (std::size_t k = shown.start; k < column; ++k) {
            x += layout.advance(line[k]);
        }
        return x;
    };
    const int left = xOf(from.column);
    int right = xOf(to.column);
    // A selected line end shows as a space's width past the line's last character.
    if (end.line > shown.line && shown.end == line.size()) {
        right += layout.advance(u' ');
    }
    if (right <= left) {
        return;
    }
    const QRect band(left, y, right - left, lineHeight_);
    painter.fillRect(band, colours.brush(group, QPalette::Highlight));
    painter.save();
    painter.setClipRect(band);
    painter.setPen(colours.color(group, QPalette::HighlightedText));
    draw(shown.start, shown.end, kMargin);
    painter.restore();
}

// ---- Caret blinking and timers

void MemoEdit::restartBlink() {
    caretShown_ = true;
    const int flash = QApplication::cursorFlashTime();
    if (hasFocus() && flash > 0) {
        blinkTimer_.start(flash / 2, this);
    } else {
        blinkTimer_.stop();
    }
}

void MemoEdit::focusInEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusInEvent(event);
    restartBlink();
    viewport()->update();
}

void MemoEdit::focusOutEvent(QFocusEvent* event) {
    QAbstractScrollArea::focusOutEvent(event);
    blinkTimer_.stop();
    caretShown_ = false;
    viewport()->update();
}

void MemoEdit::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blinkTimer_.timerId()) {
        caretShown_ = !caretShown_;
        viewport()->update(cursorRectOf(editor_.caret()).adjusted(-1, 0, 1, 0));
    } else if (event->timerId() == tripleClickTimer_.timerId()) {
        tripleClickTimer_.stop();
    } else if (event->timerId() == dragScrollTimer_.timerId()) {
        if (selecting_ && !viewport()->rect().contains(dragAt_)) {
            dragTo(dragAt_);
        } else {
            dragScrollTimer_.stop();
        }
    } else {
        QAbstractScrollArea::timerEvent(event);
    }
}

// ---- Keys

bool MemoEdit::event(QEvent* event) {
    // Keys the memo acts on are its own, ahead of any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool ours =
            isTypedText(*key) || key == QKeySequence::Copy || key == QKeySequence::Cut ||
            key == QKeySequence::Paste || key == QKeySequence::Undo || key == QKeySequence::Redo ||
            key == QKeySequence::SelectAll || key == QKeySequence::Delete ||
            key == QKeySequence::DeleteStartOfWord || key == QKeySequence::DeleteEndOfWord ||
            std::any_of(kKeyMoves.begin(), kKeyMoves.end(),
                        [key](const KeyMove& each) { return key == each.key; });
        if (ours) {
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
        event->ignore();
    }
}

bool MemoEdit::handleKey(QKeyEvent* event) {
    for (const KeyMove& each : kKeyMoves) {
        if (event == each.key) {
            moveCaret(each.move, each.extend);
            return true;
        }
    }
    if (event == QKeySequence::SelectAll) {
        selectAll();
    } else if (event == QKeySequence::Copy) {
        copy();
    } else if (event == QKeySequence::Cut) {
        cut();
    } else if (event == QKeySequence::Paste) {
        paste();
    } else if (event == QKeySequence::Undo) {
        undo();
    } else if (event == QKeySequence::Redo ||
               event->keyCombination() == QKeyCombination(Qt::ControlModifier, Qt::Key_Y)) {
        // Ctrl+Y redoes also where the desktop's own redo key is Ctrl+Shift+Z.
        redo();
    } else if (event == QKeySequence::DeleteStartOfWord) {
        perform(Reach::Selection, true, [](MemoEditor& editor) { editor.deleteBackward(true); });
    } else if (event == QKeySequence::DeleteEndOfWord) {
        perform(Reach::Selection, true, [](MemoEditor& editor) { editor.deleteForward(true); });
    } else if (event == QKeySequence::Delete) {
        perform(Reach::Selection, true, [](MemoEditor& editor) { editor.deleteForward(); });
    } else if (event->key() == Qt::Key_Backspace && !(event->modifiers() & ~Qt::ShiftModifier)) {
        perform(Reach::Selection, true, [](MemoEditor& editor) { editor.deleteBackward(); });
    } else if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        perform(Reach::Selection, true, [](MemoEditor& editor) { editor.newLine(); });
    } else if (isTypedText(*event)) {
        typeText(event->text());
    } else {
        return false;
    }
    return true;
}

// ---- Mouse

void MemoEdit::pressAt(QPoint point, MemoEditor::Unit unit, bool extend) {
    perform(Reach::Nothing, true, [&](MemoEditor& editor) {
        editor.press(visualLineAt(point.y()), point.x() - kMargin, unit, extend);
    });
}

void MemoEdit::dragTo(QPoint point) {
    perform(Reach::Nothing, true,
            [&](MemoEditor& editor) { editor.drag(visualLineAt(point.y()), point.x() - kMargin); });
}

void MemoEdit::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (event->button() == Qt::LeftButton) {
        const bool triple =
            tripleClickTimer_.isActive() &&
            (at - tripleClickAt_).manhattanLength() < QApplication::startDragDistance();
        tripleClickTimer_.stop();
        selecting_ = true;
        pressAt(at, triple ? MemoEditor::Unit::Line : MemoEditor::Unit::Character,
                !triple && (event->modifiers() & Qt::ShiftModifier));
        event->accept();
    } else if (event->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        pressAt(at, MemoEditor::Unit::Character, false);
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
    tripleClickAt_ = event->position().toPoint();
    tripleClickTimer_.start(QApplication::doubleClickInterval(), this);
    selecting_ = true;
    pressAt(tripleClickAt_, MemoEditor::Unit::Word, false);
    event->accept();
}

void MemoEdit::mouseMoveEvent(QMouseEvent* event) {
    if (!selecting_ || !(event->buttons() & Qt::LeftButton)) {
        event->ignore();
        return;
    }
    dragAt_ = event->position().toPoint();
    dragTo(dragAt_);
    if (viewport()->rect().contains(dragAt_)) {
        dragScrollTimer_.stop();
    } else if (!dragScrollTimer_.isActive()) {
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
    dragScrollTimer_.stop();
    if (editor_.hasSelection()) {
        offerSelection();
    }
    event->accept();
}

// ---- Context menu

QMenu* MemoEdit::createContextMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    const bool selected = editor_.hasSelection();
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled,
                         const std::function<void()>& action) {
        QAction* item = menu->addAction(text, this, action);
        item->setShortcut(key);
        item->setEnabled(enabled);
    };
    add(tr("&Undo"), QKeySequence::Undo, editor_.canUndo(), [this] { undo(); });
    add(tr("&Redo"), QKeySequence::Redo, editor_.canRedo(), [this] { redo(); });
    menu->addSeparator();
    add(tr("Cu&t"), QKeySequence::Cut, selected, [this] { cut(); });
    add(tr("&Copy"), QKeySequence::Copy, selected, [this] { copy(); });
    add(tr("&Paste"), QKeySequence::Paste, clipboard && clipboard->hasText(), [this] { paste(); });
    add(tr("Delete"), QKeySequence::UnknownKey, selected, [this] { deleteSelection(); });
    menu->addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, editor_.text().characterCount(kNewline) > 0,
        [this] { selectAll(); });
    return menu;
}

void MemoEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createContextMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// ---- Input methods

void MemoEdit::inputMethodEvent(QInputMethodEvent* event) {
    if (event->replacementLength() > 0 || event->replacementStart() != 0) {
        // The characters to replace, relative to the caret within its line.
        perform(Reach::Nothing, false, [&](MemoEditor& editor) {
            const TextPosition caret = editor.caret();
            const auto size = static_cast<std::int64_t>(editor.text().line(caret.line).size());
            const std::int64_t from =
                std::clamp(static_cast<std::int64_t>(caret.column) + event->replacementStart(),
                           std::int64_t{0}, size);
            const std::int64_t to = std::clamp(from + event->replacementLength(), from, size);
            editor.setSelection({caret.line, static_cast<std::size_t>(from)},
                                {caret.line, static_cast<std::size_t>(to)});
        });
    }
    if (!event->commitString().isEmpty()) {
        typeText(event->commitString());
    } else if (event->replacementLength() > 0) {
        deleteSelection();
    }
    if (preedit_ != event->preeditString()) {
        preedit_ = event->preeditString();
        viewport()->update();
        updateMicroFocus();
    }
    event->accept();
}

QVariant MemoEdit::inputMethodQuery(Qt::InputMethodQuery query) const {
    const common::MemoText& text = editor_.text();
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
        return QVariant();
    default:
        return QAbstractScrollArea::inputMethodQuery(query);
    }
}

} // namespace ui
