// What the error message box shows of a failure's text: control characters made visible, and
// the real message box showing the text as it stands.
#include "qt_platform.h"
#include "visible_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void controlCharactersBecomeVisible_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("NULs") << QString::fromUtf16(u"'12\0\0,00'", 9)
                              << QString::fromUtf16(u"'12\u2400\u2400,00'");
        QTest::newRow("tab, CR and LF")
            << QStringLiteral("a\tb\rc\nd") << QString::fromUtf16(u"a\u2409b\u240Dc\u240Ad");
        QTest::newRow("DEL") << QStringLiteral("a\x7F") << QString::fromUtf16(u"a\u2421");
        QTest::newRow("byte the code page leaves undefined")
            << QString::fromUtf16(u"a\u0081\u009D") << QStringLiteral("a<81><9D>");
        QTest::newRow("printable characters stay") << QString::fromUtf16(u"\u00E7\u20AC \u00A0~")
                                                   << QString::fromUtf16(u"\u00E7\u20AC \u00A0~");
    }
    void controlCharactersBecomeVisible() {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QCOMPARE(ui::withVisibleControls(text), shown);
    }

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
