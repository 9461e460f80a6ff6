// The memo as the accessibility bus reads and edits it: an editable multi-line text.
#pragma once

#include <QAccessibleWidget>

namespace ui {

class MemoEdit;

// Offsets count a line end as one character ('\n'). Every answer reads only the part of the
// text it gives: a screen reader walking a million-row listing never costs a copy of it.
class MemoAccessible final : public QAccessibleWidget,
                             public QAccessibleTextInterface,
                             public QAccessibleEditableTextInterface {
  public:
    explicit MemoAccessible(MemoEdit* memo);

    QAccessible::State state() const override;
    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                             int* startOffset, int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType,
                            int* startOffset, int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

  private:
    MemoEdit& memo() const;
    // Selects [start, end) and puts `text` in its place, as one edit of the memo.
    void replaceWith(int startOffset, int endOffset, const QString& text);
    // The span of the unit of `boundaryType` holding `offset`.
    std::pair<int, int> unitAt(int offset, QAccessible::TextBoundaryType boundaryType) const;
    QString spanText(std::pair<int, int> span, int* startOffset, int* endOffset) const;
};

// Makes Qt's accessibility use MemoAccessible for every MemoEdit; once is enough.
void installMemoAccessibility();

// Whether anything reads what the memo tells the accessibility bus: only then are the
// changes of its text worked out and told.
bool accessibilityListening();

} // namespace ui
