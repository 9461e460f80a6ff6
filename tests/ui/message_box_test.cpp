// The real error message box: what it shows of a failure's text.
#include "qt_platform.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void showsTheTextAsItStands_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << QStringLiteral("File not found.");
        QTest::newRow("markup quoted from a file")
            << QStringLiteral("'<i>ABC</i>,00' is not a valid floating point value.");
    }
    void showsTheTextAsItStands() {
        QFETCH(QString, text);
        QWidget owner;
        QString shown;
        Qt::TextFormat format = Qt::AutoText;
        QTimer poll;
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                format = box->textFormat();
                box->accept();
            }
        });
        poll.start(10);
        ui::QtPlatform().showError(QStringLiteral("retorno"), text, owner);
        QCOMPARE(shown, text);
        QCOMPARE(format, Qt::PlainText);
    }
};

QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
