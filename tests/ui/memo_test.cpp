// The memo mmLinhas as a user edits a listing in it: the behaviours a faster memo could
// break. The real Form1, offscreen, lists files chosen through a stand-in desktop; the memo
// is driven with the mouse and keyboard and read back, saved, copied and read as the
// accessibility bus reads it.
#include "Unit1.h"
#include "fake_platform.h"
#include "memo_edit.h"
#include "return_lines.h"
#include "window_fixtures.h"
#include "qt_windows1252.h"

#include "common/separators.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <string>

namespace {

using window_test::contentsOf;
using window_test::coreListing;
using window_test::fixture;

// The listed lines as characters, without their line ends.
QStringList listedLines(const QString& path) {
    // The core's listing is Windows-1252 bytes, decoded here so that it can be compared with the
    // memo's QStrings. An empty listing splits into one empty part, which the removal below drops,
    // giving an empty list.
    const QByteArray bytes = coreListing(path);
    QStringList lines = ui::fromWindows1252(bytes.toStdString()).split(QStringLiteral("\r\n"));
    lines.removeLast(); // the empty rest after the last line end
    return lines;
}

// The memo text of these lines: each ended by a newline.
QString asShown(const QStringList& lines) {
    // Joining puts newlines only between lines, so the last one is added by hand: "a" and "b" give
    // "a\nb\n". No lines give an empty string, not a lone newline.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// A return file of `records` detail records (amounts 0,01 upwards) with its header and
// trailer, CR LF after every line.
QByteArray returnFileOf(int records) {
    std::string text = testing_support::headerLine() + "\r\n";
    for (int k = 1; k <= records; ++k) {
        // The number is padded to four digits behind seven zeros and the amount to twelve digits
        // in cents: record 37 gets 00000000037 and 000000000037, that is 0,37. `records` must stay
        // at or below 9999, because 4 - number.size() is unsigned and would wrap round for a fifth
        // digit.
        const std::string number = std::to_string(k);
        const std::string amount = std::string(12 - number.size(), '0') + number;
        text +=
            testing_support::detailLine("0000000" + std::string(4 - number.size(), '0') + number,
                                        "150117", amount, "160117") +
            "\r\n";
    }
    text += testing_support::trailerLine() + "\r\n";
    return QByteArray::fromStdString(text);
}

} // namespace

class MemoTest : public QObject {
    Q_OBJECT

  private:
    // Declared before the form, which is constructed with a reference to it: members are destroyed
    // in reverse order, so the platform outlives the form even without cleanup().
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<ui::TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;

    ui::MemoEdit* memo() const {
        return form->findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    }
    QString inFolder(const char* name) const { return folder->filePath(QLatin1String(name)); }

    // The answer to the file choice is queued before the click that asks for it. Focus then moves
    // from Edit1 to the memo and pending events are run, so callers can read or drive the memo at
    // once.
    void list(const QString& path) {
        platform->willChoose(path);
        QTest::mouseClick(form->findChild<QLineEdit*>(QStringLiteral("Edit1")), Qt::LeftButton, {},
                          QPoint(5, 9));
        memo()->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
    }
    // Saves through the window's own button and returns the bytes read back from disk, so tests
    // compare the file itself and not the memo's text.
    QByteArray save() {
        const QString path = inFolder("salvo.txt");
        platform->willChoose(path);
        QTest::mouseClick(form->findChild<QPushButton*>(QStringLiteral("Button2")), Qt::LeftButton);
        return contentsOf(path);
    }
    // The middle of the first visual line of line `number`, where the viewport is clicked.
    QPoint middleOfLine(std::size_t number) const {
        const QRect caret = memo()->cursorRectOf({number, 0});
        return QPoint(memo()->viewport()->width() / 3, caret.center().y());
    }
    // Anchor and caret are set to the same position, which also drops any earlier selection.
    void placeCaret(memo::TextPosition position) {
        memo()->edit([&](memo::MemoEditor& editor) { editor.setSelection(position, position); });
    }
    std::size_t lineCount() const { return memo()->editor().text().lineCount(); }
    // Finds the line under a viewport point and returns its text. fromUtf16 copies the characters,
    // so the result does not depend on the view into the memo's text.
    QString lineAt(QPoint point) const {
        const std::u16string_view line =
            memo()->editor().text().line(memo()->positionAt(point).line);
        return QString::fromUtf16(line.data(), static_cast<qsizetype>(line.size()));
    }
    // The marker text makes a copy that never happened fail differently from a copy of an empty
    // text.
    QString copied() const {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        return data ? data->text() : QStringLiteral("<nothing copied>");
    }

