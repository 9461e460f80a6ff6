// The memo's accessible text, read and edited through the memo's own editor.
#include "memo_accessible.h"

#include "memo_edit.h"
#include "memo_edit_parts.h"

#include "memo/utf16.h"

#include <algorithm>

namespace ui {

namespace {

using memo::TextPosition;
using memo_parts::kNewline;

// Called by Qt with the class name of an object it needs an interface for. Null leaves every other
// object to the remaining factories and Qt's own.
QAccessibleInterface* memoFactory(const QString& className, QObject* object) {
    if (className == QLatin1String(MemoEdit::staticMetaObject.className()) && object &&
        object->isWidgetType()) {
        return new MemoAccessible(static_cast<MemoEdit*>(object));
    }
    return nullptr;
}

// Whether a bridge to the desktop's accessibility bus was switched on: Qt tells its
// observers when it is.
class ActivationWatch final : public QAccessible::ActivationObserver {
  public:
    void accessibilityActiveChanged(bool active) override { active_ = active; }
    bool active() const { return active_; }

  private:
    bool active_ = false;
};

// Built on first use and alive until the program ends, because Qt keeps the bare pointer it is
// given.
ActivationWatch& activationWatch() {
    static ActivationWatch watch;
    return watch;
}

} // namespace

void installMemoAccessibility() {
    // The initializer of a static runs once, so repeated calls register the factory and the
    // observer a single time.
    static const bool installed = [] {
        QAccessible::installFactory(memoFactory);
        QAccessible::installActivationObserver(&activationWatch());
        return true;
    }();
    (void)installed;
}

bool accessibilityListening() {
    return QAccessible::isActive() || activationWatch().active();
}

MemoAccessible::MemoAccessible(MemoEdit* memo)
    : QAccessibleWidget(memo, QAccessible::EditableText) {}

// The cast holds because the constructor takes nothing but a MemoEdit.
MemoEdit& MemoAccessible::memo() const {
    return *static_cast<MemoEdit*>(widget());
}

QAccessible::State MemoAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    state.editable = true;
    state.multiLine = true;
    state.selectableText = true;
    state.focusable = true;
    return state;
}

QString MemoAccessible::text(QAccessible::Text t) const {
    // The memo has no label of its own; its text is read through the text interface.
    if (t == QAccessible::Name) {
        return widget()->accessibleName();
    }
    if (t == QAccessible::Value) {
        return {};
    }
    return QAccessibleWidget::text(t);
}

// The result loses its type, and each base class has its own address inside the object. The cast
// must therefore pick the requested base first; a plain `this` would make Qt call through the
// wrong table.
void* MemoAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface) {
        return static_cast<QAccessibleTextInterface*>(this);
    }
    if (type == QAccessible::EditableTextInterface) {
        return static_cast<QAccessibleEditableTextInterface*>(this);
    }
    return QAccessibleWidget::interface_cast(type);
}

// ---- Selection and caret

void MemoAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const {
    const memo::MemoEditor& editor = memo().editor();
    *startOffset = *endOffset = 0;
    // Any other index, or no selection, leaves both offsets at 0, an empty range. Offsets run
    // through the whole text with its line ends counted in, while the editor works in lines and
    // columns.
    if (selectionIndex == 0 && editor.hasSelection()) {
        *startOffset = static_cast<int>(editor.text().offsetOf(editor.selectionStart(), kNewline));
        *endOffset = static_cast<int>(editor.text().offsetOf(editor.selectionEnd(), kNewline));
    }
}

int MemoAccessible::selectionCount() const {
    return memo().editor().hasSelection() ? 1 : 0;
}

void MemoAccessible::addSelection(int startOffset, int endOffset) {
    // The memo holds one selection.
    setSelection(0, startOffset, endOffset);
}

void MemoAccessible::removeSelection(int selectionIndex) {
    if (selectionIndex == 0) {
        // Both ends collapse onto the caret, so the caret stays where it is and no text is
        // touched.
        memo().perform(false, [](memo::MemoEditor& editor) {
            editor.setSelection(editor.caret(), editor.caret());
        });
    }
}

