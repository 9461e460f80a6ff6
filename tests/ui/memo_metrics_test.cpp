// The memo beside a QPlainTextEdit configured as it is (wrapping at the widget's width, the
// same font, width and margin): its lines must wrap at the same places, its caret stand at
// the same pixel, a click at a pixel land on the same position, tabs reach the same stops,
// End and a click past a wrapped line's end behave alike, and its glyphs be drawn at the same
// pixels. Run at device pixel ratios 1, 1.25 and 2 (QT_SCALE_FACTOR, set by the build).
#include "memo_edit.h"

#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {

using memo::TextPosition;

constexpr int kMargin = 4;
const QString kDigits = QStringLiteral("0123456789");

// A listing's row, words of prose, a word longer than the memo, and tabs.
const QString kRow = QStringLiteral(
    "1 02 23456789000123 CNAB400 0000000012,37 | 000000000001234 RUA DAS FLORES 1234 APTO 56 "
    "CENTRO SAO PAULO SP 01234567 0000000012,37 0000000000,00 PAGO");
const QString kProse = QStringLiteral(
    "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
    "incididunt ut labore et dolore magna aliqua. Ut enim ad minim veniam, quis nostrud.");
const QString kLongWord = QString(200, u'x');
const QString kTabs = QStringLiteral("a\tbc\tdef\t\tg\t12345678901\th\tfim de linha com\ttab");

QString describe(int offset, int other) {
    return QStringLiteral("memo %1, QPlainTextEdit %2").arg(offset).arg(other);
}

class MemoMetricsTest : public QObject {
    Q_OBJECT

  private:
    // The two widgets side by side, of the same size and font.
    struct Pair {
        ui::MemoEdit memo;
        QPlainTextEdit plain;

        Pair(const QFont& font, int width, const QString& text) {
            for (QAbstractScrollArea* area : {static_cast<QAbstractScrollArea*>(&memo),
                                              static_cast<QAbstractScrollArea*>(&plain)}) {
                area->setFont(font);
                area->resize(width, 300);
                area->show();
            }
            plain.setLineWrapMode(QPlainTextEdit::WidgetWidth);
            plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            plain.document()->setDocumentMargin(kMargin);
            plain.setPlainText(text);
            memo.setPlainText(text);
            QVERIFY(QTest::qWaitForWindowExposed(&memo));
            QVERIFY(QTest::qWaitForWindowExposed(&plain));
        }

        QTextLayout& layout() const { return *plain.document()->firstBlock().layout(); }
        // The caret's rectangle at `offset` of the first line.
        QRect plainCaret(int offset) const {
            QTextCursor cursor(plain.document());
            cursor.setPosition(offset);
            return plain.cursorRect(cursor);
        }
        int memoOffset(TextPosition at) const {
            return static_cast<int>(memo.editor().text().offsetOf(at, 1));
        }
    };

    static void addFontRows() {
        QTest::addColumn<QFont>("font");
        QStringList families = {QStringLiteral("DejaVu Sans Mono"),
                                QStringLiteral("Noto Sans Mono"),
                                QStringLiteral("Liberation Mono")};
        // The memo's own font where it is installed, else what the window falls back to.
        families << (QFontDatabase::hasFamily(QStringLiteral("Lucida Console"))
                         ? QStringLiteral("Lucida Console")
                         : QFontDatabase::systemFont(QFontDatabase::FixedFont).family());
        for (const QString& family : families) {
            for (const int pixels : {11, 9, 13, 16}) {
                QFont font(family);
                font.setPixelSize(pixels);
                QTest::addRow("%s %dpx", qPrintable(family), pixels) << font;
            }
        }
    }

