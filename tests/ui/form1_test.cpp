// Form1 driven as the user drives it: clicks in Edit1 answered by preset dialog choices, the
// memo read back, the buttons pressed, and the saved files read back byte for byte.
#include "Unit1.h"
#include "common/separators.h"
#include "failing_allocation.h"
#include "fake_platform.h"
#include "memo_edit.h"
#include "return_lines.h"
#include "window_fixtures.h"

#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/text_listing.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace {

using window_test::contentsOf;
using window_test::coreListing;
using window_test::fixture;

// The box really contains this text; it is no placeholder, since edit1()->text() returns it.
// Button1 therefore hands it to the desktop when no file has been chosen.
const QString kPrompt = QStringLiteral("selecione o arquivo");
const QColor kSilver(192, 192, 192);
const QColor kBlack(0, 0, 0);

// A failing QVERIFY or QCOMPARE returns from this helper alone: the failure is recorded, but the
// calling test goes on. The bytes reach the disk when file is destroyed at the end, so callers can
// read the path straight after the call.
void writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The memo's text for these lines: each one ended by a newline, as a listing leaves it.
QString shownLines(const QStringList& lines) {
    // An empty list must give an empty text, not a lone newline: {"a", "b"} becomes "a\nb\n",
    // while {} stands for a memo with nothing in it.
    return lines.isEmpty() ? QString() : lines.join(u'\n') + u'\n';
}

// Limits the size of files this process writes, for as long as it lives, so that a write
// fails as on a full disk; also for a test run as root.
class FileSizeLimit {
  public:
    // SIGXFSZ is ignored before the limit is lowered, because its default action kills the
    // process; ignored, the oversized write returns an error that the form can report. Just the
    // soft limit is lowered: the hard one stays as found, so an ordinary user can raise the soft
    // limit again.
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    // Undone in the reverse order of the constructor: the limit goes back up while the signal is
    // still ignored, so no write can meet the low limit with the default action in force.
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    // A copy would put the saved limit and handler back a second time, perhaps in the middle of
    // another object's life.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = nullptr;
};

// What is done to the form before Button1 is pressed; a column of that test's data, so that one
// test body serves the four states.
enum class Before { Nothing, Listing, FailedListing, TypedName };

} // namespace

// Qt Test calls init and cleanup around each test function and around each row of its data, so no
// test sees text, messages or files left by another. The platform stands in for the dialogs and
// the desktop: a test presets its answer, acts on the form's controls, then reads what the
// platform recorded.
class Form1Test : public QObject {
    Q_OBJECT

  private:
    // The form is built on a reference to this object, so the platform is made before the form and
    // released after it.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<ui::TForm1> form;
    std::unique_ptr<QTemporaryDir> folder;