void MemoAccessible::setSelection(int selectionIndex, int startOffset, int endOffset) {
    if (selectionIndex != 0) {
        return;
    }
    // Negative offsets are raised to 0 before they become unsigned; -1 would otherwise turn into
    // an enormous offset.
    memo().perform(true, [&](memo::MemoEditor& editor) {
        const memo::MemoText& text = editor.text();
        editor.setSelection(
            text.positionAt(static_cast<std::uint64_t>(std::max(0, startOffset)), kNewline),
            text.positionAt(static_cast<std::uint64_t>(std::max(0, endOffset)), kNewline));
    });
}

int MemoAccessible::cursorPosition() const {
    const memo::MemoEditor& editor = memo().editor();
    return static_cast<int>(editor.text().offsetOf(editor.caret(), kNewline));
}

void MemoAccessible::setCursorPosition(int position) {
    setSelection(0, position, position);
}

// ---- Text

QString MemoAccessible::text(int startOffset, int endOffset) const {
    const memo::MemoText& text = memo().editor().text();
    return memo().textBetween(
        text.positionAt(static_cast<std::uint64_t>(std::max(0, startOffset)), kNewline),
        text.positionAt(static_cast<std::uint64_t>(std::max(startOffset, endOffset)), kNewline));
}

int MemoAccessible::characterCount() const {
    return static_cast<int>(memo().editor().text().characterCount(kNewline));
}

// Finds the half-open span of the unit holding `offset`; the three functions for the text at,
// before and after an offset build on it. With the lines "ab" and "cde" and a line end one unit
// long, the count is 6, and offset 4 with a line boundary gives {3, 6}.
std::pair<int, int> MemoAccessible::unitAt(int offset,
                                           QAccessible::TextBoundaryType boundaryType) const {
    const memo::MemoText& text = memo().editor().text();
    const int count = characterCount();
    if (boundaryType == QAccessible::NoBoundary) {
        return {0, count};
    }
    // The place after the last character holds no unit. The empty span at the end is also how
    // textAfterOffset reports that nothing follows.
    if (offset < 0 || offset >= count) {
        return {count, count};
    }
    const TextPosition at = text.positionAt(static_cast<std::uint64_t>(offset), kNewline);
    const std::u16string_view line = text.line(at.line);
    const auto offsetOf = [&](TextPosition position) {
        return static_cast<int>(text.offsetOf(position, kNewline));
    };
    switch (boundaryType) {
    case QAccessible::CharBoundary:
        // A character outside the basic plane takes two UTF-16 units, so one at offset 7 gives {7,
        // 9}. At a line end there is no unit in `line` to look at, and the span is 1.
        return {offset, offset + static_cast<int>(at.column < line.size()
                                                      ? memo::codeUnitsAt(line, at.column)
                                                      : 1)};
    case QAccessible::WordBoundary: {
        if (at.column >= line.size()) {
            return {offset, offset + 1}; // the line end
        }
        // The search sees this one line, so a word never runs across a line end.
        const auto [start, end] = memo::wordAround(line, at.column);
        return {offsetOf({at.line, start}), offsetOf({at.line, end})};
    }
    default: // lines, and sentences and paragraphs as the lines they are in a listing
        // The span takes in the line's own end and stops where the next line starts, so
        // neighbouring spans meet without a gap. The last line has no successor and stops at the
        // count.
        return {offsetOf({at.line, 0}),
                at.line + 1 < text.lineCount() ? offsetOf({at.line + 1, 0}) : count};
    }
}

QString MemoAccessible::spanText(std::pair<int, int> span, int* startOffset, int* endOffset) const {
    *startOffset = span.first;
    *endOffset = span.second;
    return span.first < span.second ? text(span.first, span.second) : QString();
}

QString MemoAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                     int* startOffset, int* endOffset) const {
    return spanText(unitAt(offset, boundaryType), startOffset, endOffset);
}

