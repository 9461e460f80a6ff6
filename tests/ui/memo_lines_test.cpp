// The listing's lines on their way into the memo's document, in pieces of any size: the same
// text as the core's own in-memory listing given the same appends and removals.
#include "memo_lines.h"

#include "returnfile/text_listing.h"

#include <QTextDocument>
#include <QtTest>

#include <stdexcept>

// Feeds the same steps to a ui::MemoLines, which writes into a QTextDocument, and to a
// returnfile::TextListing, and compares the line counts after each step. The texts are compared
// only after finish() and once the MemoLines has been destroyed. A separate test checks that
// removeLast() throws when no line is left.
class MemoLinesTest : public QObject {
    Q_OBJECT

  private slots:
    void documentHoldsWhatTheListingWasGiven_data() {
        // Each word is a line appended, "-" takes the last line back.
        QTest::addColumn<QString>("steps");
        QTest::addColumn<int>("pieceChars");
        QTest::newRow("nothing") << "" << 4;
        QTest::newRow("one line") << "um" << 4;
        QTest::newRow("lines within one piece") << "um dois tres" << 100;
        QTest::newRow("a piece a line") << "um dois tres" << 1;
        QTest::newRow("last line taken back, as after the trailer")
            << "cabecalho a b trailer - Total" << 4;
        QTest::newRow("line taken back just after its piece went in") << "abcd e - f" << 4;
        QTest::newRow("taken back down to lines already in the document")
            << "um dois tres - - - quatro" << 1;
        QTest::newRow("every line taken back") << "um dois tres - - -" << 1;
        QTest::newRow("empty lines") << "um  - x" << 2;
    }
    void documentHoldsWhatTheListingWasGiven() {
        QFETCH(QString, steps);
        QFETCH(int, pieceChars);
        QTextDocument document;
        returnfile::TextListing expected;
        {
            ui::MemoLines lines(document, pieceChars);
            // Empty parts are kept so that a doubled space stands for an empty line: "um  - x"
            // appends "um" and an empty line, takes the empty one back, then appends "x".
            for (const QString& step : steps.split(u' ', Qt::KeepEmptyParts)) {
                // Splitting an empty string still yields one empty part, which would be appended
                // as a line; the row "nothing" must append none.
                if (steps.isEmpty()) {
                    break;
                }
                if (step == u'-') {
                    lines.removeLast();
                    expected.removeLast();
                } else {
                    lines.append(step.toStdString());
                    expected.append(step.toStdString());
                }
                QCOMPARE(lines.count(), expected.count());
            }
            lines.finish();
        }
        // The core's text has CR LF line ends while toPlainText() separates blocks with a bare
        // newline, so the CRs are dropped before comparing.
        QCOMPARE(document.toPlainText(), QString::fromStdString(expected.text()).remove(u'\r'));
    }

    void takingBackFromAnEmptyListingThrows() {
        QTextDocument document;
        ui::MemoLines lines(document, 1);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, lines.removeLast());
        lines.append("um");
        lines.removeLast();
        QVERIFY_THROWS_EXCEPTION(std::logic_error, lines.removeLast());
    }
};

QTEST_MAIN(MemoLinesTest)
#include "memo_lines_test.moc"
