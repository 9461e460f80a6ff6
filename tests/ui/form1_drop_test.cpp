// Files and text dropped on Form1, delivered through its window as the platform delivers a
// drag: enter, move and drop at one point, the widget under it found by Qt itself.
#include "Unit1.h"
#include "common/drop_note.h"
#include "fake_platform.h"
#include "memo_edit.h"
#include "window_fixtures.h"

#include <QApplication>
#include <QDir>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

using window_test::coreListing;
using window_test::fixture;

// Prompt text and silver together mean that no file has been listed; a listed name is black.
const QString kPrompt = QStringLiteral("selecione o arquivo");
const QColor kSilver(192, 192, 192);
// A point of the form's own, right of the buttons.
const QPoint kBesideTheButtons(400, 385);
const QColor kBlack(0, 0, 0);
const QString kNoteText =
    QString::fromUtf16(common::kOneFileAtATime.data(), qsizetype(common::kOneFileAtATime.size()));

// What a file manager offers for files: their URLs, and their URLs as text too.
std::unique_ptr<QMimeData> filesDrag(const QStringList& paths) {
    // The caller owns the data and must keep it until the drop has been delivered, because drag
    // events hold only a pointer to it. The text beside the URLs matters: a text box could insert
    // it, so drops on Edit1 and the memo also show that files are listed and not pasted.
    auto data = std::make_unique<QMimeData>();
    QList<QUrl> urls;
    QStringList text;
    for (const QString& path : paths) {
        urls.append(QUrl::fromLocalFile(path));
        text.append(urls.constLast().toString());
    }
    data->setUrls(urls);
    data->setText(text.join(u'\n'));
    return data;
}

// No URLs here, so even text that looks like a path is plain text to the window.
std::unique_ptr<QMimeData> textDrag(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    return data;
}

// What the source would learn from the drop. A drag refused while moving gives false and
// IgnoreAction.
struct DropResult {
    bool accepted;
    Qt::DropAction action;
};

} // namespace

// Each test builds its drag data, sends it through drop() and then reads Edit1, the memo and the
// messages, notes and dialogs FakePlatform kept. A file's listing is queued by the drop and not
// done within it, so drop() also runs the event queue unless told not to. Form and platform are
// new for every data row, so the recorded lists start empty.
class Form1DropTest : public QObject {
    Q_OBJECT

  private:
    // The form refers to the platform, so the platform is declared first and is destroyed last.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<ui::TForm1> form;

