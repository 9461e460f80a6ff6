// Files named on the command line, listed by Form1 once it shows as a drop of them is listed;
// and Qt's own options, which name no file.
#include "Unit1.h"
#include "command_line.h"
#include "common/drop_note.h"
#include "fake_platform.h"
#include "memo_edit.h"
#include "window_fixtures.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

using window_test::coreListing;
using window_test::fixture;

// What Edit1 shows until a file is named. The tests compare against it to prove that nothing has
// been listed yet.
const QString kPrompt = QStringLiteral("selecione o arquivo");
const QColor kBlack(0, 0, 0);
const QColor kSilver(192, 192, 192);
// The length is passed along with the data, so the conversion does not look for a terminating
// zero.
const QString kNoteText =
    QString::fromUtf16(common::kOneFileAtATime.data(), qsizetype(common::kOneFileAtATime.size()));
const QString kNameWithSpaceAndCedilla = QStringLiteral("pasta com espaço/ação 01.ret");

// The arguments QApplication was started with and those it left: set by main.
QStringList startArguments;
// Two options, each with a value. The values carry no dash, so any that QApplication left in the
// list would look like a file's name.
const char* const kQtOptions[] = {"-qwindowtitle", "Retorno", "-style", "fusion"};
const char kNamedAfterQtOptions[] = "depois-das-opções.ret";

} // namespace

// The folder is filled and made current once, while each data row gets a new platform and form. A
// row hands its arguments to listAtStart, lets the event queue run, and then compares Edit1, the
// memo and what FakePlatform recorded.
class Form1CommandLineTest : public QObject {
    Q_OBJECT

  private:
    QTemporaryDir folder;
    QString previousFolder;
    // Declared before the form, which is built on a reference to it: members are destroyed in
    // reverse order, so the platform outlives the form.
    std::unique_ptr<FakePlatform> platform;
    std::unique_ptr<ui::TForm1> form;

    QLineEdit* edit1() const { return form->findChild<QLineEdit*>(QStringLiteral("Edit1")); }
    ui::MemoEdit* memo() const {
        return form->findChild<ui::MemoEdit*>(QStringLiteral("mmLinhas"));
    }
    QString inFolder(const QString& name) const { return folder.filePath(name); }

