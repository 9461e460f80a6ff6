// The real file dialogs as the window sets them up: preset name, default extension, a name
// that does not exist yet. Run offscreen, answered by typing into the dialog's name box.
#include "file_dialog.h"
#include "qt_platform.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class FileDialogTest : public QObject {
    Q_OBJECT

  private:
    // Shows `dialog` for real; once it is up, notes its name box, types `typed` there (when
    // not empty) and confirms. A question the dialog asks on top is noted in `asked` and
    // turned down, and the dialog then cancelled.
    static bool answer(ui::FileDialog& dialog, const QString& typed, QString& nameBox,
                       bool& asked) {
        QWidget owner;
        QTimer poll;
        bool answered = false;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* question = qobject_cast<QMessageBox*>(modal)) {
                asked = true;
                question->reject();
                return;
            }
            auto* box = qobject_cast<QFileDialog*>(modal);
            if (!box) {
                return;
            }
            if (answered) {
                box->reject();
                return;
            }
            answered = true;
            auto* edit = box->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            nameBox = edit ? edit->text() : QStringLiteral("<no name box>");
            if (!typed.isEmpty() && edit) {
                edit->clear();
                QTest::keyClicks(edit, typed);
            }
            // Queued, so that a question the dialog asks meets this poll again.
            QMetaObject::invokeMethod(box, "accept", Qt::QueuedConnection);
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

    void dialogGivesTheConfirmedName_data() {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<QString>("existing");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("nameBox");
        QTest::addColumn<QString>("chosen");
        QTest::newRow("save dialog, name without extension") << true << ""
                                                             << "relatorio"
                                                             << ""
                                                             << "relatorio.txt";
        QTest::newRow("save dialog, name with extension") << true << ""
                                                          << "relatorio.csv"
                                                          << ""
                                                          << "relatorio.csv";
        QTest::newRow("save dialog, existing file replaced without a question")
            << true << "existente.txt"
            << "existente"
            << ""
            << "existente.txt";
        QTest::newRow("return-file dialog, preset taken as it stands") << false << ""
                                                                       << ""
                                                                       << "02-CB030100.RET"
                                                                       << "02-CB030100.RET";
        QTest::newRow("return-file dialog, name of no file yet") << false << ""
                                                                 << "novo"
                                                                 << "02-CB030100.RET"
                                                                 << "novo.ret";
    }
    void dialogGivesTheConfirmedName() {
        QFETCH(bool, saving);
        QFETCH(QString, existing);
        QFETCH(QString, typed);
        QFETCH(QString, nameBox);
        QFETCH(QString, chosen);
        if (!existing.isEmpty()) {
            QFile file(folder.filePath(existing));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        ui::FileDialog dialog = saving ? ui::sdFileDialog() : ui::arFileDialog();
        QString shownName;
        bool asked = false;
        QVERIFY(answer(dialog, typed, shownName, asked));
        QCOMPARE(asked, false);
        QCOMPARE(shownName, nameBox);
        QCOMPARE(dialog.fileName, folder.filePath(chosen));
    }

    void cancelKeepsTheLastName() {
        ui::FileDialog dialog = ui::sdFileDialog();
        dialog.fileName = folder.filePath(QStringLiteral("anterior.txt"));
        QWidget owner;
        QTimer::singleShot(50, [] {
            if (auto* box = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                box->reject();
            }
        });
        QCOMPARE(ui::QtPlatform().execute(dialog, owner), false);
        QCOMPARE(dialog.fileName, folder.filePath(QStringLiteral("anterior.txt")));
    }

  private:
    QTemporaryDir folder;
};

QTEST_MAIN(FileDialogTest)
#include "file_dialog_test.moc"