    // Controls are found by object name at each call, so no pointer is kept from one form to the
    // next. findChild gives null for an unknown name; the names here must match those the form
    // sets.
    QLineEdit* edit1() const { return form->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    ui::MemoEdit* memo() const {
        return form->findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    }
    QPushButton* button(const char* name) const {
        return form->findChild<QPushButton*>(QLatin1String(name));
    }
    QColor edit1Colour() const { return edit1()->palette().color(QPalette::Text); }
    QString inFolder(const char* name) const { return folder->filePath(QLatin1String(name)); }

    // The point is relative to the box: 9 is the middle of its 19 pixels of height. Press and
    // release are both handled before this returns, the dialog and the listing included, so
    // callers can check results at once.
    void clickEdit1(QPoint at = QPoint(5, 9)) {
        QTest::mouseClick(edit1(), Qt::LeftButton, {}, at);
    }
    // The answer has to be preset before the click, since the dialog is asked for and answered
    // while the click is being handled.
    void list(const QString& path) {
        platform->willChoose(path);
        clickEdit1();
    }
    // Returns what is on the disk afterwards, not what the form meant to write. Tests that expect
    // a cancelled or failed save press Button2 themselves and look at the messages and the folder.
    QByteArray save(const QString& path) {
        platform->willChoose(path);
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
        return contentsOf(path);
    }

  private slots:
    // The window must be active before a test starts: QApplication::focusWidget() is null without
    // an active window, and the keyboard tests send their keys to it.
    void init() {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<ui::TForm1>(*platform);
        folder = std::make_unique<QTemporaryDir>();
        QVERIFY(folder->isValid());
        form->show();
        QApplication::setActiveWindow(form.get());
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The form goes first, while the platform it was given still exists.
    void cleanup() {
        form.reset();
        platform.reset();
        folder.reset();
    }

    void startsWithTheGreyPromptAndAnEmptyMemo() {
        QCOMPARE(form->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(edit1()->text(), kPrompt);
        QCOMPARE(edit1Colour(), kSilver);
        QCOMPARE(memo()->toPlainText(), QString());
        // The casts give both pointers one type, which a braced list in a range for needs.
        for (QWidget* text : {static_cast<QWidget*>(memo()), static_cast<QWidget*>(edit1())}) {
            // Rows line up under the column header line only when every character is as
            // wide as any other.
            const QFontMetrics metrics(text->font());
            QCOMPARE(metrics.horizontalAdvance(u'i'), metrics.horizontalAdvance(u'W'));
            QCOMPARE(metrics.horizontalAdvance(u'|'), metrics.horizontalAdvance(u'0'));
            QCOMPARE(QFontInfo(text->font()).pixelSize(), 11);
        }
    }

    // Run on the offscreen platform's 800x600 screen, where the window does not fit at its
    // designed place, and by the CTest entry window_place_large_screen on a 1280x1024 one,
    // where it does.
    void windowIsAtItsDesignedPlaceOrMovedJustEnoughToFitTheScreen() {
        // The available area leaves out panels and the like, and the frame takes in the title bar
        // and borders, so the window must fit with its decoration.
        const QRect area = form->screen()->availableGeometry();
        const QRect frame = form->frameGeometry();
        QVERIFY2(area.contains(frame), qPrintable(QStringLiteral("window %1,%2 %3x%4 in %5x%6")
                                                      .arg(frame.x())
                                                      .arg(frame.y())
                                                      .arg(frame.width())
                                                      .arg(frame.height())
                                                      .arg(area.width())
                                                      .arg(area.height())));
        // Top left corner of the frame, in screen coordinates.
        const QPoint designed(451, 274);
        // Where the window goes past an edge at its designed place, it now touches that edge.
        const int fitsX = area.x() + area.width() - frame.width();
        // Position at which the far edge of the frame touches that of the area. It is worked out
        // from x and width because QRect::right() is one less than their sum. With an area
        // starting at 0 and a frame 660 wide, 800 gives 140, below 451, so the window must be at
        // 140; 1280 gives 620 and it stays at 451.
        const int fitsY = area.y() + area.height() - frame.height();
        QCOMPARE(frame.x(), designed.x() <= fitsX ? designed.x() : fitsX);
        QCOMPARE(frame.y(), designed.y() <= fitsY ? designed.y() : fitsY);
    }

    void controlsKeepTheirPlacesOnResize_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("place");
        QTest::newRow("Edit1") << "Edit1" << QRect(8, 8, 633, 19);
        QTest::newRow("mmLinhas") << "mmLinhas" << QRect(8, 40, 633, 329);
        QTest::newRow("Button2") << "Button2" << QRect(9, 373, 56, 25);
        QTest::newRow("Button1") << "Button1" << QRect(73, 373, 176, 25);
    }
    void controlsKeepTheirPlacesOnResize() {
        QFETCH(QString, name);
        QFETCH(QRect, place);
        auto* control = form->findChild<QWidget*>(name);
        QVERIFY(control);
        QCOMPARE(control->geometry(), place);
        // One size larger than the design and one too small to show it all: mmLinhas reaches x 641
        // and y 369, well past 300x200. Neither may stretch, shrink or move a control.
        for (const QSize size : {QSize(900, 700), QSize(300, 200)}) {
            form->resize(size);
            QCOMPARE(control->geometry(), place);
        }
    }

    void tabVisitsTheControlsInDesignedOrder() {
        edit1()->setFocus(Qt::TabFocusReason);
        QStringList visited{QApplication::focusWidget()->objectName()};
        // Four Tabs for four controls, so the last one must wrap round to Edit1.
        for (int k = 0; k < 4; ++k) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        // The parentheses keep the macro from taking the commas in the braces as separators
        // between its own arguments.
        QCOMPARE(visited, (QStringList{"Edit1", "mmLinhas", "Button2", "Button1", "Edit1"}));
        // Tab leaves the memo rather than going into it, and reaching Edit1 opens nothing.
        QCOMPARE(memo()->toPlainText(), QString());
        QCOMPARE(platform->dialogsShown.size(), 0);
    }

    void clickInEdit1ListsTheChosenFile_data() {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("message");
        const QString header =
            QStringLiteral("  n numero  |    dt pg   |     valor     |  credito");
        // The amounts are 12,37 and its double and triple, so the total is 12,37 + 24,74 + 37,11 =
        // 74,22. A record skipped or counted twice would change it.
        QTest::newRow("three records")
            << fixture("three.ret")
            << QStringList{header, "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                           "00000015838 | 03/03/2019 | 0000000024,74 | 04/03/2019",
                           "00000023757 | 04/04/2020 | 0000000037,11 | 05/04/2020", "Total: 74,22"}
            << QString();
        // The record with the bad amount is itself among the rows, so it has to be shown before
        // its amount is converted. No total line follows, since the listing stopped there.
        QTest::newRow("amount not a number keeps the rows so far")
            << fixture("bad_amount.ret")
            << QStringList{header, "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                           "00000015838 | 03/03/2019 | 00000X0024,74 | 04/03/2019"}
            << QStringLiteral("'00000X0024,74' is not a valid floating point value.");
        // A file damaged by a crash: the memo keeps its NULs (@ below), the message shows
        // every one of them.
        QTest::newRow("NULs in the amount are all shown")
            << fixture("nul_in_amount.ret")
            << QStringList{header, "00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018",
                           QStringLiteral("00000015838 | 03/03/2019 | 00@@@@@@@@,@@ | @@/@@/20@@")
                               .replace(u'@', QChar::Null)}
            << QStringLiteral("'00@@@@@@@@,@@' is not a valid floating point value.")
                   .replace(u'@', QChar(0x2400));
        // No lines at all are expected, not even the header: opening the file fails before
        // anything is listed. The message differs from that of a missing folder below.
        QTest::newRow("file that does not exist")
            << QDir::temp().filePath("retorno-ui-test-nothing-here.ret") << QStringList()
            << QStringLiteral("File not found.");
        QTest::newRow("folder that does not exist")
            << QStringLiteral("/retorno-ui-test-no-folder/02-CB030100.RET") << QStringList()
            << QStringLiteral("Invalid filename.");
    }
    void clickInEdit1ListsTheChosenFile() {
        QFETCH(QString, chosen);
        QFETCH(QStringList, lines);
        QFETCH(QString, message);
        // Old text that must be gone afterwards, also in the rows where the file cannot be opened
        // and the memo ends up empty.
        memo()->setPlainText(QStringLiteral("texto anterior"));

        list(chosen);

        // The box takes the chosen name and turns black even when the listing fails.
        QCOMPARE(edit1()->text(), chosen);
        QCOMPARE(edit1Colour(), kBlack);
        QCOMPARE(memo()->toPlainText(), shownLines(lines));
        QStringList shown;
        for (const ShownMessage& m : platform->messages) {
            QCOMPARE(m.caption, QCoreApplication::applicationName());
            shown << m.text;
        }
        QCOMPARE(shown, message.isEmpty() ? QStringList() : QStringList{message});
        // A wait cursor set during the listing must have been taken off again, on the failing
        // paths too.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // Memory running out while a file is listed is a failure as any other. Each large
    // allocation made while listing fails in turn: each time the error display shows it, the
    // window goes on and the memo keeps the rows listed so far.
    void runningOutOfMemoryWhileListingIsShownAndKeepsTheRowsSoFar() {
        std::string bytes = testing_support::headerLine() + "\r\n";
        const std::string row =
            testing_support::detailLine("00000007919", "020218", "000000001237", "030218");
        // Enough rows for the listing to need blocks of 256 KiB or more; the check of nth after
        // the loop fails if it makes none.
        for (int k = 0; k < 20'000; ++k) {
            bytes += row + "\r\n";
        }
        bytes += testing_support::trailerLine() + "\r\n";
        const QString file = inFolder("grande.ret");
        writeFile(file, QByteArray::fromStdString(bytes));
        // The core listing ends its lines with CR LF and the memo's text with LF alone, so they
        // are brought to one form before comparing.
        const QString whole = QString::fromLatin1(coreListing(file)).replace("\r\n", "\n");
        bool rowsKept = false;
        int nth = 1;
        // Round nth makes the nth large allocation fail. Were there three of them, rounds 1 to 3
        // would each fail at a later point and round 4 would run undisturbed, which ends the loop.
        // The bound of 100 stops a listing that fails for ever.
        for (;; ++nth) {
            QVERIFY2(nth <= 100, "the listing did not end");
            platform->messages.clear();
            // Armed once the file has been chosen, not before the click, so that the count starts
            // with the listing. nth is captured by value, as the hook runs later.
            platform->onChosen = [nth] { testing_support::failLargeAllocation(256 << 10, nth); };
            list(file);
            // Disarmed before the checks, whose own large strings could otherwise be the
            // allocation that fails. Whether one failed can still be asked afterwards.
            testing_support::disarmFailingAllocation();
            if (!testing_support::allocationFailed()) {
                break;
            }
            QCOMPARE(platform->messages.size(), 1);
            QCOMPARE(platform->messages[0].text, QStringLiteral("Out of memory."));
            const QString shown = memo()->toPlainText();
            // The rows kept must be an exact beginning of the full listing, with none lost,
            // repeated or garbled; nth in the message tells which round broke this.
            QVERIFY2(whole.startsWith(shown), qPrintable(QString::number(nth)));
            QVERIFY(!shown.contains(QStringLiteral("Total:")));
            // The header line accounts for one newline, so more than one means that a record was
            // kept as well. Without such a round the test would prove nothing about keeping rows.
            rowsKept = rowsKept || shown.count(u'\n') > 1;
        }
        QVERIFY2(nth > 1, "no large allocation was made while listing");
        QVERIFY2(rowsKept, "no failure came after the first rows");
        QVERIFY(platform->messages.isEmpty());
        // The round without a failure comes after all the failed ones on the same form, so this
        // also shows that they left nothing behind that spoils a later listing.
        QCOMPARE(memo()->toPlainText(), whole);
    }

    void dialogStartsFromThePresetThenFromTheLastName() {
        list(fixture("three.ret"));
        platform->willCancel();
        clickEdit1();

        QCOMPARE(platform->dialogsShown.size(), 2);
        const ui::FileDialog& first = platform->dialogsShown[0];
        QCOMPARE(first.kind, ui::FileDialog::Kind::Open);
        QCOMPARE(first.filterName, QStringLiteral("Arquivo de Retorno"));
        QCOMPARE(first.filterPattern, QStringLiteral("*.ret"));
        QCOMPARE(first.defaultExt, QStringLiteral("ret"));
        QCOMPARE(first.fileName,
                 QStringLiteral("D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET"));
        // The second dialog opens on the name chosen in the first, no longer on the preset one.
        QCOMPARE(platform->dialogsShown[1].fileName, fixture("three.ret"));
    }

    void cancellingTheDialogChangesNothing() {
        // Cancelled twice: here on an untouched form, where prompt and colour must stay, and below
        // after a listing with the box's text changed, where those must stay instead.
        platform->willCancel();
        clickEdit1();
        QCOMPARE(edit1()->text(), kPrompt);
        QCOMPARE(edit1Colour(), kSilver);

        list(fixture("three.ret"));
        const QString listed = memo()->toPlainText();
        edit1()->setText(QStringLiteral("digitado"));
        platform->willCancel();
        // Near the right end of the box, far from the text, to show that a click there opens the
        // dialog too.
        clickEdit1(QPoint(edit1()->width() - 5, 9));

        QCOMPARE(platform->dialogsShown.size(), 3);
        QCOMPARE(edit1()->text(), QStringLiteral("digitado"));
        QCOMPARE(edit1Colour(), kBlack); // black for good, whatever the text becomes
        QCOMPARE(memo()->toPlainText(), listed);
        QCOMPARE(platform->messages.size(), 0);
    }

    void onlyMouseClicksInEdit1OpenTheDialog() {
        // Tab from the last control wraps to Edit1, so the box gets the focus without the mouse.
        button("Button1")->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(button("Button1"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), edit1());
        // The text checked below is the typed path alone: reaching the box by Tab selects the
        // prompt, and the first key replaces it.
        QTest::keyClicks(edit1(), QStringLiteral("/tmp/a.ret"));
        QTest::keyClick(edit1(), Qt::Key_Return);
        QCOMPARE(platform->dialogsShown.size(), 0);
        QCOMPARE(edit1()->text(), QStringLiteral("/tmp/a.ret"));

        // A click meant only to move the caret in the box that has the focus.
        platform->willCancel();
        clickEdit1(QPoint(20, 9));
        QCOMPARE(platform->dialogsShown.size(), 1);

        // The button going down in the box and up outside it is no click.
        QTest::mousePress(edit1(), Qt::LeftButton, {}, QPoint(20, 9));
        // Sent to the box itself but 20 pixels below its lower edge, as happens when the mouse is
        // dragged out with the button held.
        QTest::mouseRelease(edit1(), Qt::LeftButton, {}, QPoint(20, edit1()->height() + 20));
        QCOMPARE(platform->dialogsShown.size(), 1);
        QCOMPARE(edit1()->text(), QStringLiteral("/tmp/a.ret"));
        QCOMPARE(memo()->toPlainText(), QString());
    }

    void saveWritesTheMemoAsShown_data() {
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QByteArray>("bytes");
        // Each line is written with CR LF after it, the last one included: "abc" gains an end and
        // "a\nb\n" does not get a second one. A memo with no text gives a file of no bytes, not
        // one empty line.
        QTest::newRow("empty memo") << QString() << QByteArray();
        QTest::newRow("line without an end") << "abc" << QByteArray("abc\r\n");
        QTest::newRow("lines with a final end") << "a\nb\n" << QByteArray("a\r\nb\r\n");
        QTest::newRow("empty lines kept") << "a\n\n\nb" << QByteArray("a\r\n\r\n\r\nb\r\n");
        QTest::newRow("only a line end") << "\n" << QByteArray("\r\n");
        // U+2028 is a line separator, so what looks like two lines in the memo is saved as two.
        QTest::newRow("line break inside a line")
            << QString::fromUtf16(u"a\u2028b") << QByteArray("a\r\nb\r\n");
        // Saved as Windows-1252: the euro sign becomes 80, the c with cedilla E7, and the snowman,
        // which the code page lacks, a question mark. The no-break space must stay A0 and not turn
        // into a plain space.
        QTest::newRow("characters beyond the code page")
            << QString::fromUtf16(u"\u20ac \u00e7 \u2603 \u00a0")
            << QByteArray("\x80 \xe7 ? \xa0\r\n");
    }
    void saveWritesTheMemoAsShown() {
        QFETCH(QString, shown);
        QFETCH(QByteArray, bytes);
        memo()->setPlainText(shown);
        QCOMPARE(save(inFolder("saida.txt")), bytes);
        QCOMPARE(platform->messages.size(), 0);
    }

    void savedListingIsTheCoreListingByteForByte_data() {
        QTest::addColumn<QString>("returnFile");
        QTest::newRow("whole listing") << fixture("three.ret");
        QTest::newRow("listing stopped by a bad amount") << fixture("bad_amount.ret");
        QTest::newRow("every byte value in the rows") << fixture("all_bytes.ret");
    }
    void savedListingIsTheCoreListingByteForByte() {
        QFETCH(QString, returnFile);
        list(returnFile);
        const QByteArray expected = coreListing(returnFile);
        // Two empty results would compare equal, so the expected side is first shown to hold
        // something.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(save(inFolder("listagem.txt")), expected);
    }

    void savedListingEndsWithTheTotalLine() {
        list(fixture("three.ret"));
        // Compared with literal text, since the byte-for-byte test takes its expected side from
        // the core and would not notice a mistake made there. On failure the last 80 bytes of the
        // file are printed.
        QVERIFY2(save(inFolder("listagem.txt"))
                     .endsWith("\r\n00000023757 | 04/04/2020 | "
                               "0000000037,11 | 05/04/2020\r\n"
                               "Total: 74,22\r\n"),
                 contentsOf(inFolder("listagem.txt")).right(80).constData());
    }

    void textTypedIntoTheMemoIsSaved() {
        list(fixture("three.ret"));
        memo()->setFocus(Qt::MouseFocusReason);
        // Ctrl+End puts the caret after the listing's final newline, so "nota" starts a line of
        // its own. No Return follows "fim"; saving adds its line end.
        QTest::keyClick(memo(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(memo(), QStringLiteral("nota"));
        QTest::keyClick(memo(), Qt::Key_Return);
        QTest::keyClicks(memo(), QStringLiteral("fim"));
        QCOMPARE(save(inFolder("editado.txt")),
                 coreListing(fixture("three.ret")) + "nota\r\nfim\r\n");
    }

    void saveReplacesAnExistingFileWithoutAQuestion() {
        const QString target = inFolder("saida.txt");
        // Far longer than the 6 bytes saved over it, so any of the old content left behind the new
        // would show.
        writeFile(target, QByteArray(5000, 'x'));
        memo()->setPlainText(QStringLiteral("novo"));
        QCOMPARE(save(target), QByteArray("novo\r\n"));
        // Saved again over its own result: the content is replaced, not appended.
        QCOMPARE(save(target), QByteArray("novo\r\n"));

        // Nothing but the target remains, so no temporary or backup file either.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList{"saida.txt"});
        QCOMPARE(platform->dialogsShown.size(), 2);
        const ui::FileDialog& first = platform->dialogsShown[0];
        QCOMPARE(first.kind, ui::FileDialog::Kind::Save);
        QCOMPARE(first.filterName, QStringLiteral("Arquivo Text"));
        QCOMPARE(first.filterPattern, QStringLiteral("*.txt"));
        QCOMPARE(first.defaultExt, QStringLiteral("txt"));
        // No name is offered the first time; the second dialog offers the one chosen before.
        QCOMPARE(first.fileName, QString());
        QCOMPARE(platform->dialogsShown[1].fileName, target);
    }

    void cancellingTheSaveDialogWritesNothing() {
        memo()->setPlainText(QStringLiteral("texto"));
        platform->willCancel();
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
        QCOMPARE(platform->dialogsShown.size(), 1);
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
        QCOMPARE(platform->messages.size(), 0);
    }

    void saveThatCannotCreateTheFileShowsWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder missing") << "falta/saida.txt"
                                        << "No such file or directory";
        QTest::newRow("name of a folder") << "pasta"
                                          << "Is a directory";
    }
    void saveThatCannotCreateTheFileShowsWhy() {
        QFETCH(QString, name);
        QFETCH(QString, reason);
        // Each row has a new temporary folder, so the name is free. The first row's target lies in
        // a folder that is never made, the second's is this folder itself.
        QVERIFY(QDir(folder->path()).mkdir(QStringLiteral("pasta")));
        const QString target = folder->filePath(name);
        memo()->setPlainText(QStringLiteral("linha"));
        platform->willChoose(target);
        QTest::mouseClick(button("Button2"), Qt::LeftButton);

        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text,
                 QStringLiteral("Cannot create file \"%1\". %2.").arg(target, reason));
        QCOMPARE(memo()->toPlainText(), QStringLiteral("linha"));
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files), QStringList());
    }

    void failedWriteLeavesTheOldFileWhole() {
        const QString target = inFolder("saida.txt");
        const QByteArray old("listagem anterior\r\nTotal: 1,00\r\n");
        writeFile(target, old);
        QString big;
        // Each line is 53 characters and a two-byte end, 55 bytes in the file; 20000 of them make
        // 1,100,000 bytes, far past the limit of 65,536 set below, so the write breaks off part
        // way.
        for (int k = 0; k < 20000; ++k) {
            big += QStringLiteral("00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018\n");
        }
        memo()->setPlainText(big);
        {
            // The block ends before the checks, so the limit covers the save alone and not what
            // the test run itself writes afterwards.
            const FileSizeLimit limit(64 * 1024);
            platform->willChoose(target);
            QTest::mouseClick(button("Button2"), Qt::LeftButton);
        }
        QCOMPARE(platform->messages.size(), 1);
        QCOMPARE(platform->messages[0].text, QStringLiteral("Stream write error."));
        QCOMPARE(contentsOf(target), old);
        // Hidden files are listed too, so that a half-written temporary file with a leading dot
        // would be found.
        QCOMPARE(QDir(folder->path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"saida.txt"});
    }

    void button1HandsTheBoxTextToTheDesktop_data() {
        QTest::addColumn<Before>("before");
        QTest::addColumn<QString>("handed");
        QTest::newRow("prompt still there") << Before::Nothing << kPrompt;
        QTest::newRow("file just listed") << Before::Listing << fixture("three.ret");
        // The name stays in the box although its listing failed, and it is handed over all the
        // same.
        QTest::newRow("file whose listing failed")
            << Before::FailedListing << QStringLiteral("/retorno-ui-test-no-folder/x.ret");
        QTest::newRow("path typed after a listing")
            << Before::TypedName << QStringLiteral("/tmp/outro arquivo.ret");
    }
    void button1HandsTheBoxTextToTheDesktop() {
        QFETCH(Before, before);
        QFETCH(QString, handed);
        if (before == Before::Listing || before == Before::TypedName) {
            list(fixture("three.ret"));
        } else if (before == Before::FailedListing) {
            list(handed);
        }
        if (before == Before::TypedName) {
            edit1()->setFocus(Qt::TabFocusReason);
            // Selecting everything makes the typed path replace the listed name rather than join
            // it. The path has a space in it, which must arrive unquoted and unescaped.
            edit1()->selectAll();
            QTest::keyClicks(edit1(), handed);
        }
        // A failed listing has already shown its message, so the count is compared with this one
        // and not with zero.
        const qsizetype messagesBefore = platform->messages.size();

        QTest::mouseClick(button("Button1"), Qt::LeftButton);

        QCOMPARE(platform->filesOpened, QStringList{handed});
        QCOMPARE(platform->messages.size(), messagesBefore);
    }
};

int main(int argc, char** argv) {
    // Listings are checked under the Brazilian separators the return files are written for,
    // from the locale the build made.
    qputenv("LC_NUMERIC", "pt_BR.UTF-8");
    // Both variables must be set before QApplication is built, because on Unix it sets the process
    // locale from the environment. LOCPATH tells the C library where to look for the compiled
    // locale.
    qputenv("LOCPATH", RETORNO_TEST_LOCPATH);
    QApplication application(argc, argv);
    // Declared after the application and so destroyed before it, as the widgets it may still hold
    // need. qExec returns the number of failed tests, which makes the exit code nonzero on
    // failure.
    Form1Test test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_test.moc"
