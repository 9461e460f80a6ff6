// The memo's wiring of Qt's input to its editor: keys, the mouse, input methods, the context
// menu, focus, and what the accessibility bus is told as the text changes. The editing rules
// themselves are the shared editor's and tested with it; here a bare memo with a small text
// is driven as Qt delivers input, and read back.
// The stand-in for the desktop's accessibility bridge below is a plugin built into the test.
#define QT_STATICPLUGIN
#include "memo_edit.h"

#include <QAccessible>
#include <QAccessibleBridge>
#include <QAccessibleBridgePlugin>
#include <QAccessibleEditableTextInterface>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

using memo::TextPosition;

const QString kText = QStringLiteral("abc def\nghi\n\njkl");

// Positions in a table as {line, column}.
TextPosition at(const QList<int>& lineAndColumn) {
    // value() gives 0 for an index the list lacks, so a short list falls back to line or column 0
    // instead of failing.
    return {static_cast<std::size_t>(lineAndColumn.value(0)),
            static_cast<std::size_t>(lineAndColumn.value(1))};
}

// Positions are compared as text so that a failed QCOMPARE prints both, as in "1:3" against "0:7".
QString describe(TextPosition position) {
    return QStringLiteral("%1:%2").arg(position.line).arg(position.column);
}

// A copy of the text kept only from what the accessibility bus is told: it must stay equal
// to the memo's text, or a screen reader's picture of the text goes wrong.
struct AccessibleMirror {
    // The bridge is created by Qt and has no link to the running test, so the mirror is reached
    // through this static pointer. While it is null, the bridge drops what it receives.
    static AccessibleMirror* current;
    QString text;
    // Stays -1 until a caret event arrives. No valid offset equals it, so a caret that was not
    // told shows up as a difference.
    int caret = -1;
    QStringList told;
    QStringList wronglyRemoved; // removed text told otherwise than the mirror held it

    // Must run before the mirror's text is changed, since it compares the told text with what the
    // mirror still holds at that offset. The parameter is an offset in the text and hides the
    // helper of the same name. A removal reaching past the mirror's end gives a shorter mid() and
    // is noted as wrong.
    void removing(int at, const QString& removed) {
        if (text.mid(at, removed.size()) != removed) {
            wronglyRemoved << QStringLiteral("%1 \"%2\"").arg(at).arg(removed);
        }
    }

    // Applies one event to the mirror, as a screen reader following the bus would. Each cast rests
    // on the event's type, which Qt's text event classes set themselves. Selection events and the
    // rest fall to the default and leave the mirror as it is.
    static void update(QAccessibleEvent* event) {
        AccessibleMirror& mirror = *current;
        switch (event->type()) {
        case QAccessible::TextInserted: {
            auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
            mirror.text.insert(inserted->changePosition(), inserted->textInserted());
            mirror.told << QStringLiteral("insert %1 \"%2\"")
                               .arg(inserted->changePosition())
                               .arg(inserted->textInserted());
            break;
        }
        case QAccessible::TextRemoved: {
            auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
            mirror.removing(removed->changePosition(), removed->textRemoved());
            mirror.text.remove(removed->changePosition(), removed->textRemoved().size());
            mirror.told << QStringLiteral("remove %1 \"%2\"")
                               .arg(removed->changePosition())
                               .arg(removed->textRemoved());
            break;
        }
        // A replacement told as one event: typing "z" over "def" at 4 gives a single "update 4",
        // where a remove and an insert would leave two entries in the list. Just the offset is
        // noted; the texts are checked by removing() and by comparing the mirror with the memo.
        case QAccessible::TextUpdated: {
            auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
            mirror.removing(updated->changePosition(), updated->textRemoved());
            mirror.text.replace(updated->changePosition(), updated->textRemoved().size(),
                                updated->textInserted());
            mirror.told << QStringLiteral("update %1").arg(updated->changePosition());
            break;
        }
        case QAccessible::TextCaretMoved:
            // The insert, remove and update events carry a cursor position of their own, but the
            // mirror ignores it, so the memo has to tell the caret in an event of its own.
            mirror.caret = static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition();
            break;
        default:
            break;
        }
    }
};

AccessibleMirror* AccessibleMirror::current = nullptr;