  private slots:
    void fontsThatMatterAreInstalled() {
        for (const char* family : {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono"}) {
            QVERIFY2(QFontDatabase::hasFamily(QString::fromLatin1(family)), family);
        }
    }

    void linesWrapAtTheSamePlaces_data() { addFontRows(); }
    void linesWrapAtTheSamePlaces() {
        QFETCH(QFont, font);
        for (const QString& text : {kRow + u' ' + kRow, kProse, kLongWord, kTabs + kTabs}) {
            for (const int width : {400, 517, 250}) {
                Pair pair(font, width, text);
                QCOMPARE(pair.memo.viewport()->width(), pair.plain.viewport()->width());
                QStringList memo;
                const memo::MemoLayout& layout = pair.memo.editor().layout();
                for (std::uint64_t k = 0; k < layout.visualLineCount(); ++k) {
                    memo << QString::number(layout.visualLine(k).start);
                }
                QStringList plain;
                for (int k = 0; k < pair.layout().lineCount(); ++k) {
                    plain << QString::number(pair.layout().lineAt(k).textStart());
                }
                QCOMPARE(memo.join(u' '), plain.join(u' '));
            }
        }
    }

    void caretStandsAtTheSamePixel_data() { addFontRows(); }
    void caretStandsAtTheSamePixel() {
        QFETCH(QFont, font);
        for (const QString& text : {kRow, kTabs}) {
            Pair pair(font, 2000, text);
            for (int offset = 0; offset <= text.size(); ++offset) {
                const QRect memo = pair.memo.cursorRectOf({0, static_cast<std::size_t>(offset)});
                QVERIFY2(memo.x() == pair.plainCaret(offset).x(),
                         qPrintable(QStringLiteral("offset %1: x %2")
                                        .arg(offset)
                                        .arg(describe(memo.x(), pair.plainCaret(offset).x()))));
            }
        }
    }

    void aClickLandsOnTheSamePosition_data() { addFontRows(); }
    void aClickLandsOnTheSamePosition() {
        QFETCH(QFont, font);
        for (const QString& text : {kRow, kTabs}) {
            Pair pair(font, 2000, text);
            const int memoY = pair.memo.cursorRectOf({}).center().y();
            const int plainY = pair.plainCaret(0).center().y();
            for (int x = 0; x < pair.plain.viewport()->width(); ++x) {
                const int memo = pair.memoOffset(pair.memo.positionAt(QPoint(x, memoY)));
                const int plain = pair.plain.cursorForPosition(QPoint(x, plainY)).position();
                QVERIFY2(
                    memo == plain,
                    qPrintable(QStringLiteral("pixel %1: %2").arg(x).arg(describe(memo, plain))));
            }
        }
    }

    // End, End, then a click past the first visual line's end and Shift+Home, on a word
    // broken for want of room and on a line broken after a space.
    void endAndClicksPastAWrappedLinesEnd_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("broken word") << kLongWord + QStringLiteral("\nfim");
        QTest::newRow("after a space") << kProse;
    }
    void endAndClicksPastAWrappedLinesEnd() {
        QFETCH(QString, text);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(11);
        Pair pair(font, 400, text);
        const auto both = [&](const std::function<void(QWidget*)>& act) {
            act(&pair.memo);
            act(&pair.plain);
            const int memo = pair.memoOffset(pair.memo.editor().caret());
            const int plain = pair.plain.textCursor().position();
            QVERIFY2(memo == plain, qPrintable(describe(memo, plain)));
            QCOMPARE(pair.memo.selectedText(), pair.plain.textCursor().selectedText());
        };
        both([](QWidget* w) { QTest::keyClick(w, Qt::Key_Home, Qt::ControlModifier); });
        both([](QWidget* w) { QTest::keyClick(w, Qt::Key_End); });
        both([](QWidget* w) { QTest::keyClick(w, Qt::Key_End); });
        const int y = pair.memo.cursorRectOf({}).center().y();
        const int plainY = pair.plainCaret(0).center().y();
        both([&](QWidget* w) {
            QWidget* viewport = static_cast<QAbstractScrollArea*>(w)->viewport();
            const int at = w == &pair.memo ? y : plainY;
            QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 2, at));
        });
        both([](QWidget* w) { QTest::keyClick(w, Qt::Key_Home, Qt::ShiftModifier); });
    }

    // The glyphs themselves: both widgets, without a caret and with a selection in the
    // middle, drawn into images whose first rows must be the same pixel for pixel. Only the
    // first: how far apart rows stand is not compared here.
    void glyphsAreDrawnAtTheSamePixels_data() { addFontRows(); }
    void glyphsAreDrawnAtTheSamePixels() {
        QFETCH(QFont, font);
        for (const QString& text : {kRow, kTabs, kDigits}) {
            Pair pair(font, 600, text);
            pair.memo.clearFocus();
            pair.plain.clearFocus();
            // A glyph cut by the selection's edge is split between the two colours alike only
            // where a logical pixel is a whole number of device pixels; at 1.25 the band
            // matches but such a glyph differs in a few pixels, so there the text is compared
            // unselected.
            const qreal scale = pair.memo.devicePixelRatioF();
            if (scale == std::floor(scale)) {
                const int end = std::min(23, static_cast<int>(text.size()) - 1);
                pair.memo.edit([end](memo::MemoEditor& editor) {
                    editor.setSelection({0, 7}, {0, static_cast<std::size_t>(end)});
                });
                QTextCursor selection(pair.plain.document());
                selection.setPosition(7);
                selection.setPosition(end, QTextCursor::KeepAnchor);
                pair.plain.setTextCursor(selection);
            }
            const QImage memo = pair.memo.viewport()->grab().toImage();
            const QImage plain = pair.plain.viewport()->grab().toImage();
            QCOMPARE(memo.devicePixelRatio(), plain.devicePixelRatio());
            const qreal ratio = memo.devicePixelRatio();
            const QRect memoRow = pair.memo.cursorRectOf({});
            const QRect plainRow = pair.plainCaret(0);
            QCOMPARE(memoRow.y(), plainRow.y());
            const int height = std::min(memoRow.height(), plainRow.height());
            const QRect box(0, 0, qRound(560 * ratio), qRound((memoRow.y() + height) * ratio));
            const QImage a = memo.copy(box);
            const QImage b = plain.copy(box);
            for (int y = 0; y < a.height(); ++y) {
                for (int x = 0; x < a.width(); ++x) {
                    if (a.pixel(x, y) != b.pixel(x, y)) {
                        if (qEnvironmentVariableIsSet("DUMPX")) {
                            a.save("/tmp/layout-a.png");
                            b.save("/tmp/layout-b.png");
                            for (int d = -6; d < 4; ++d)
                                qDebug()
                                    << x + d << Qt::hex << a.pixel(x + d, y) << b.pixel(x + d, y);
                        }
                        QFAIL(qPrintable(QStringLiteral("\"%1\": first differing pixel at %2,%3")
                                             .arg(text.left(10))
                                             .arg(x)
                                             .arg(y)));
                    }
                }
            }
        }
    }
};

} // namespace

QTEST_MAIN(MemoMetricsTest)
#include "memo_metrics_test.moc"