    QLineEdit* edit1() const { return form->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    ui::MemoEdit* memo() const {
        return form->findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    }
    // Turns a name from a data row into a widget. The form needs its own case because findChild
    // looks among children and not at the object itself; the scroll bar is reached through the
    // memo. An unknown name gives null.
    QWidget* control(const QString& name) const {
        if (name == QLatin1String("Form1")) {
            return form.get();
        }
        if (name == QLatin1String("scroll bar")) {
            return memo()->verticalScrollBar();
        }
        return form->findChild<QWidget*>(name);
    }
    QColor edit1Colour() const { return edit1()->palette().color(QPalette::Text); }

    // Drags `data` onto `target` at `at` (its own coordinates) and drops it there, offering
    // `actions`; then, unless `thenRun` is false, lets the window run what the drop left it to
    // do.
    DropResult drop(QWidget* target, QPoint at, const QMimeData& data,
                    Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                    bool thenRun = true) {
        // The events go to the native window and not to `target`, so a widget that wrongly takes
        // or ignores drops shows up. The handle exists because init() has shown the form.
        QWindow* window = form->windowHandle();
        // The form is the top-level widget, so its coordinates are also the window's. A point in a
        // nested widget, such as the memo's viewport, goes through screen coordinates to get
        // there.
        const QPointF point = form->mapFromGlobal(target->mapToGlobal(at));
        QDragEnterEvent enter(point.toPoint(), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &enter);
        QDragMoveEvent move(point.toPoint(), actions, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(window, &move);
        DropResult result{false, Qt::IgnoreAction};
        // A drop follows only a move that was accepted. Otherwise the drag leaves, so that the
        // widget under it can forget the drag, and the result stays as refused.
        if (move.isAccepted()) {
            QDropEvent dropped(point, actions, &data, Qt::NoButton, {});
            // A new drop event starts with an action proposed from those offered. The one the
            // window settled on during the move is carried over, as a real drag would do.
            dropped.setDropAction(move.dropAction());
            QCoreApplication::sendEvent(window, &dropped);
            result = {dropped.isAccepted(), dropped.dropAction()};
        } else {
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(window, &leave);
        }
        // This is where a dropped file gets listed. With `thenRun` false the caller can look at
        // the window between the drop and the listing.
        if (thenRun) {
            QCoreApplication::processEvents();
        }
        return result;
    }
    QPoint middleOf(QWidget* widget) const { return widget->rect().center(); }

  private slots:
    void init() {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<ui::TForm1>(*platform);
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() {
        // The form goes first, while the platform it refers to still exists.
        form.reset();
        platform.reset();
    }

    void oneFileDroppedAnywhereIsListed_data() {
        QTest::addColumn<QString>("onto");
        // QPoint() is (0, 0), which isNull() reports as null, so a row cannot ask for the exact
        // top left corner.
        QTest::addColumn<QPoint>("at"); // in `onto`; none for its middle
        QTest::newRow("Edit1") << "Edit1" << QPoint();
        QTest::newRow("mmLinhas") << "mmLinhas" << QPoint();
        QTest::newRow("the memo's scroll bar") << "scroll bar" << QPoint();
        QTest::newRow("a button") << "Button2" << QPoint();
        QTest::newRow("the form beside the buttons") << "Form1" << kBesideTheButtons;
    }
    void oneFileDroppedAnywhereIsListed() {
        QFETCH(QString, onto);
        QFETCH(QPoint, at);
        // Text from before, so that a listing added to the memo instead of replacing it would fail
        // the comparison.
        memo()->setPlainText(QStringLiteral("texto anterior"));
        QWidget* target = control(onto);
        QVERIFY(target);

        const auto data = filesDrag({fixture("three.ret")});
        const DropResult result = drop(target, at.isNull() ? middleOf(target) : at, *data);

        QVERIFY(result.accepted);
        // Copied, never moved: the source must keep its file.
        QCOMPARE(result.action, Qt::CopyAction);
        QCOMPARE(edit1()->text(), fixture("three.ret"));
        QCOMPARE(edit1Colour(), kBlack);
        QCOMPARE(memo()->toPlainText().toUtf8(),
                 coreListing(fixture("three.ret")).replace("\r\n", "\n"));
        QCOMPARE(platform->errorTexts(), QStringList());
        QCOMPARE(platform->notes.size(), 0);
        // A click on Edit1 opens the file dialog; a drop on it must not.
        QCOMPARE(platform->dialogsShown.size(), 0);
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A source that offers its file only as a link: still only read, so listed.
    void fileOfferedOnlyAsALinkIsListed() {
        const auto data = filesDrag({fixture("three.ret")});
        // With copying not on offer, the window has to fall back to the link action, and it
        // reports that same action to the source.
        const DropResult result = drop(form.get(), kBesideTheButtons, *data, Qt::LinkAction);

        QVERIFY(result.accepted);
        QCOMPARE(result.action, Qt::LinkAction);
        QCOMPARE(edit1()->text(), fixture("three.ret"));
        QCOMPARE(memo()->toPlainText().toUtf8(),
                 coreListing(fixture("three.ret")).replace("\r\n", "\n"));
        QCOMPARE(platform->errorTexts(), QStringList());
    }

    // The source waits for the drop to end: the listing, and any message box, come after it.
    void dropEndsBeforeTheFileIsListed() {
        memo()->setPlainText(QStringLiteral("texto anterior"));
        // This file gives both rows and an error, so either one coming too early would be noticed.
        const auto data = filesDrag({fixture("bad_amount.ret")});
        const DropResult result = drop(form.get(), kBesideTheButtons, *data,
                                       Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, false);

        QVERIFY(result.accepted);
        QCOMPARE(edit1()->text(), kPrompt);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("texto anterior"));
        QCOMPARE(platform->errorTexts(), QStringList());

        // Runs the queued listing: the name, the rows and the single error appear only now.
        QCoreApplication::processEvents();
        QCOMPARE(edit1()->text(), fixture("bad_amount.ret"));
        QCOMPARE(memo()->toPlainText().toUtf8(),
                 coreListing(fixture("bad_amount.ret")).replace("\r\n", "\n"));
        QCOMPARE(platform->errorTexts().size(), 1);
    }

    void droppedFileThatFailsIsShownByTheErrorDisplay_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        // The row depends on no file of this name being in the temporary folder.
        QTest::newRow("file that does not exist")
            << QDir::temp().filePath("retorno-drop-test-nothing-here.ret")
            << QStringLiteral("File not found.");
        // The quoted amount is ten characters, a comma and two more: twelve without the comma, the
        // width of the amount field in columns 255-266. The X makes it no number.
        QTest::newRow("amount not a number keeps the rows so far")
            << fixture("bad_amount.ret")
            << QStringLiteral("'00000X0024,74' is not a valid floating point value.");
        QTest::newRow("a folder") << QStringLiteral(RETORNO_TEST_DATA)
                                  << QStringLiteral("File access denied.");
    }
    void droppedFileThatFailsIsShownByTheErrorDisplay() {
        QFETCH(QString, file);
        QFETCH(QString, message);
        memo()->setPlainText(QStringLiteral("texto anterior"));

        const auto data = filesDrag({file});
        // The drop is accepted even for a missing file or a folder: whether the file can be read
        // is found out later, by the listing.
        QVERIFY(drop(memo(), middleOf(memo()), *data).accepted);

        QCOMPARE(edit1()->text(), file);
        QCOMPARE(edit1Colour(), kBlack);
        // coreListing meets the same failure, so it gives just the rows that come before it. The
        // earlier text must be gone in each case.
        QCOMPARE(memo()->toPlainText().toUtf8(), coreListing(file).replace("\r\n", "\n"));
        QCOMPARE(platform->errorTexts(), QStringList{message});
        QCOMPARE(platform->messages.constFirst().caption, QCoreApplication::applicationName());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    void severalFilesListTheFirstAndSaySo_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("errors");
        QTest::newRow("two return files")
            << QStringList{fixture("three.ret"), fixture("road.ret")} << QStringList();
        // The second file is good but is not tried in place of the first.
        QTest::newRow("the first fails")
            << QStringList{QDir::temp().filePath("retorno-drop-test-nothing-here.ret"),
                           fixture("three.ret")}
            << QStringList{QStringLiteral("File not found.")};
    }
    void severalFilesListTheFirstAndSaySo() {
        QFETCH(QStringList, files);
        QFETCH(QStringList, errors);

        const auto data = filesDrag(files);
        QVERIFY(drop(edit1(), middleOf(edit1()), *data).accepted);

        QCOMPARE(edit1()->text(), files.constFirst());
        QCOMPARE(memo()->toPlainText().toUtf8(),
                 coreListing(files.constFirst()).replace("\r\n", "\n"));
        QCOMPARE(platform->errorTexts(), errors);
        // One note for the drop, whether or not the first file could be listed.
        QCOMPARE(platform->notes.size(), 1);
        QCOMPARE(platform->notes.constFirst().caption, QCoreApplication::applicationName());
        QCOMPARE(platform->notes.constFirst().text, kNoteText);
    }

    void droppedTextIsInsertedWhereItFalls() {
        memo()->setPlainText(QStringLiteral("abc\ndef\n"));
        const QRect afterB = memo()->cursorRectOf({0, 2});
        const auto data = textDrag(QStringLiteral("XY"));

        const DropResult result =
            drop(memo()->viewport(), QPoint(afterB.left() + 1, afterB.center().y()), *data);

        QVERIFY(result.accepted);
        QCOMPARE(memo()->toPlainText(), QStringLiteral("abXYc\ndef\n"));
        // One undo takes out the whole insertion, so the drop must have entered the text as a
        // single step.
        memo()->undo();
        QCOMPARE(memo()->toPlainText(), QStringLiteral("abc\ndef\n"));
        QCOMPARE(edit1()->text(), kPrompt);
        QCOMPARE(edit1Colour(), kSilver);
        QCOMPARE(platform->messages.size() + platform->notes.size(), 0);
    }

    void droppedTextGoesIntoEdit1AsBefore() {
        const auto data = textDrag(QStringLiteral("/tmp/digitado.ret"));
        // Removes the prompt, which would otherwise be mixed with the dropped text.
        edit1()->clear();

        QVERIFY(drop(edit1(), middleOf(edit1()), *data).accepted);

        QCOMPARE(edit1()->text(), QStringLiteral("/tmp/digitado.ret"));
        // Still silver, and the memo is empty: a path that arrives as text is typed into the box
        // and not listed.
        QCOMPARE(edit1Colour(), kSilver);
        QCOMPARE(memo()->toPlainText(), QString());
        QCOMPARE(platform->dialogsShown.size(), 0);
    }

    void dragsThatBringNoLocalFileAreRefused_data() {
        QTest::addColumn<QString>("url");
        // The action flags travel as an int and are cast back for the drop. Copy (1) and move (2)
        // together are 3.
        QTest::addColumn<int>("actions");
        QTest::newRow("a web address")
            << "https://example.com/02-CB030100.RET" << int(Qt::CopyAction | Qt::MoveAction);
        // The file is local, but its source offers nothing except a move, after which it might
        // delete the file. The window only reads files, so it must refuse.
        QTest::newRow("a file its source would only move")
            << QUrl::fromLocalFile(fixture("three.ret")).toString() << int(Qt::MoveAction);
    }
    void dragsThatBringNoLocalFileAreRefused() {
        QFETCH(QString, url);
        QFETCH(int, actions);
        QMimeData data;
        data.setUrls({QUrl(url)});

        // Off the text boxes, which take any URL as text, as text boxes do.
        for (QWidget* target : {control("Button2"), control("scroll bar")}) {
            const DropResult result =
                drop(target, middleOf(target), data, Qt::DropActions(Qt::DropAction(actions)));
            QVERIFY2(!result.accepted, qPrintable(target->objectName()));
        }
        // The form's own surface is tried apart from the loop, since the point must miss its child
        // widgets.
        QVERIFY(!drop(form.get(), kBesideTheButtons, data, Qt::DropActions(Qt::DropAction(actions)))
                     .accepted);
        QCOMPARE(edit1()->text(), kPrompt);
        QCOMPARE(memo()->toPlainText(), QString());
        QCOMPARE(platform->messages.size() + platform->notes.size(), 0);
    }

    // A drop is no choice in the dialog: the dialog opens on its own last name.
    void dropLeavesTheDialogsNameAlone() {
        const auto data = filesDrag({fixture("three.ret")});
        drop(form.get(), kBesideTheButtons, *data);
        platform->willCancel();
        QTest::mouseClick(edit1(), Qt::LeftButton, {}, QPoint(5, 9));

        QCOMPARE(platform->dialogsShown.size(), 1);
        // The dialog was recorded before its answer was applied, so this is its opening name: the
        // preset and not the dropped file.
        QCOMPARE(platform->dialogsShown.constFirst().fileName,
                 QStringLiteral("D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET"));
        // Cancelling the dialog leaves the dropped file's name in place.
        QCOMPARE(edit1()->text(), fixture("three.ret"));
    }
};

int main(int argc, char** argv) {
    // The locale variables come before QApplication, which on Unix reads the locale from the
    // environment when it is built; set later, they would not reach it.
    qputenv("LC_NUMERIC", "pt_BR.UTF-8");
    qputenv("LOCPATH", RETORNO_TEST_LOCPATH);
    QApplication application(argc, argv);
    Form1DropTest test;
    // qExec returns 0 when all tests pass, so its result serves as the exit code.
    return QTest::qExec(&test, argc, argv);
}

#include "form1_drop_test.moc"