// Receives what Qt hands the desktop's accessibility bridge, as the bus would.
class MirrorBridge final : public QAccessibleBridge {
  public:
    // Pure virtual in Qt's bridge, so it needs a body; the mirror follows one widget and has no
    // use for the object tree.
    void setRootObject(QAccessibleInterface*) override {}
    // The two line edits in the window send events as well, and their text must not reach the
    // mirror, hence the check on the class name. An event made for an interface without a QObject
    // has a null object, which is tested before inherits() is called on it.
    void notifyAccessibilityUpdate(QAccessibleEvent* event) override {
        if (AccessibleMirror::current && event->object() &&
            event->object()->inherits("ui::MemoEdit")) {
            AccessibleMirror::update(event);
        }
    }
};

} // namespace

// Stands outside the unnamed namespace because Q_IMPORT_PLUGIN builds the name of a global
// function from the class name and refers to it.
class MirrorBridgePlugin final : public QAccessibleBridgePlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "mirror_bridge.json")

  public:
    // The key is ignored, so whichever one Qt asks for yields the mirror bridge. The caller takes
    // over the new object.
    QAccessibleBridge* create(const QString&) override { return new MirrorBridge; }
};

// Registers the plugin through a static object, so Qt already knows it when main() creates the
// application.
Q_IMPORT_PLUGIN(MirrorBridgePlugin)

class MemoInputTest : public QObject {
    Q_OBJECT

  private:
    // Owns the three widgets below as their parent, so the raw pointers hold from init() until
    // cleanup() resets the window.
    std::unique_ptr<QWidget> window;
    ui::MemoEdit* memo = nullptr;
    QLineEdit* before = nullptr;
    QLineEdit* after = nullptr;

    // With both positions equal there is a bare caret and no selection. The anchor is the end that
    // stays when Shift extends the selection, so the order of the arguments matters.
    void placeCaret(TextPosition anchor, TextPosition caret) {
        memo->edit([&](memo::MemoEditor& editor) { editor.setSelection(anchor, caret); });
    }
    // As an input method asks it: through QWidget, where the query is public.
    QVariant query(Qt::InputMethodQuery what) const {
        // The call is virtual, so the cast changes just the access and the memo's own answer still
        // comes back.
        return static_cast<const QWidget*>(memo)->inputMethodQuery(what);
    }
    // The middle of the caret's rectangle lies well inside its line, so rounding at the edges
    // can't hit a neighbouring line. The point is in viewport coordinates and follows the current
    // scroll position.
    QPoint pointOf(TextPosition position) const { return memo->cursorRectOf(position).center(); }
    // Delivers the event straight to the viewport, where a scroll area receives its mouse input.
    // The buttons argument is the state after the event, so a release of the sole held button
    // passes Qt::NoButton.
    void sendMouse(QEvent::Type type, QPoint point, Qt::MouseButtons buttons,
                   Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, point, memo->viewport()->mapToGlobal(point), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(memo->viewport(), &event);
    }

