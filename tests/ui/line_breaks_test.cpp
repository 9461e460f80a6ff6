// The engine's line-break opportunities beside QTextBoundaryFinder's, which QPlainTextEdit
// wraps at: over named strings (dates, amounts, a listing's row) and over many random strings
// of letters, digits, spaces, tabs and every punctuation mark and symbol of Windows-1252.
#include "memo/line_breaks.h"

#include <QRandomGenerator>
#include <QTextBoundaryFinder>
#include <QtTest>

namespace {

// Where QTextBoundaryFinder lets a line start, inside the string.
QList<qsizetype> qtBreaks(const QString& text) {
    QList<qsizetype> breaks;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Line, text);
    // The end of the text counts as a boundary for QTextBoundaryFinder too, so the size check
    // drops it; the check above zero ends the loop on the -1 returned when nothing is left.
    for (qsizetype at = finder.toNextBoundary(); at > 0 && at < text.size();
         at = finder.toNextBoundary()) {
        breaks.append(at);
    }
    return breaks;
}

// The engine's, asked from `from` on.
QList<qsizetype> memoBreaks(const QString& text, qsizetype from = 1) {
    // A view of the string's own UTF-16 buffer, so text must stay alive and unchanged while the
    // finder is in use. Positions are UTF-16 code units on both sides, so they compare directly.
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    memo::LineBreakFinder finder(line, static_cast<std::size_t>(from));
    QList<qsizetype> breaks;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (finder.breaksBefore(static_cast<std::size_t>(at))) {
            breaks.append(at);
        }
    }
    return breaks;
}

// What the engine's wrap asks, every `step` columns from `from` on (where a visual line
// overflows): the last opportunity so far, not counting those right after a space.
QList<qsizetype> memoLastBreaks(const QString& text, qsizetype from, qsizetype step = 1) {
    const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                   static_cast<std::size_t>(text.size()));
    memo::LineBreakFinder finder(line, static_cast<std::size_t>(from));
    QList<qsizetype> last;
    for (qsizetype at = from; at < text.size(); at += step) {
        last.append(static_cast<qsizetype>(finder.lastBreakUpTo(static_cast<std::size_t>(at))));
    }
    return last;
}

// The same from a list of opportunities.
QList<qsizetype> lastBreaksOf(const QList<qsizetype>& breaks, const QString& text, qsizetype from,
                              qsizetype step = 1) {
    QList<qsizetype> last;
    qsizetype found = 0;
    for (qsizetype at = from; at < text.size(); ++at) {
        if (breaks.contains(at) && text[at - 1] != u' ') {
            found = at;
        }
        if ((at - from) % step == 0) {
            last.append(found);
        }
    }
    return last;
}

// Windows-1252's characters other than letters and digits, the space and the tab among them.
QString punctuationAndSymbols() {
    QString all;
    // Starts above the plain space and the tab, which the random alphabet adds itself.
    for (char16_t c = 0x21; c < 0x7F; ++c) {
        if (!QChar(c).isLetterOrNumber()) {
            all.append(QChar(c));
        }
    }
    // Taken whole, without the letter and number filter above, so the no-break space, the soft
    // hyphen, the superscript digits and the ordinal signs are in.
    for (char16_t c = 0xA0; c <= 0xBF; ++c) {
        all.append(QChar(c));
    }
    // The multiplication and division signs, then characters that Windows-1252 keeps in 0x80 to
    // 0x9F and Unicode places elsewhere. Each is a single UTF-16 unit, so picking by index never
    // splits a character.
    all += QStringLiteral(u"\u00D7\u00F7\u20AC\u201A\u0192\u201E\u2026\u2020\u2021\u02C6\u2030"
                          u"\u2039\u2018\u2019\u201C\u201D\u2022\u2013\u2014\u02DC\u2122\u203A");
    return all;
}

QString randomString(QRandomGenerator& random, const QString& alphabet, int length) {
    QString text;
    for (int k = 0; k < length; ++k) {
        text.append(alphabet[random.bounded(static_cast<int>(alphabet.size()))]);
    }
    return text;
}

class LineBreaksTest : public QObject {
    Q_OBJECT

  private slots:
    void namedStringsBreakAsQtBreaksThem_data();
    void namedStringsBreakAsQtBreaksThem();
    void randomStringsBreakAsQtBreaksThem_data();
    void randomStringsBreakAsQtBreaksThem();
    void eachPunctuationMarkBetweenWordsBreaksAsQtBreaksIt();
};