  private slots:
    // Runs before each data row. The window has to be active for the memo to take keyboard focus,
    // and the clipboard is cleared so that text copied by an earlier row cannot satisfy a later
    // one.
    void init() {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<ui::TForm1>(*platform);
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
        QGuiApplication::clipboard()->clear();
    }
    // The form goes first because it was given a reference to the platform.
    void cleanup() {
        form.reset();
        platform.reset();
        folder.reset();
    }

    void tripleClickSelectsOneRow_data() {
        QTest::addColumn<int>("line");
        QTest::newRow("column header line") << 0;
        QTest::newRow("row in the middle") << 2;
        QTest::newRow("total line") << 4;
    }
    void tripleClickSelectsOneRow() {
        QFETCH(int, line);
        list(fixture("three.ret"));
        const QPoint at = middleOfLine(static_cast<std::size_t>(line));
        QWidget* viewport = memo()->viewport();
        // A double click followed at once by a click at the same point makes up the triple click.
        QTest::mouseDClick(viewport, Qt::LeftButton, {}, at);
        QTest::mouseClick(viewport, Qt::LeftButton, {}, at);

        // The row with its line end, as a triple click selects a line of any memo.
        const QString row = listedLines(fixture("three.ret")).at(line);
        QCOMPARE(memo()->selectedText(), row + u'\n');
        QTest::keyClick(memo(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(copied(), row + u'\n');
    }

    void scrollRangeCoversEveryRowAfterAResize_data() {
        QTest::addColumn<QSize>("memoSize");
        QTest::addColumn<QSize>("windowSize");
        QTest::newRow("as designed") << QSize(633, 329) << QSize(650, 406);
        QTest::newRow("window made larger") << QSize(633, 329) << QSize(1000, 800);
        QTest::newRow("memo narrowed until rows wrap") << QSize(200, 329) << QSize(650, 406);
        QTest::newRow("memo widened and made short") << QSize(900, 60) << QSize(650, 406);
    }
    void scrollRangeCoversEveryRowAfterAResize() {
        QFETCH(QSize, memoSize);
        QFETCH(QSize, windowSize);
        const QString path = inFolder("retorno.ret");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(returnFileOf(400));
        file.close();
        list(path);
        const QStringList lines = listedLines(path);
        QCOMPARE(lines.size(), 402); // the column header line, a row per record, the total
        QCOMPARE(memo()->toPlainText(), asShown(lines));

        form->resize(windowSize);
        memo()->resize(memoSize);
        // Pending resize and layout work is run before the bar's maximum is read, so that the
        // scroll goes to the end of the new range.
        QCoreApplication::processEvents();
        QScrollBar* bar = memo()->verticalScrollBar();
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();

        // Scrolled to the end, the total line is shown above the empty line after it, below
        // every row.
        const QPoint bottomLeft(2, memo()->viewport()->height() - 2);
        QCOMPARE(memo()->positionAt(bottomLeft).line, lineCount() - 1);
        const memo::TextPosition total{lineCount() - 2, 0};
        QCOMPARE(lineAt(memo()->cursorRectOf(total).center()), lines.last());
        QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRectOf(total)));
        QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRectOf({lineCount() - 1, 0})));
        // The first line must have left the top, otherwise the checks above could pass on a memo
        // that never scrolled.
        QVERIFY(memo()->positionAt(QPoint(2, 2)).line > 0);
        bar->setValue(bar->minimum());
        QCoreApplication::processEvents();
        QCOMPARE(lineAt(QPoint(2, 2)), lines.first());
    }

    void copyGivesExactlyTheListedText_data() {
        QTest::addColumn<QString>("returnFile");
        QTest::addColumn<int>("first"); // the first line selected
        QTest::addColumn<int>("end");   // the line after the last selected; -1 for all
        QTest::newRow("whole listing") << fixture("three.ret") << 0 << -1;
        QTest::newRow("every byte value in the rows") << fixture("all_bytes.ret") << 0 << -1;
        QTest::newRow("listing stopped by a bad amount") << fixture("bad_amount.ret") << 0 << -1;
        QTest::newRow("all but the column header line") << fixture("three.ret") << 1 << -1;
        QTest::newRow("one row") << fixture("three.ret") << 2 << 3;
    }
    void copyGivesExactlyTheListedText() {
        QFETCH(QString, returnFile);
        QFETCH(int, first);
        QFETCH(int, end);
        list(returnFile);
        const QStringList lines = listedLines(returnFile);
        if (first == 0 && end == -1) {
            QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
        } else {
            placeCaret({static_cast<std::size_t>(first), 0});
            for (int k = first; k < end; ++k) {
                QTest::keyClick(memo(), Qt::Key_Down, Qt::ShiftModifier);
            }
            if (end == -1) {
                QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier);
            }
        }
        QTest::keyClick(memo(), Qt::Key_C, Qt::ControlModifier);

        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        QVERIFY(data);
        // Plain text must be the sole format offered, so that a program pasting it has no rich
        // version to prefer.
        QCOMPARE(data->formats(), QStringList{QStringLiteral("text/plain")});
        QCOMPARE(data->text(), asShown(lines.mid(first, end == -1 ? -1 : end - first)));
    }

    // Sends the characters decoded from every byte value through the clipboard and back into an
    // emptied memo; one changed on the way would show in the saved bytes.
    void pasteOfACopyGivesTheSameSavedBytes() {
        list(fixture("all_bytes.ret"));
        QTest::keyClick(memo(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(memo(), Qt::Key_C, Qt::ControlModifier);
        memo()->clear();
        QTest::keyClick(memo(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(save(), coreListing(fixture("all_bytes.ret")));
    }

    void undoTakesBackATypedLineButNeverTheListing() {
        list(fixture("three.ret"));
        const QString listed = memo()->toPlainText();
        placeCaret({2, 0});
        QTest::keyClicks(memo(), QStringLiteral("nota"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QStringList typed = listedLines(fixture("three.ret"));
        typed.insert(2, QStringLiteral("nota"));
        QCOMPARE(memo()->toPlainText(), asShown(typed));

        // How many undo steps the typing makes is left open. The limit of ten ends the loop if
        // undo never runs out, and the check after it then fails instead of the test hanging.
        for (int k = 0; k < 10 && memo()->editor().canUndo(); ++k) {
            QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier);
        }
        QVERIFY(!memo()->editor().canUndo());
        QCOMPARE(memo()->toPlainText(), listed);
        QCOMPARE(save(), coreListing(fixture("three.ret")));

        for (int k = 0; k < 10 && memo()->editor().canRedo(); ++k) {
            QTest::keyClick(memo(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        }
        QCOMPARE(memo()->toPlainText(), asShown(typed));
    }

    void longTypedLineWrapsAndIsSavedAsOneLine() {
        list(fixture("three.ret"));
        // The caret goes to the empty line after the last line end, so the typed text becomes a
        // line of its own.
        QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
        // Thirty times 17 characters, less the trailing space, makes one line of 509 characters.
        const QString line = QStringLiteral("observacao longa ").repeated(30).trimmed();
        QTest::keyClicks(memo(), line);
        QCoreApplication::processEvents();

        const memo::MemoText& text = memo()->editor().text();
        const std::size_t last = text.lineCount() - 1;
        QCOMPARE(QString::fromUtf16(text.line(last).data(), line.size()), line);
        // The comparison above reads just as many characters as were typed, so the size is what
        // reveals extra ones.
        QCOMPARE(text.line(last).size(), static_cast<std::size_t>(line.size()));
        const memo::MemoLayout& layout = memo()->editor().layout();
        QVERIFY2(layout.visualLineOf(text.end()) > layout.visualLineOf({last, 0}),
                 "a line wider than the memo wraps");
        // The caret at the end of the typed line stays in view.
        QVERIFY(memo()->viewport()->rect().contains(memo()->cursorRectOf(text.end())));
        // Wrapping must add no line ends to the file. The typed line has no newline in the memo,
        // yet it is saved with CR LF after it.
        QCOMPARE(save(), coreListing(fixture("three.ret")) + line.toLatin1() + "\r\n");
    }

    void memoIsReadAsAnEditableTextThroughAccessibility() {
        list(fixture("all_bytes.ret"));
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(memo());
        QVERIFY(read);
        QCOMPARE(read->role(), QAccessible::EditableText);
        QVERIFY(read->state().editable);
        QVERIFY(read->state().multiLine);
        QCOMPARE(read->text(QAccessible::Name), QString());
        QVERIFY(read->editableTextInterface());
        QAccessibleTextInterface* text = read->textInterface();
        QVERIFY(text);
        const QString shown = asShown(listedLines(fixture("all_bytes.ret")));
        // Both counts are in UTF-16 units with each line end as one newline, so offsets used by a
        // screen reader match the shown text.
        QCOMPARE(text->characterCount(), shown.size());
        QCOMPARE(text->text(0, text->characterCount()), shown);
    }
};

int main(int argc, char** argv) {
    // Listings are read under the Brazilian separators the return files are written for.
    qputenv("LC_NUMERIC", "pt_BR.UTF-8");
    // On Unix, Qt sets the process locale from the environment while the application object is
    // constructed, so LC_NUMERIC must be set before this; QTEST_MAIN would leave no place for
    // that.
    QApplication application(argc, argv);
    MemoTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "memo_test.moc"
