// What the error message box shows of a failure's text: control characters made visible, and
// the real message box showing the text as it stands.
#include "qt_platform.h"
#include "qt_translations.h"
#include "qt_visible_text.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Checks failure text and message boxes against tables of rows: Qt Test runs each slot once for
// every row its `_data` namesake adds. The text conversion is compared directly. The shown boxes
// are modal and hold up the test, so a timer started beforehand reads and closes them from inside
// their own event loop. The button captions are read from a box that is never shown, with the
// translator in place before the box is built.
class MessageBoxTest : public QObject {
    Q_OBJECT

  private slots:
    void controlCharactersBecomeVisible_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // The length must be given: without it fromUtf16 would stop at the first NUL, after three
        // of the nine characters.
        QTest::newRow("NULs") << QString::fromUtf16(u"'12\0\0,00'", 9)
                              << QString::fromUtf16(u"'12\u2400\u2400,00'");
        QTest::newRow("tab, CR and LF")
            << QStringLiteral("a\tb\rc\nd") << QString::fromUtf16(u"a\u2409b\u240Dc\u240Ad");
        // DEL's picture is U+2421, out of step with the others, which lie at 0x2400 plus the code
        // (tab 0x09 gives U+2409).
        QTest::newRow("DEL") << QStringLiteral("a\x7F") << QString::fromUtf16(u"a\u2421");
        // Codes 0x80 to 0x9F have no pictures in Unicode, so these two are expected as hexadecimal
        // in angle brackets.
        QTest::newRow("byte the code page leaves undefined")
            << QString::fromUtf16(u"a\u0081\u009D") << QStringLiteral("a<81><9D>");
        // Space, ~ and U+00A0 border the control ranges, so a range one too wide fails here.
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
        QTest::addColumn<bool>("note"); // shown as a note, not as an error
        QTest::addColumn<QMessageBox::Icon>("icon");
        QTest::newRow("plain") << QStringLiteral("File not found.") << false
                               << QMessageBox::Critical;
        QTest::newRow("markup quoted from a file")
            << QStringLiteral("'<i>ABC</i>,00' is not a valid floating point value.") << false
            << QMessageBox::Critical;
        QTest::newRow("a note") << QStringLiteral("Um arquivo <b>por vez</b>.") << true
                                << QMessageBox::Information;
    }
    void showsTheTextAsItStands() {
        QFETCH(QString, text);
        QFETCH(bool, note);
        QFETCH(QMessageBox::Icon, icon);
        QWidget owner;
        QString shown;
        QString caption;
        // Starts unlike the expected PlainText, as the icon starts unlike each row's, so a box
        // that was never read cannot pass.
        Qt::TextFormat format = Qt::AutoText;
        QMessageBox::Icon shownIcon = QMessageBox::NoIcon;
        QList<QAbstractButton*> buttons;
        QTimer poll;
        // A tick before the box is up finds no modal widget and does nothing; the next one tries
        // again.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                shown = box->text();
                caption = box->windowTitle();
                format = box->textFormat();
                shownIcon = box->icon();
                // The box owns these buttons, so after the call only their number is used.
                buttons = box->buttons();
                // Ends the box's event loop; without it the show call below would wait for a user.
                box->accept();
            }
        });
        poll.start(10);
        if (note) {
            ui::QtPlatform().showInformation(QStringLiteral("retorno"), text, owner);
        } else {
            ui::QtPlatform().showError(QStringLiteral("retorno"), text, owner);
        }
        QCOMPARE(shown, text);
        QCOMPARE(caption, QStringLiteral("retorno"));
        QCOMPARE(format, Qt::PlainText);
        QCOMPARE(shownIcon, icon);
        QCOMPARE(buttons.size(), 1);
    }

    // The buttons of Qt's message boxes and dialogs in the desktop's language, as start-up
    // installs Qt's translation for it.
    void buttonsFollowTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("save");
        QTest::newRow("Brazilian Portuguese") << "pt_BR"
                                              << "Cancelar"
                                              << "Salvar";
        QTest::newRow("English: Qt's own") << "en_US"
                                           << "Cancel"
                                           << "Save";
        QTest::newRow("C") << "C"
                           << "Cancel"
                           << "Save";
    }
    void buttonsFollowTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, cancel);
        QFETCH(QString, save);
        // Declared before the box so that it outlives it; may be null, and the row then runs on
        // Qt's built-in texts.
        const std::unique_ptr<QTranslator> translation = ui::qtTranslation(QLocale(locale));
        if (translation) {
            QApplication::installTranslator(translation.get());
        }
        QMessageBox box(QMessageBox::Question, QStringLiteral("retorno"), QStringLiteral("?"),
                        QMessageBox::Save | QMessageBox::Cancel);
        QCOMPARE(box.button(QMessageBox::Cancel)->text(), cancel);
        QCOMPARE(box.button(QMessageBox::Save)->text(), save);
        // Keeps one row's language out of the next. A failed comparison returns earlier, and
        // QTranslator's destructor then removes it.
        if (translation) {
            QApplication::removeTranslator(translation.get());
        }
    }
};

// Creates the QApplication that widgets need before any slot runs.
QTEST_MAIN(MessageBoxTest)
#include "message_box_test.moc"
