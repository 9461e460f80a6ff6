// The real file dialogs as the window sets them up: preset name, default extension, a name
// that does not exist yet. Run offscreen, answered by typing into the dialog's name box.
#include "file_dialog.h"
#include "qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class FileDialogTest : public QObject {
    Q_OBJECT

  private:
    // Shows `dialog` for real; once it is up, notes its name box, types `typed` there (when
    // not empty) and confirms.
    static bool answer(ui::FileDialog& dialog, const QString& typed, QString& nameBox) {
        QWidget owner;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!box) {
                return;
            }
            poll.stop();
            auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nameBox = edit ? edit->text() : QStringLiteral("<no name box>");
            if (!typed.isEmpty() && edit) {
                edit->clear();
                QTest::keyClicks(edit, typed);
            }
            QMetaObject::invokeMethod(box, "accept");
        });
        poll.start(10);
        return ui::QtPlatform().execute(dialog, owner);
    }

  private slots:
    void initTestCase() {
        // Where a dialog's own folder does not exist it opens in the current one.
        QVERIFY(folder.isValid());
        QVERIFY(QDir::setCurrent(folder.path()));
    }

    void typedNameGetsTheDefaultExtension_data() {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("save dialog, name without extension") << true << "relatorio"
                                                             << ""
                                                             << "relatorio.txt";
        QTest::newRow("save dialog, name with extension") << true << "relatorio.csv"
                                                          << ""
                                                          << "relatorio.csv";
        QTest::newRow("return-file dialog, preset taken as it stands") << false << ""
                                                                       << "02-CB030100.RET"
                                                                       << "02-CB030100.RET";
        QTest::newRow("return-file dialog, name of no file yet") << false << "novo"
                                                                 << "02-CB030100.RET"
                                                                 << "novo.ret";
    }
    void typedNameGetsTheDefaultExtension() {
        QFETCH(bool, saving);
        QFETCH(QString, typed);
        QFETCH(QString, nameBox);
        QFETCH(QString, chosen);
        ui::FileDialog dialog = saving ? ui::sdFileDialog() : ui::arFileDialog();
        QString shownName;
        QVERIFY(answer(dialog, typed, shownName));
        QCOMPARE(shownName, nameBox);
        QCOMPARE(dialog.fileName, folder.filePath(chosen));
        QVERIFY(!QFileInfo::exists(dialog.fileName));
    }

  private:
    QTemporaryDir folder;
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