  private slots:
    // Qt Test runs this before each test function and again before each data row, so every row
    // starts with a new window, the same text and an empty clipboard.
    void init() {
        window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(window.get());
        // Qt's default Tab order is the order in which the widgets are created, so the memo has to
        // be made between the two line edits for the focus test to hold.
        before = new QLineEdit(window.get());
        memo = new ui::MemoEdit(window.get());
        after = new QLineEdit(window.get());
        layout->addWidget(before);
        layout->addWidget(memo);
        layout->addWidget(after);
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::TypeWriter);
        // A size in pixels doesn't depend on the screen's resolution. Together with the fixed
        // window size it keeps the 200-line texts below taller than the viewport.
        font.setPixelSize(11);
        memo->setFont(font);
        window->resize(300, 200);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Keyboard focus needs an active window; without this wait focusWidget() and the
        // accessible focused state could be read too early.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        memo->setFocus(Qt::OtherFocusReason);
        // Leaves nothing to undo, which the context menu test relies on when it expects the undo
        // item greyed at the start.
        memo->setPlainText(kText);
        // The paste item is enabled by what the clipboard holds, so text left by an earlier test
        // would change the menu.
        QGuiApplication::clipboard()->clear();
    }
    // Runs after a failed test as well. QCOMPARE and QVERIFY return from the test function at
    // once, so anything a test switches on is put back here and not at its end.
    void cleanup() {
        window.reset();
        QAccessible::setActive(false);
        AccessibleMirror::current = nullptr;
    }

    // Each row gives a caret to start from, the keys, and the text, anchor and caret expected
    // after them. Equal anchor and caret mean that no selection is left.
    void keysMoveSelectAndEditAsInAnyMemo_data() {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<int>>("anchor");
        QTest::addColumn<QList<int>>("caret");
        // The text is "abc def", "ghi", "", "jkl".
        QTest::newRow("Home") << QList{0, 5} << "Home" << kText << QList{0, 0} << QList{0, 0};
        QTest::newRow("End") << QList{0, 1} << "End" << kText << QList{0, 7} << QList{0, 7};
        QTest::newRow("Down keeps the column")
            << QList{0, 2} << "Down" << kText << QList{1, 2} << QList{1, 2};
        QTest::newRow("Up from a shorter line")
            << QList{1, 3} << "Up" << kText << QList{0, 3} << QList{0, 3};
        QTest::newRow("Right over a line end")
            << QList{0, 7} << "Right" << kText << QList{1, 0} << QList{1, 0};
        QTest::newRow("Left over a line end")
            << QList{1, 0} << "Left" << kText << QList{0, 7} << QList{0, 7};
        QTest::newRow("Ctrl+Right")
            << QList{0, 0} << "Ctrl+Right" << kText << QList{0, 4} << QList{0, 4};
        QTest::newRow("Ctrl+Left")
            << QList{0, 6} << "Ctrl+Left" << kText << QList{0, 4} << QList{0, 4};
        QTest::newRow("Ctrl+End") << QList{0, 0} << "Ctrl+End" << kText << QList{3, 3}
                                  << QList{3, 3};
        QTest::newRow("Ctrl+Home")
            << QList{2, 0} << "Ctrl+Home" << kText << QList{0, 0} << QList{0, 0};
        QTest::newRow("Shift+Right twice")
            << QList{0, 0} << "Shift+Right, Shift+Right" << kText << QList{0, 0} << QList{0, 2};
        QTest::newRow("Shift+Down")
            << QList{0, 1} << "Shift+Down" << kText << QList{0, 1} << QList{1, 1};
        QTest::newRow("Shift+End")
            << QList{1, 1} << "Shift+End" << kText << QList{1, 1} << QList{1, 3};
        QTest::newRow("Ctrl+Shift+End")
            << QList{1, 0} << "Ctrl+Shift+End" << kText << QList{1, 0} << QList{3, 3};
        // Selecting backwards leaves the caret before the anchor: the anchor stays at column 7
        // while the caret goes to 4, the start of "def".
        QTest::newRow("Ctrl+Shift+Left")
            << QList{0, 7} << "Ctrl+Shift+Left" << kText << QList{0, 7} << QList{0, 4};
        QTest::newRow("Ctrl+A") << QList{1, 1} << "Ctrl+A" << kText << QList{0, 0} << QList{3, 3};
        QTest::newRow("Backspace at a line's start joins it to the line before")
            << QList{1, 0} << "Backspace"
            << "abc defghi\n\njkl" << QList{0, 7} << QList{0, 7};
        QTest::newRow("Delete at a line's end joins the next line")
            << QList{0, 7} << "Delete"
            << "abc defghi\n\njkl" << QList{0, 7} << QList{0, 7};
        // Shift+Down from column 1 selects "bc def", the line end and "g", so "a" and "hi" are
        // left and join into "ahi".
        QTest::newRow("Backspace of a selection") << QList{0, 1} << "Shift+Down, Backspace"
                                                  << "ahi\n\njkl" << QList{0, 1} << QList{0, 1};
        // Just "def" goes and the space before it stays, so the line becomes "abc " with the caret
        // at column 4.
        QTest::newRow("Ctrl+Backspace takes the word")
            << QList{0, 7} << "Ctrl+Backspace"
            << "abc \nghi\n\njkl" << QList{0, 4} << QList{0, 4};
        // Forwards the space after the word goes too: "abc " is removed and "def" starts the line.
        QTest::newRow("Ctrl+Delete takes the word")
            << QList{0, 0} << "Ctrl+Del"
            << "def\nghi\n\njkl" << QList{0, 0} << QList{0, 0};
        QTest::newRow("Enter splits the line")
            << QList{0, 3} << "Return"
            << "abc\n def\nghi\n\njkl" << QList{1, 0} << QList{1, 0};
        // Qt has two codes for this key: "Return" is the main one and "Enter" the keypad's, and
        // each has to split the line.
        QTest::newRow("keypad Enter too") << QList{3, 0} << "Enter"
                                          << "abc def\nghi\n\n\njkl" << QList{4, 0} << QList{4, 0};
        // Qt Test sends a letter without Shift as lower case, so "X, Y" types "xy". The first
        // letter replaces "ghi" and the second follows it.
        QTest::newRow("typing replaces the selection")
            << QList{1, 0} << "Shift+End, X, Y"
            << "abc def\nxy\n\njkl" << QList{1, 2} << QList{1, 2};
        // Both letters make one undo step, so a single Ctrl+Z gives back the starting text.
        QTest::newRow("Ctrl+Z takes typing back")
            << QList{2, 0} << "X, Y, Ctrl+Z" << kText << QList{2, 0} << QList{2, 0};
        QTest::newRow("Ctrl+Y does it again")
            << QList{2, 0} << "X, Ctrl+Z, Ctrl+Y"
            << "abc def\nghi\nx\njkl" << QList{2, 1} << QList{2, 1};
        QTest::newRow("Ctrl+Shift+Z does it again")
            << QList{2, 0} << "X, Ctrl+Z, Ctrl+Shift+Z"
            << "abc def\nghi\nx\njkl" << QList{2, 1} << QList{2, 1};
    }
    void keysMoveSelectAndEditAsInAnyMemo() {
        QFETCH(QList<int>, from);
        QFETCH(QString, keys);
        QFETCH(QString, text);
        QFETCH(QList<int>, anchor);
        QFETCH(QList<int>, caret);
        placeCaret(at(from), at(from));
        // The sequence's chords are sent one after the other. A QKeySequence holds at most four,
        // which limits how long a row's keys can be here.
        QTest::keySequence(memo, QKeySequence::fromString(keys));
        QCOMPARE(memo->toPlainText(), text);
        QCOMPARE(describe(memo->editor().anchor()), describe(at(anchor)));
        QCOMPARE(describe(memo->editor().caret()), describe(at(caret)));
    }

    // Each row must leave the view scrolled down, since the test also requires the bar to be above
    // 0. That is why the row that pages back goes down twice and up once.
    void caretStaysInViewAfterEveryKey_data() {
        QTest::addColumn<QString>("keys");
        QTest::newRow("Ctrl+End") << "Ctrl+End";
        QTest::newRow("Page Down") << "PgDown";
        QTest::newRow("Page Down, then back") << "PgDown, PgDown, PgUp";
        QTest::newRow("Enter at the bottom") << "Ctrl+End, Return, Return, Return";
        QTest::newRow("Up from the bottom") << "Ctrl+End, Up, Up";
    }
    void caretStaysInViewAfterEveryKey() {
        QFETCH(QString, keys);
        QString many;
        for (int k = 0; k < 200; ++k) {
            many += QStringLiteral("linha %1\n").arg(k);
        }
        memo->setPlainText(many);
        QTest::keySequence(memo, QKeySequence::fromString(keys));
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        // contains() asks for the whole caret rectangle, so a caret cut off by the viewport's edge
        // fails too.
        QVERIFY2(memo->viewport()->rect().contains(memo->cursorRectOf(memo->editor().caret())),
                 qPrintable(describe(memo->editor().caret())));
    }

    void scrollRangeFollowsAFontChange() {
        QString many;
        for (int k = 0; k < 200; ++k) {
            // Repeating the words makes lines of up to 30 characters, long enough to wrap anew
            // when the font doubles from 11 to 22 pixels.
            many += QStringLiteral("linha %1 ").arg(k).repeated(3) + u'\n';
        }
        memo->setPlainText(many);
        QScrollBar* bar = memo->verticalScrollBar();
        const int smallRange = bar->maximum();
        const std::uint64_t smallLines = memo->editor().layout().visualLineCount();

        QFont larger = memo->font();
        larger.setPixelSize(22);
        // No events are run between this call and the checks, so the new wrapping and range must
        // be in place without waiting for the event loop.
        memo->setFont(larger);
        // Fewer lines fit and long lines wrap anew: the range grows, and its end still
        // shows the last line.
        QVERIFY(memo->editor().layout().visualLineCount() > smallLines);
        QVERIFY(bar->maximum() > smallRange);
        bar->setValue(bar->maximum());
        const TextPosition last = memo->editor().text().end();
        QVERIFY(memo->viewport()->rect().contains(memo->cursorRectOf(last)));
        // Shows that the caret is measured with the new font and not with a line height kept from
        // before.
        QCOMPARE(memo->cursorRectOf(last).height(), QFontMetrics(larger).lineSpacing());
    }

    void focusLeavesWithTabAndEscapeIsNotTaken() {
        QTest::keyClick(memo, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), after);
        memo->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(memo, Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), before);
        QCOMPARE(memo->toPlainText(), kText);

        // The event is sent by hand because its accepted flag is wanted afterwards. Qt offers an
        // unaccepted key to the parent widgets, which is how a dialog gets to close on Escape.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(memo, &escape);
        QVERIFY(!escape.isAccepted());
    }

    void mouseDragSelectsAndScrollsPastTheViewport() {
        QString many;
        for (int k = 0; k < 200; ++k) {
            many += QStringLiteral("linha %1\n").arg(k);
        }
        memo->setPlainText(many);
        const QPoint start = pointOf({1, 2});
        sendMouse(QEvent::MouseButtonPress, start, Qt::LeftButton);
        sendMouse(QEvent::MouseMove, pointOf({3, 4}), Qt::LeftButton);
        QCOMPARE(describe(memo->editor().anchor()), describe({1, 2}));
        QCOMPARE(describe(memo->editor().caret()), describe({3, 4}));
        QCOMPARE(memo->selectedText(), QStringLiteral("nha 1\nlinha 2\nlinh"));

        // Held below the viewport, the selection goes on growing with the view scrolling.
        const QPoint below(start.x(), memo->viewport()->height() + 20);
        sendMouse(QEvent::MouseMove, below, Qt::LeftButton);
        const std::size_t reached = memo->editor().caret().line;
        // One move event was sent and no more follow, so going past two further lines takes
        // scrolling that runs by itself. QTRY_VERIFY keeps the event loop turning while it waits.
        QTRY_VERIFY(memo->editor().caret().line > reached + 2);
        QVERIFY(memo->verticalScrollBar()->value() > 0);
        sendMouse(QEvent::MouseButtonRelease, below, Qt::NoButton);
        const std::size_t released = memo->editor().caret().line;
        // Runs the event loop for a while after the release; scrolling that had not stopped would
        // move the caret on in this time.
        QTest::qWait(3 * QApplication::doubleClickInterval() / 4);
        QCOMPARE(memo->editor().caret().line, released);
        QCOMPARE(describe(memo->editor().anchor()), describe({1, 2}));

        // Shift extends the selection from its anchor.
        QTest::mouseClick(memo->viewport(), Qt::LeftButton, Qt::ShiftModifier, pointOf({1, 0}));
        QCOMPARE(memo->selectedText(), QStringLiteral("li"));
    }

    void wheelScrollsLinesANotch() {
        QString many;
        for (int k = 0; k < 200; ++k) {
            many += QStringLiteral("linha %1\n").arg(k);
        }
        memo->setPlainText(many);
        // An angle delta of -120 is one notch towards the user in Qt's units of an eighth of a
        // degree.
        QWheelEvent wheel(QPointF(10, 10), memo->viewport()->mapToGlobal(QPointF(10, 10)), {},
                          QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo->viewport(), &wheel);
        QCOMPARE(memo->verticalScrollBar()->value(), QApplication::wheelScrollLines());
        QCOMPARE(memo->positionAt(QPoint(2, 6)).line,
                 static_cast<std::size_t>(QApplication::wheelScrollLines()));
    }

    // What a program pasting the X11 selection gets: the last selection made, kept through
    // edits after it, until a new selection is made. Offscreen has no selection to hold it,
    // so what the memo offers is read from the memo.
    void selectionOfferedStaysUntilANewOne() {
        // The data stays the memo's and is just read. "(none)" keeps a missing offer apart from an
        // offer of empty text.
        const auto offered = [this] {
            const QMimeData* data = memo->offeredSelection();
            return data != nullptr ? data->text() : QStringLiteral("(none)");
        };
        placeCaret({0, 4}, {0, 7});
        // End drops the selection, and the edits after it change the line. The offer has to remain
        // "def" even though nothing is selected any more.
        QTest::keyClick(memo, Qt::Key_End);
        QTest::keyClicks(memo, QStringLiteral("xy"));
        QTest::keyClick(memo, Qt::Key_Backspace);
        QCOMPARE(offered(), QStringLiteral("def"));
        // Typed over, undone and done again, cut: the text offered stays.
        placeCaret({1, 0}, {1, 3});
        QTest::keyClicks(memo, QStringLiteral("Q"));
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(memo, Qt::Key_Y, Qt::ControlModifier);
        QCOMPARE(offered(), QStringLiteral("ghi"));
        // Selects the "Q" that redo put back, then cuts it and replaces the whole text. The
        // offered "Q" is then nowhere in the memo, so it can't be read from the text when asked
        // for.
        QTest::keyClick(memo, Qt::Key_Home);
        QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
        QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
        memo->setPlainText(QStringLiteral("outro"));
        QCOMPARE(offered(), QStringLiteral("Q"));
        // A new selection replaces it.
        QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(offered(), QStringLiteral("outro"));
    }

    void inputMethodComposesAtTheCaretAndCommitsAsTyping() {
        placeCaret({1, 3}, {1, 3});
        QInputMethodEvent composing(QStringLiteral("~"), {});
        QApplication::sendEvent(memo, &composing);
        QCOMPARE(memo->toPlainText(), kText); // a composition is no text yet
        // The memo reports the caret's line and not the whole text, and the cursor position counts
        // within that line: 3, where the offset in the text would be 11.
        QCOMPARE(query(Qt::ImSurroundingText).toString(), QStringLiteral("ghi"));
        QCOMPARE(query(Qt::ImCursorPosition).toInt(), 3);
        QVERIFY(query(Qt::ImEnabled).toBool());
        QVERIFY(Qt::InputMethodHints(query(Qt::ImHints).toInt()).testFlag(Qt::ImhMultiLine));
        const QRect caret = query(Qt::ImCursorRectangle).toRect();
        // The caret's rectangle is relative to the viewport, while an input method expects it
        // relative to the widget, so the viewport's position inside the memo is added.
        QCOMPARE(caret, memo->cursorRectOf({1, 3}).translated(memo->viewport()->pos()));

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("ã"));
        QApplication::sendEvent(memo, &commit);
        QInputMethodEvent more;
        more.setCommitString(QStringLiteral("o"));
        QApplication::sendEvent(memo, &more);
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc def\nghião\n\njkl"));
        QCOMPARE(describe(memo->editor().caret()), describe({1, 5}));

        // A correction replaces characters before the caret.
        QInputMethodEvent correction;
        // The start is relative to the caret: from column 5, -2 gives column 3, and a length of 1
        // replaces "ã" alone. The "o" after it stays, which makes "ghiço".
        correction.setCommitString(QStringLiteral("ç"), -2, 1);
        QApplication::sendEvent(memo, &correction);
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc def\nghiço\n\njkl"));

        // Typed text undoes together, whoever typed it.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        // Three commits came in, yet two undo steps must be enough, because "ã" and "o" count as
        // one run of typing.
        QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(memo->toPlainText(), kText);

        placeCaret({0, 4}, {0, 7});
        QCOMPARE(query(Qt::ImCurrentSelection).toString(), QStringLiteral("def"));
        QCOMPARE(query(Qt::ImAnchorPosition).toInt(), 4);
    }

    // The same Portuguese items as the Windows memo's, with their accelerators.
    void contextMenuActsOnTheSelection() {
        // The menu as shown: each item's text, "-" for a separator, "(off)" after a greyed one.
        const auto shown = [this] {
            // A menu is built for each look, so its items reflect the memo's state at that moment.
            // The caller owns it, and the pointer deletes it on return.
            std::unique_ptr<QMenu> menu(memo->createContextMenu());
            QStringList items;
            for (QAction* action : menu->actions()) {
                items << (action->isSeparator()
                              ? QStringLiteral("-")
                              : action->text().section(u'\t', 0, 0) +
                                    (action->isEnabled() ? QString() : QStringLiteral(" (off)")));
            }
            return items;
        };
        // Keeps the items that neither start with "-" nor end with ")", which drops the separators
        // and the greyed ones.
        const auto enabled = [&] { return shown().filter(QRegularExpression("^[^-].*[^)]$")); };
        const auto trigger = [this](const QString& text) {
            std::unique_ptr<QMenu> menu(memo->createContextMenu());
            for (QAction* action : menu->actions()) {
                if (action->text().section(u'\t', 0, 0) == text) {
                    action->trigger();
                }
            }
        };
        QCOMPARE(shown(), (QStringList{"&Desfazer (off)", "&Refazer (off)", "-", "Recor&tar (off)",
                                       "&Copiar (off)", "C&olar (off)", "&Excluir (off)", "-",
                                       "Selecionar &tudo"}));

        placeCaret({0, 4}, {0, 7});
        QCOMPARE(enabled(), (QStringList{"Recor&tar", "&Copiar", "&Excluir", "Selecionar &tudo"}));
        trigger(QStringLiteral("&Copiar"));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("def"));
        // Copying filled the clipboard, so paste is now enabled as well. Undo stays greyed,
        // because copying changes no text.
        QCOMPARE(enabled(),
                 (QStringList{"Recor&tar", "&Copiar", "C&olar", "&Excluir", "Selecionar &tudo"}));

        trigger(QStringLiteral("&Excluir"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc \nghi\n\njkl"));
        // Deleting used up the selection, so cut, copy and delete are greyed again, while there is
        // now a step to undo.
        QCOMPARE(enabled(), (QStringList{"&Desfazer", "C&olar", "Selecionar &tudo"}));
        trigger(QStringLiteral("C&olar"));
        trigger(QStringLiteral("C&olar"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc defdef\nghi\n\njkl"));
        // Each paste is a step of its own: this takes back the second "def" and leaves the first,
        // so undo and redo are both enabled.
        trigger(QStringLiteral("&Desfazer"));
        QCOMPARE(enabled(), (QStringList{"&Desfazer", "&Refazer", "C&olar", "Selecionar &tudo"}));
        trigger(QStringLiteral("&Refazer"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc defdef\nghi\n\njkl"));

        trigger(QStringLiteral("Selecionar &tudo"));
        trigger(QStringLiteral("Recor&tar"));
        QCOMPARE(memo->toPlainText(), QString());
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("abc defdef\nghi\n\njkl"));
        // With the text empty there is nothing to select, so even the select-all item is greyed.
        // The cut is a new change, so nothing is left to redo.
        QCOMPARE(enabled(), (QStringList{"&Desfazer", "C&olar"}));
    }

    void accessibilityIsToldEveryChangeAndCaret_data() {
        QTest::addColumn<QList<int>>("from");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("told"); // the first text event, as the mirror notes it
        QTest::newRow("typing") << QList{1, 1} << "X, Y"
                                << "insert 9 \"x\"";
        QTest::newRow("Backspace joining lines") << QList{1, 0} << "Backspace"
                                                 << "remove 7 \"\n\"";
        QTest::newRow("Delete joining lines") << QList{0, 7} << "Delete"
                                              << "remove 7 \"\n\"";
        QTest::newRow("Enter") << QList{3, 1} << "Return"
                               << "insert 14 \"\n\"";
        QTest::newRow("typing over a selection") << QList{0, 4} << "Shift+End, Z"
                                                 << "update 4";
        // Two lines down from column 2 is the empty line, where the caret stops at column 0,
        // offset 12. The cut takes offsets 2 to 11 in one event, line ends included.
        QTest::newRow("cut of lines") << QList{0, 2} << "Shift+Down, Shift+Down, Ctrl+X"
                                      << "remove 2 \"c def\nghi\n\"";
        QTest::newRow("typing undone") << QList{1, 1} << "X, Y, Ctrl+Z"
                                       << "insert 9 \"x\"";
        QTest::newRow("typing undone and done again") << QList{1, 1} << "X, Y, Ctrl+Z, Ctrl+Shift+Z"
                                                      << "insert 9 \"x\"";
        QTest::newRow("Backspace undone") << QList{1, 2} << "Backspace, Ctrl+Z, Ctrl+Y"
                                          << "remove 9 \"h\"";
        QTest::newRow("Delete undone") << QList{1, 0} << "Delete, Delete, Ctrl+Z, Ctrl+Y"
                                       << "remove 8 \"g\"";
        QTest::newRow("replaced selection undone")
            << QList{0, 0} << "Shift+Down, Shift+End, Q, Ctrl+Z, Ctrl+Y"
            << "update 0";
        // The caret is at the end of the text when redo runs, so the change has to be told at
        // offset 9, where it happens, and not where the caret was.
        QTest::newRow("undone, caret moved, done again")
            << QList{1, 1} << "X, Ctrl+Z, Ctrl+End, Ctrl+Y"
            << "insert 9 \"x\"";
    }
    void accessibilityIsToldEveryChangeAndCaret() {
        QFETCH(QList<int>, from);
        QFETCH(QString, keys);
        QFETCH(QString, told);
        placeCaret(at(from), at(from));
        AccessibleMirror mirror;
        // Events carry just the changes, so the mirror needs the starting text before the first
        // one arrives.
        mirror.text = memo->toPlainText();
        AccessibleMirror::current = &mirror;
        // Qt passes on no updates while accessibility is inactive. The mirror is set first so that
        // it is ready for whatever follows.
        QAccessible::setActive(true);

        // After each key the mirror is the text: told in place, never more than needed.
        for (const QString& key : keys.split(QStringLiteral(", "))) {
            // One key at a time, so that a wrong event is caught at the key that caused it and not
            // hidden by a later one. It also allows rows with more than the four chords a
            // QKeySequence can hold.
            QTest::keySequence(memo, QKeySequence::fromString(key));
            QCOMPARE(mirror.text, memo->toPlainText());
            QCOMPARE(mirror.wronglyRemoved, QStringList());
            const QAccessibleTextInterface* text =
                QAccessible::queryAccessibleInterface(memo)->textInterface();
            // The mirror's caret starts at -1, so it must have been told by the end of the first
            // key, even for Delete at {0, 7}, which leaves the caret at offset 7.
            QCOMPARE(mirror.caret, text->cursorPosition());
        }
        QVERIFY(!mirror.told.isEmpty());
        QCOMPARE(mirror.told.first(), told);
    }

    void accessibleTextReadsAndEditsByOffsets() {
        // Qt keeps the interface and hands out the same one for the widget, so the test does not
        // delete it.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(memo);
        QAccessibleTextInterface* text = read->textInterface();
        QAccessibleEditableTextInterface* edit = read->editableTextInterface();
        QVERIFY(text && edit);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().selectableText);
        QVERIFY(read->state().focusable);
        QVERIFY(read->state().focused);

        // Offset 8 is the start of "ghi", so "nova" becomes a line of its own and all that follows
        // moves by five.
        edit->insertText(8, QStringLiteral("nova\n"));
        QCOMPARE(memo->toPlainText(), QStringLiteral("abc def\nnova\nghi\n\njkl"));
        QCOMPARE(text->characterCount(), memo->toPlainText().size());
        int start = -1;
        int end = -1;
        QCOMPARE(text->textAtOffset(14, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("ghi\n"));
        // The end is exclusive and the line end belongs to its line: "ghi" takes 13 to 15, its
        // line end is 16, and so the range is 13 to 17.
        QCOMPARE(QList({start, end}), QList({13, 17}));
        QCOMPARE(text->textAtOffset(5, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral("def"));
        // The space between two words counts as a unit of its own, so what comes before "def" is "
        // " and not "abc".
        QCOMPARE(text->textBeforeOffset(5, QAccessible::WordBoundary, &start, &end),
                 QStringLiteral(" "));
        QCOMPARE(text->textAfterOffset(9, QAccessible::LineBoundary, &start, &end),
                 QStringLiteral("ghi\n"));
        QCOMPARE(text->textAtOffset(2, QAccessible::CharBoundary, &start, &end),
                 QStringLiteral("c"));
        QCOMPARE(text->text(4, 12), QStringLiteral("def\nnova"));

        // The order matters for the offsets: "nova" is replaced at 8 to 12 first, and deleting
        // "abc " then moves it to 4 to 8, the range selected below.
        edit->replaceText(8, 12, QStringLiteral("NOVA"));
        edit->deleteText(0, 4);
        QCOMPARE(memo->toPlainText(), QStringLiteral("def\nNOVA\nghi\n\njkl"));
        text->setSelection(0, 4, 8);
        QCOMPARE(memo->selectedText(), QStringLiteral("NOVA"));
        QCOMPARE(text->selectionCount(), 1);
        // Placing the caret drops the selection, so the count goes from 1 to 0.
        text->setCursorPosition(2);
        QCOMPARE(text->selectionCount(), 0);
        QCOMPARE(describe(memo->editor().caret()), describe({0, 2}));

        // A character's place on the screen and back.
        const QRect place = text->characterRect(5);
        QCOMPARE(text->offsetAtPoint(place.center()), 5);
    }
};

int main(int argc, char** argv) {
    // Qt takes the options it knows, such as -platform, out of argc and argv, so the test runner
    // gets what is left.
    QApplication application(argc, argv);
    MemoInputTest test;
    // The result is 0 when all tests pass, which makes it fit to be the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "memo_input_test.moc"