QString MemoAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                         int* startOffset, int* endOffset) const {
    const int start = std::min(offset, characterCount());
    // At the very end there is no current unit, so the end itself serves as its start and the last
    // unit counts as the one before.
    const int current = start < characterCount() ? unitAt(start, boundaryType).first : start;
    if (boundaryType == QAccessible::NoBoundary || current <= 0) {
        return spanText({0, 0}, startOffset, endOffset);
    }
    // The unit before is the one holding the position just ahead of the current start. In "ab" and
    // "cde", offset 4 by lines has its start at 3, and position 2 gives {0, 3}.
    return spanText(unitAt(current - 1, boundaryType), startOffset, endOffset);
}

QString MemoAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                                        int* startOffset, int* endOffset) const {
    const int count = characterCount();
    if (boundaryType == QAccessible::NoBoundary || offset >= count) {
        return spanText({count, count}, startOffset, endOffset);
    }
    // The end of the current unit is the start of the next. In "ab" and "cde", offset 1 by lines
    // ends at 3, which gives {3, 6}; from offset 4 the end is 6, the count, and the result is
    // empty.
    return spanText(unitAt(unitAt(std::max(offset, 0), boundaryType).second, boundaryType),
                    startOffset, endOffset);
}

QString MemoAccessible::attributes(int offset, int* startOffset, int* endOffset) const {
    // One plain font over the whole text.
    (void)offset;
    *startOffset = 0;
    *endOffset = characterCount();
    // With the range covering everything, a client walking from one run of attributes to the next
    // is done after one call.
    return {};
}

// ---- Geometry

QRect MemoAccessible::characterRect(int offset) const {
    const memo::MemoEditor& editor = memo().editor();
    const TextPosition at =
        editor.text().positionAt(static_cast<std::uint64_t>(std::max(0, offset)), kNewline);
    QRect rect = memo().cursorRectOf(at);
    const std::u16string_view line = editor.text().line(at.line);
    // To where the next character starts, the same rounding on both sides; a character at
    // the end of a visual line, as wide as it is drawn.
    int width = 1;
    if (at.column < line.size()) {
        const QRect next = memo().cursorRectOf({at.line, at.column + 1});
        // When the next character has wrapped, its x belongs to another visual line: 0 - 40 would
        // give -40. The character's own advance, in 64ths of a pixel, is rounded instead: 450
        // units become 7 pixels.
        width = next.y() == rect.y() ? next.x() - rect.x()
                                     : pixelsOf(editor.layout().advance(line[at.column]));
    }
    // A line end or a character without width still gets one pixel, so the rectangle is never
    // empty.
    rect.setWidth(std::max(1, width));
    return QRect(memo().viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

int MemoAccessible::offsetAtPoint(const QPoint& point) const {
    const QPoint local = memo().viewport()->mapFromGlobal(point);
    // Qt passes screen coordinates. A point over a scroll bar or outside the memo lies on no text
    // and gives -1.
    if (!memo().viewport()->rect().contains(local)) {
        return -1;
    }
    return static_cast<int>(memo().editor().text().offsetOf(memo().positionAt(local), kNewline));
}

void MemoAccessible::scrollToSubstring(int startIndex, int endIndex) {
    const memo::MemoText& text = memo().editor().text();
    // The end is scrolled to first and the start last, so that the start is what stays in view
    // when the range is larger than the viewport.
    memo().ensureVisible(
        text.positionAt(static_cast<std::uint64_t>(std::max(0, endIndex)), kNewline));
    memo().ensureVisible(
        text.positionAt(static_cast<std::uint64_t>(std::max(0, startIndex)), kNewline));
}

// ---- Editing

void MemoAccessible::replaceWith(int startOffset, int endOffset, const QString& text) {
    // All three editing calls come through here and act on the selection, which takes the place of
    // whatever the user had selected.
    setSelection(0, startOffset, endOffset);
    if (text.isEmpty()) {
        memo().deleteSelection();
    } else {
        memo().pasteFrom(text);
    }
}

void MemoAccessible::deleteText(int startOffset, int endOffset) {
    replaceWith(startOffset, endOffset, {});
}

void MemoAccessible::insertText(int offset, const QString& text) {
    // The same offset twice makes an empty selection, so the text goes in and nothing is removed.
    replaceWith(offset, offset, text);
}

void MemoAccessible::replaceText(int startOffset, int endOffset, const QString& text) {
    replaceWith(startOffset, endOffset, text);
}

} // namespace ui
