// The memo's view: its text in and out, the clipboard, its geometry and scrolling, and the
// caret's blinking.
#include "memo_edit.h"
#include "memo_accessible.h"
#include "memo_edit_parts.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>

#include <algorithm>

namespace ui {

using memo::MemoEditor;
using memo::TextPosition;
using namespace memo_parts;

MemoEdit::MemoEdit(QWidget* parent)
    : QAbstractScrollArea(parent)
    , measure_(font())
    , editor_(measure_, kBehaviour) {
    installMemoAccessibility();
    editor_.setBeforeChange([this] { keepOfferedSelection(); });
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(false);
    // Text dragged from another program goes in where it is dropped, as in a text box.
    viewport()->setAcceptDrops(true);
    fontChanged();
}

MemoEdit::~MemoEdit() = default;

// ---- Text in and out

QString MemoEdit::textBetween(TextPosition from, TextPosition to) const {
    // Straight from the lines into one string of the final size: a copy of a whole listing
    // is made once, not once more through an intermediate string.
    const memo::MemoText& text = editor_.text();
    from = text.clamp(from);
    to = text.clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    const std::uint64_t size = text.offsetOf(to, kNewline) - text.offsetOf(from, kNewline);
    QString out(static_cast<qsizetype>(size), Qt::Uninitialized);
    text.copy(from, to, u"\n", reinterpret_cast<char16_t*>(out.data()),
              static_cast<std::size_t>(size));
    return out;
}

QString MemoEdit::toPlainText() const {
    return textBetween({}, editor_.text().end());
}

QString MemoEdit::selectedText() const {
    return textBetween(editor_.selectionStart(), editor_.selectionEnd());
}

void MemoEdit::setPlainText(const QString& text) {
    perform(true, [&](MemoEditor& editor) { editor.setText(asView(text)); });
}

void MemoEdit::clear() {
    perform(true, [](MemoEditor& editor) { editor.setText({}); });
}

void MemoEdit::run(memo::Command command, bool extend, bool byKey, bool offer) {
    performShowing(
        [&](MemoEditor&) {
            return commands_.run(command, extend, contextOf(byKey)) == memo::Shown::Caret;
        },
        offer, true);
}

memo::CommandContext MemoEdit::contextOf(bool byKey) const {
    return {false, byKey, selecting_};
}

void MemoEdit::undo() {
    run(memo::Command::Undo);
}

void MemoEdit::redo() {
    run(memo::Command::Redo);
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
    run(memo::Command::Cut);
}

void MemoEdit::paste() {
    run(memo::Command::Paste);
}

void MemoEdit::putSelection(const MemoEditor&) {
    copy();
}

bool MemoEdit::takeText(const std::function<void(std::u16string_view)>& paste) {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (data == nullptr || !data->hasText()) {
        return false;
    }
    const QString text = data->text();
    if (text.isEmpty()) {
        return false;
    }
    paste(asView(text));
    return true;
}

void MemoEdit::pasteFrom(const QString& text) {
    if (!text.isEmpty()) {
        perform(true, [&](MemoEditor& editor) { editor.insert(asView(text)); });
    }
}

void MemoEdit::deleteSelection() {
    run(memo::Command::Clear);
}

void MemoEdit::selectAll() {
    run(memo::Command::SelectAll);
}

void MemoEdit::typeText(const QString& text) {
    performShowing(
        [&](MemoEditor&) {
            return commands_.type(asView(text), contextOf(true)) == memo::Shown::Caret;
        },
        true, true);
}

// ---- Geometry

memo::MemoViewport::Page MemoEdit::pageOfRows() const {
    // Scrolled down to a row within a wrapped line, a text document's view measures from the
    // row above by the line's own height, short of a row, and rounds that down to a pixel
    // short: its rows show a pixel lower.
    const bool shifts = measure_.textHeight() < lineHeight_ * memo::TextMeasure::kUnitsPerPixel;
    return memo::pageOf(kBehaviour.view, viewport()->height(), lineHeight_, shifts);
}

std::uint64_t MemoEdit::firstVisibleLine() const {
    return viewport_.top();
}

memo::ViewFrame MemoEdit::frame() const {
    return {kMargin,
            viewport_.rowsTop(),
            lineHeight_,
            kBehaviour.view.rounding,
            kBehaviour.view.aboveByLineBelow,
            kMargin};
}

QRect MemoEdit::cursorRectOf(TextPosition position) const {
    position = editor_.text().clamp(position);
    const bool atLineEnd = position == editor_.caret() && editor_.caretAtLineEnd();
    const memo::ViewPoint at = memo::pointOf(viewport_, frame(), position, atLineEnd);
    return {static_cast<int>(at.x), static_cast<int>(at.y), 1, lineHeight_};
}

TextPosition MemoEdit::positionAt(QPoint point) const {
    return memo::positionAtPoint(viewport_, frame(), point.x(), point.y());
}

void MemoEdit::ensureVisible(TextPosition position) {
    viewport_.show(position);
    verticalScrollBar()->setValue(static_cast<int>(viewport_.top()));
}

void MemoEdit::updateScrollRange() {
    const memo::MemoViewport::Page page = pageOfRows();
    viewport_.setPage(page);
    // The bar clamps its old value to the new range, which must not move the view.
    const std::uint64_t top = viewport_.top();
    QScrollBar* bar = verticalScrollBar();
    bar->setSingleStep(1);
    bar->setPageStep(static_cast<int>(page.atEnd));
    bar->setRange(0, static_cast<int>(viewport_.lastTop()));
    viewport_.scrollTo(top);
    bar->setValue(static_cast<int>(top));
}

void MemoEdit::layOutToWidth() {
    viewport_.setWidth(std::max(1, viewport()->width() - 2 * kMargin));
    updateScrollRange();
}

void MemoEdit::fontChanged() {
    measure_.setFont(font());
    lineHeight_ = measure_.lineHeight();
    viewport_.relayout();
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
    viewport_.scrollTo(static_cast<std::uint64_t>(std::max(0, verticalScrollBar()->value())));
    viewport()->update();
    updateMicroFocus();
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

} // namespace ui