void LineBreaksTest::namedStringsBreakAsQtBreaksThem_data() {
    // The column's name and type must match the QFETCH in the test that reads it.
    QTest::addColumn<QString>("text");
    const auto row = [](const char* name, const QString& text) { QTest::newRow(name) << text; };
    row("words", QStringLiteral("palavra0 palavra1  palavra2"));
    row("hyphens", QStringLiteral("palavra0-palavra1-palavra2"));
    row("slashes", QStringLiteral("palavra0/palavra1/palavra2"));
    row("bars", QStringLiteral("palavra0|palavra1|palavra2"));
    row("tabs", QStringLiteral("a\tb\t\tc"));
    row("date", QStringLiteral("02/02/2018"));
    row("date after a word", QStringLiteral("x 02/02/2018"));
    row("amount", QStringLiteral("12,37"));
    row("zero-filled amount", QStringLiteral("0000000012,37"));
    row("two digits and a slash", QStringLiteral("11/1"));
    row("one digit and a slash", QStringLiteral("1/1"));
    row("one digit and a point", QStringLiteral("1.2"));
    row("thousands", QStringLiteral("1.234,56"));
    row("thousands after a word", QStringLiteral("x 1.234,56"));
    row("word and number", QStringLiteral("abc-123"));
    row("currency and bracket", QStringLiteral("$(1"));
    row("currency and bracket after a word", QStringLiteral("a $(1) b"));
    row("space and opening bracket", QStringLiteral("a (b"));
    row("space and closing bracket", QStringLiteral("a )b"));
    row("percent", QStringLiteral("12% e 1,5%"));
    row("leading spaces", QStringLiteral("  a b"));
    row("digits and spaces", QStringLiteral("1 2 3"));
    row("number after a closing bracket and a space", QStringLiteral("x1) 2/3 y"));
    row("quotes", QStringLiteral(u"\"a\" \u201Cb\u201D (\u00ABc\u00BB)"));
    row("listing row", QStringLiteral("00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018"));
    row("return file's row",
        QStringLiteral("1 02 23456789000123 CNAB400 0000000012,37 | 000000000001234 RUA DAS "
                       "FLORES 1234 APTO 56 CENTRO SAO PAULO SP 01234567 0000000012,37 "
                       "0000000000,00 PAGO"));
}

void LineBreaksTest::namedStringsBreakAsQtBreaksThem() {
    QFETCH(QString, text);
    QCOMPARE(memoBreaks(text), qtBreaks(text));
    // Asked from a later column, the engine reads back what it needs.
    for (qsizetype from = 2; from < text.size(); ++from) {
        QList<qsizetype> expected = qtBreaks(text);
        // Keeps an opportunity exactly at from. "a (b" has one at 2: from 2 expects {2}, from 3
        // expects an empty list.
        expected.removeIf([from](qsizetype at) { return at < from; });
        QCOMPARE(memoBreaks(text, from), expected);
        // Built from the trimmed list, so opportunities before from do not count. In
        // "palavra0-palavra1-palavra2" asked from 10, columns 10 to 17 must answer 0 although a
        // line could start at 9.
        QCOMPARE(memoLastBreaks(text, from), lastBreaksOf(expected, text, from));
    }
}

void LineBreaksTest::randomStringsBreakAsQtBreaksThem_data() {
    QTest::addColumn<QString>("alphabet");
    QTest::addColumn<int>("longest");
    QTest::addColumn<int>("count");
    QTest::newRow("every mark") << QStringLiteral(u"aZ\u00E90159  \t") + punctuationAndSymbols()
                                << 24 << 40000;
    // Runs of digits long enough for the engine to read them several at a time, cut by the
    // marks that go on or end a number, asked from a place within them.
    QTest::newRow("long numbers") << QStringLiteral(u"000000001111115559 a,./:-$%)") << 40 << 20000;
}

void LineBreaksTest::randomStringsBreakAsQtBreaksThem() {
    QFETCH(QString, alphabet);
    QFETCH(int, longest);
    QFETCH(int, count);
    QRandomGenerator random(1252);
    QRandomGenerator steps(400); // apart, so that the strings stay those of before
    int differing = 0;
    for (int k = 0; k < count; ++k) {
        const QString text = randomString(random, alphabet, 1 + random.bounded(longest));
        const QList<qsizetype> expected = qtBreaks(text);
        const qsizetype from = 1 + random.bounded(static_cast<int>(text.size()));
        QList<qsizetype> fromLater = expected;
        fromLater.removeIf([from](qsizetype at) { return at < from; });
        const qsizetype step = 1 + steps.bounded(12);
        if (memoBreaks(text) != expected || memoBreaks(text, from) != fromLater ||
            memoLastBreaks(text, from) != lastBreaksOf(expected, text, from) ||
            memoLastBreaks(text, from, step) != lastBreaksOf(expected, text, from, step)) {
            if (++differing <= 20) {
                qWarning() << text << "from" << from << "memo" << memoBreaks(text) << "Qt"
                           << expected;
            }
        }
    }
    QCOMPARE(differing, 0);
}

void LineBreaksTest::eachPunctuationMarkBetweenWordsBreaksAsQtBreaksIt() {
    const QString marks = punctuationAndSymbols();
    for (const QChar mark : marks) {
        // The mark stands tight between letters, between spaces, after a number, and doubled: arg
        // replaces both %1 in the last pattern. The space in "12%1 34" also keeps the 3 from being
        // read as part of the marker.
        for (const QString& around : {QStringLiteral("ab%1cd"), QStringLiteral("ab %1 cd"),
                                      QStringLiteral("12%1 34"), QStringLiteral("a%1%1b")}) {
            const QString text = around.arg(mark);
            QCOMPARE(memoBreaks(text), qtBreaks(text));
        }
    }
}

} // namespace

// The moc file is included after this because the Q_OBJECT class is declared in a source file, not
// a header.
QTEST_MAIN(LineBreaksTest)
#include "line_breaks_test.moc"