  private slots:
    void initTestCase() {
        QVERIFY(folder.isValid());
        // QFile::copy makes no folders, so this one must exist before the first copy below.
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("pasta com espaço")));
        QVERIFY(QFile::copy(fixture("three.ret"), inFolder(kNameWithSpaceAndCedilla)));
        QVERIFY(QFile::copy(fixture("road.ret"), inFolder(QStringLiteral("road.ret"))));
        // Relative names are resolved against the working folder.
        previousFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(folder.path()));
    }
    // Leaves the temporary folder before QTemporaryDir removes it.
    void cleanupTestCase() { QDir::setCurrent(previousFolder); }
    void init() {
        platform = std::make_unique<FakePlatform>();
        form = std::make_unique<ui::TForm1>(*platform);
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    }
    void cleanup() {
        form.reset();
        platform.reset();
    }

    // The file named after the options does not exist in the folder: a name is made absolute
    // without looking for the file. The program's own name, first in startArguments, is left out
    // of the result.
    void qtOptionsNameNoFile() {
        QCOMPARE(
            ui::commandLineFiles(startArguments),
            QStringList{QDir::current().absoluteFilePath(QString::fromUtf8(kNamedAfterQtOptions))});
    }

    void namedFilesAreListedAsADropOfThem_data() {
        QTest::addColumn<QStringList>("arguments"); // after the program's name
        QTest::addColumn<QString>("listed");        // absolute; none for the prompt left alone
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<bool>("note");
        const QString cedilla = inFolder(kNameWithSpaceAndCedilla);
        const QString missing = inFolder(QStringLiteral("não existe.ret"));
        QTest::newRow("a path with a space and a cedilla")
            << QStringList{cedilla} << cedilla << QStringList() << false;
        // The expected name has no `..` left in it, so this row checks that the path is cleaned as
        // well as made absolute.
        QTest::newRow("a relative name")
            << QStringList{QStringLiteral("pasta com espaço/../road.ret")}
            << inFolder(QStringLiteral("road.ret")) << QStringList() << false;
        QTest::newRow("a missing file") << QStringList{QStringLiteral("não existe.ret")} << missing
                                        << QStringList{QStringLiteral("File not found.")} << false;
        QTest::newRow("two files") << QStringList{QStringLiteral("road.ret"), cedilla}
                                   << inFolder(QStringLiteral("road.ret")) << QStringList() << true;
        // The second file exists but is not listed in place of the missing one, and both the error
        // and the note appear.
        QTest::newRow("two files, the first missing")
            << QStringList{missing, cedilla} << missing
            << QStringList{QStringLiteral("File not found.")} << true;
        QTest::newRow("no file") << QStringList() << QString() << QStringList() << false;
        // An empty name resolved against the working folder would give the folder itself, so it
        // has to be dropped before that.
        QTest::newRow("an empty argument")
            << QStringList{QString()} << QString() << QStringList() << false;
    }
    void namedFilesAreListedAsADropOfThem() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, listed);
        QFETCH(QStringList, errors);
        QFETCH(bool, note);

        form->listAtStart(ui::commandLineFiles(QStringList{QStringLiteral("retorno")} + arguments));
        // The window shows before anything is listed.
        QCOMPARE(edit1()->text(), kPrompt);
        // listAtStart only leaves the work in the event queue. Without this call the checks below
        // would still find the prompt.
        QCoreApplication::processEvents();

        if (listed.isEmpty()) {
            QCOMPARE(edit1()->text(), kPrompt);
            QCOMPARE(edit1()->palette().color(QPalette::Text), kSilver);
            QCOMPARE(memo()->toPlainText(), QString());
        } else {
            QCOMPARE(edit1()->text(), listed);
            QCOMPARE(edit1()->palette().color(QPalette::Text), kBlack);
            // The core listing ends its lines with CR LF, while toPlainText gives LF alone.
            QCOMPARE(memo()->toPlainText().toUtf8(), coreListing(listed).replace("\r\n", "\n"));
        }
        QCOMPARE(platform->errorTexts(), errors);
        QCOMPARE(platform->notes.size(), note ? 1 : 0);
        if (note) {
            QCOMPARE(platform->notes.constFirst().caption, QCoreApplication::applicationName());
            QCOMPARE(platform->notes.constFirst().text, kNoteText);
        }
        // No override cursor may be left, or the pointer would keep its busy shape after the
        // listing, failed or not.
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }

    // A name from the command line is no choice in the dialog: it opens on its own last name.
    void namedFileLeavesTheDialogsNameAlone() {
        form->listAtStart(
            ui::commandLineFiles({QStringLiteral("retorno"), QStringLiteral("road.ret")}));
        QCoreApplication::processEvents();
        platform->willCancel();
        QTest::mouseClick(edit1(), Qt::LeftButton, {}, QPoint(5, 9));

        // FakePlatform copies the dialog before it answers, so this is the name the dialog opened
        // with.
        QCOMPARE(platform->dialogsShown.size(), 1);
        QCOMPARE(platform->dialogsShown.constFirst().fileName,
                 QStringLiteral("D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET"));
        QCOMPARE(edit1()->text(), inFolder(QStringLiteral("road.ret")));
    }
};

int main(int argc, char** argv) {
    // Both variables must be set before QApplication is built, since on Unix it takes up the
    // environment's locale as it starts.
    qputenv("LC_NUMERIC", "pt_BR.UTF-8");
    qputenv("LOCPATH", RETORNO_TEST_LOCPATH);
    // QApplication is started as the program is, with Qt's options before a file's name; the
    // test's own options go to QTest alone.
    std::vector<char*> started{argv[0]};
    for (const char* option : kQtOptions) {
        started.push_back(const_cast<char*>(option));
    }
    started.push_back(const_cast<char*>(kNamedAfterQtOptions));
    started.push_back(nullptr);
    // The closing null is not counted: the program's name, four option words and one file give 6.
    int startedCount = static_cast<int>(started.size()) - 1;
    // QApplication keeps a reference to the count and the pointer to the array, so both are locals
    // of main declared ahead of it and outlive it.
    QApplication application(startedCount, started.data());
    startArguments = QCoreApplication::arguments();
    Form1CommandLineTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "form1_command_line_test.moc"
