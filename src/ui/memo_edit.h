// The memo mmLinhas: a view over the shared memo editor that draws only the lines it shows.
#pragma once

// moc cannot read the standard library's C++20 headers these bring in, and needs nothing
// from them.
#ifndef Q_MOC_RUN
#include "font_measure.h"

#include "memo/click_count.h"
#include "memo/memo_commands.h"
#include "memo/memo_editor.h"
#include "memo/memo_hit_test.h"
#include "memo/memo_viewport.h"
#endif

#include <QAbstractScrollArea>
#include <QBasicTimer>
#include <QMimeData>
#include <QPoint>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <functional>
#include <string_view>

class QMenu;

namespace ui {

class LazyTextMimeData;
class MemoAccessible;

// The editing rules (caret, selection, word wrap, undo) are the shared editor's, and what each
// key and menu entry does is decided by the shared commands; this widget turns Qt's input
// into them and draws its visual lines, so a listing of a million rows costs what the editor
// costs, not a text document's block per row. Scroll bar positions are visual lines. Copy and
// cut put plain text on the clipboard, nothing richer.
class MemoEdit final : public QAbstractScrollArea, private memo::MemoClipboard {
    Q_OBJECT

  public:
    explicit MemoEdit(QWidget* parent = nullptr);
    ~MemoEdit() override;

    const memo::MemoEditor& editor() const { return editor_; }
    // Changes the editor from outside the memo's own input (a listing, a test) and brings
    // the view up to date, also when `change` throws; the failure then goes on.
    void edit(const std::function<void(memo::MemoEditor&)>& change);

    QString toPlainText() const;
    void setPlainText(const QString& text);
    void clear();
    QString selectedText() const;
    // The text between two positions, in either order, with '\n' for each line end.
    QString textBetween(memo::TextPosition from, memo::TextPosition to) const;

    // In the viewport's coordinates: the caret's rectangle at `position`, and the position
    // nearest to a point (above or below the viewport included).
    QRect cursorRectOf(memo::TextPosition position) const;
    memo::TextPosition positionAt(QPoint point) const;
    // Scrolls the least needed to show `position`'s visual line.
    void ensureVisible(memo::TextPosition position);
    std::uint64_t firstVisibleLine() const;

    // What the memo last offered as the X11 selection: the last selection made, its text made
    // when a program asks for it, or kept once the memo's text changes. Null when none was
    // offered or another program's selection replaced it.
    const QMimeData* offeredSelection() const;

    // The edit menu a right click opens; the caller owns it.
    QMenu* createContextMenu(QWidget* parent = nullptr);

    void undo();
    void redo();
    void cut();
    void copy() const;
    void paste();
    void deleteSelection();
    void selectAll();

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

  private:
    friend class MemoAccessible;

    // The state before a change, for what follows it.
    struct Before;

    // With `offer`, a new selection is offered as the X11 selection.
    void perform(bool showCaret, const std::function<void(memo::MemoEditor&)>& change,
                 bool offer = true);
    // The same where `change` tells whether to show the caret.
    void performShowing(const std::function<bool(memo::MemoEditor&)>& change, bool offer,
                        bool showOnFailure);
    // A command from a key (`byKey`) or the menu, the view brought up to date as it says.
    void run(memo::Command command, bool extend = false, bool byKey = false, bool offer = true);
    memo::CommandContext contextOf(bool byKey) const;
    // The clipboard the commands use.
    void putSelection(const memo::MemoEditor& editor) override;
    bool takeText(const std::function<void(std::u16string_view)>& paste) override;
    void changed(const Before& before, bool showCaret, bool offer = true);
    void tellAccessibility(const Before& before);
    void tellTextChange(std::uint64_t at, std::uint64_t removed, const QString& removedText,
                        const QString& inserted);
    void offerSelection();
    void keepOfferedSelection();

    bool handleKey(QKeyEvent* event);
    void typeText(const QString& text);
    void pressAt(QPoint point, memo::MemoEditor::Unit unit, bool extend, bool showCaret = true);
    void dragTo(QPoint point, bool showCaret = true);
    void pasteFrom(const QString& text);

    memo::ViewFrame frame() const;
    // The rows the viewport shows, by the control's view rules.
    memo::MemoViewport::Page pageOfRows() const;
    void updateScrollRange();
    void layOutToWidth();
    void fontChanged();
    void restartBlink();
    void paintVisualLine(QPainter& painter, std::uint64_t index, int y, const QPalette& palette,
                         QPalette::ColorGroup group) const;

    // The text box this memo stands in for.
    static constexpr const memo::Behaviour& kBehaviour = memo::kPlainTextEdit;

    FontMeasure measure_;
    memo::MemoEditor editor_;
    memo::MemoViewport viewport_{editor_, kBehaviour.view}; // the scroll bar shows its top
    memo::MemoCommands commands_{editor_, viewport_, *this, kBehaviour.commands};
    int lineHeight_ = 1;
    QString preedit_;                          // what an input method is composing at the caret
    mutable QPointer<const QMimeData> copied_; // what the memo last put on the clipboard
    QPointer<LazyTextMimeData> offered_;       // what it last offered as the X11 selection

    QBasicTimer blinkTimer_;
    bool caretShown_ = false;
    memo::ClickCounter clicks_;
    QBasicTimer dragScrollTimer_; // scrolls while a drag is held outside the viewport
    QPoint dragAt_;
    bool selecting_ = false; // the left button went down in the viewport and is held
};

} // namespace ui
