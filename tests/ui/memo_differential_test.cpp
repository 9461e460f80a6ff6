// The memo beside the text box it stands in for: a QPlainTextEdit set up as mmLinhas is (word
// wrap at its width, a vertical scroll bar always on, the same size, font and margin) gets the
// same text, keys, clicks and wheel as the memo, from a table of named sequences and from
// seeded random ones. After every step both must hold the same text, caret, selection and
// clipboard, and where a sequence looks at the view, wrap alike and show the caret and the
// top line at the same place; the X11 primary selection is compared where the platform has
// one. Differences kept on purpose are declared in one table with their reasons; those still
// being worked on are listed apart. Any other fails the test.
#include "memo_edit.h"
#include "memo_edit_parts.h"

#include <QApplication>
#include <QClipboard>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QWheelEvent>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>

namespace {

// ---- What is compared after each step

enum class Field { Text, Caret, Anchor, Clipboard, Primary, Rows, TopLine, CaretX, CaretY };

QString nameOf(Field field) {
    switch (field) {
    case Field::Text:
        return QStringLiteral("text");
    case Field::Caret:
        return QStringLiteral("caret");
    case Field::Anchor:
        return QStringLiteral("anchor");
    case Field::Clipboard:
        return QStringLiteral("clipboard");
    case Field::Primary:
        return QStringLiteral("primary");
    case Field::Rows:
        return QStringLiteral("visual lines");
    case Field::TopLine:
        return QStringLiteral("top line");
    case Field::CaretX:
        return QStringLiteral("caret x");
    case Field::CaretY:
        return QStringLiteral("caret y");
    }
    return {};
}

// What one side holds and shows after a step. Offsets count a line end as one character.
struct State {
    QString text;
    int caret = 0;
    int anchor = 0;
    QString clipboard;
    QString primary;
    int rows = 0; // visual lines, as the text wraps
    int topLine = 0;
    int caretX = 0; // the caret's rectangle in the viewport
    int caretY = 0;

    QString valueOf(Field field) const {
        const auto quoted = [](QString text) {
            text.replace(u'\n', QStringLiteral("\\n")).replace(u'\t', QStringLiteral("\\t"));
            return text.size() > 60 ? QStringLiteral("\"%1…\" (%2 characters)")
                                          .arg(text.left(60))
                                          .arg(text.size())
                                    : u'"' + text + u'"';
        };
        switch (field) {
        case Field::Text:
            return quoted(text);
        case Field::Caret:
            return QString::number(caret);
        case Field::Anchor:
            return QString::number(anchor);
        case Field::Clipboard:
            return quoted(clipboard);
        case Field::Primary:
            return quoted(primary);
        case Field::Rows:
            return QString::number(rows);
        case Field::TopLine:
            return QString::number(topLine);
        case Field::CaretX:
            return QString::number(caretX);
        case Field::CaretY:
            return QString::number(caretY);
        }
        return {};
    }
};

// Caret rectangles are whole pixels on both sides: one pixel apart may be less than one
// pixel apart before rounding.
constexpr int kPixelTolerance = 1;

bool same(Field field, const State& memo, const State& plain) {
    switch (field) {
    case Field::Text:
        return memo.text == plain.text;
    case Field::Caret:
        return memo.caret == plain.caret;
    case Field::Anchor:
        return memo.anchor == plain.anchor;
    case Field::Clipboard:
        return memo.clipboard == plain.clipboard;
    case Field::Primary:
        return memo.primary == plain.primary;
    case Field::Rows:
        return memo.rows == plain.rows;
    case Field::TopLine:
        return memo.topLine == plain.topLine;
    case Field::CaretX:
        return std::abs(memo.caretX - plain.caretX) <= kPixelTolerance;
    case Field::CaretY:
        return std::abs(memo.caretY - plain.caretY) <= kPixelTolerance;
    }
    return false;
}

// ---- Steps

// One step of a sequence, written as the sequence tables write it, steps apart by ", ":
// - a key as QKeySequence reads it ("Ctrl+Shift+Left", "PgDown"), "Backspace*3" for three;
// - "type:abc" types characters;
// - "click:@12" clicks on the character at offset 12, one pixel right of the caret before
//   it. Where a sequence compares the view, both sides get the pixel where QPlainTextEdit
//   shows it: the same pixel must give the same place. Elsewhere each side is clicked where
//   it shows the character, so that what a click does is compared apart from where
//   characters lie. "click:40/30" clicks at a viewport pixel;
// - "shift+click:", "dclick:" (double) and "tclick:" (triple) alike;
// - "drag:@3>@20" presses, moves and releases; "ddrag:" does it after a double click;
// - "wheel:-120" turns the wheel a notch down;
// - "clipboard:a\r\nb" puts a text on the clipboard;
// - "menu:6" chooses the context menu's seventh item, separators not counted.
struct Step {
    enum class Kind {
        Key,
        Type,
        Click,
        ShiftClick,
        DoubleClick,
        TripleClick,
        Drag,
        DoubleClickDrag,
        Wheel,
        SetClipboard,
        Menu
    };
    Kind kind = Kind::Key;
    QKeyCombination key;
    QString text;
    QString from; // where the mouse acts
    QString to;
    int delta = 0;
    QString written;

    bool isKey(QKeySequence::StandardKey standard) const {
        return kind == Kind::Key && QKeySequence::keyBindings(standard).contains(QKeySequence(key));
    }
    bool isKey(Qt::Key k) const { return kind == Kind::Key && key.key() == k; }
    bool isKey(std::initializer_list<QKeySequence::StandardKey> keys) const {
        return std::any_of(keys.begin(), keys.end(), [this](auto k) { return isKey(k); });
    }
    bool isMouse() const {
        return kind != Kind::Key && kind != Kind::Type && kind != Kind::Wheel &&
               kind != Kind::SetClipboard && kind != Kind::Menu;
    }
};

QList<Step> parse(const QString& script) {
    QList<Step> steps;
    for (const QString& written : script.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        Step step;
        step.written = written;
        const qsizetype colon = written.indexOf(u':');
        const QString verb = colon > 0 ? written.left(colon) : QString();
        const QString rest = written.mid(colon + 1);
        if (verb == QLatin1String("type")) {
            step.kind = Step::Kind::Type;
            step.text = rest;
        } else if (verb == QLatin1String("clipboard")) {
            step.kind = Step::Kind::SetClipboard;
            step.text = QString(rest)
                            .replace(QStringLiteral("\\r"), QStringLiteral("\r"))
                            .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
        } else if (verb == QLatin1String("menu")) {
            step.kind = Step::Kind::Menu;
            step.delta = rest.toInt();
        } else if (verb == QLatin1String("wheel")) {
            step.kind = Step::Kind::Wheel;
            step.delta = rest.toInt();
        } else if (verb == QLatin1String("drag") || verb == QLatin1String("ddrag")) {
            step.kind =
                verb == QLatin1String("drag") ? Step::Kind::Drag : Step::Kind::DoubleClickDrag;
            step.from = rest.section(u'>', 0, 0);
            step.to = rest.section(u'>', 1, 1);
        } else if (verb == QLatin1String("click") || verb == QLatin1String("shift+click") ||
                   verb == QLatin1String("dclick") || verb == QLatin1String("tclick")) {
            step.kind = verb == QLatin1String("click")         ? Step::Kind::Click
                        : verb == QLatin1String("shift+click") ? Step::Kind::ShiftClick
                        : verb == QLatin1String("dclick")      ? Step::Kind::DoubleClick
                                                               : Step::Kind::TripleClick;
            step.from = rest;
        } else {
            const QString name = written.section(u'*', 0, 0);
            const int times = written.contains(u'*') ? written.section(u'*', 1).toInt() : 1;
            const QKeySequence sequence = QKeySequence::fromString(name);
            if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown || times < 1) {
                qFatal("memo differential test: no such step \"%s\"", qPrintable(written));
            }
            step.key = sequence[0];
            step.written = name;
            for (int k = 1; k < times; ++k) {
                steps << step;
            }
        }
        steps << step;
    }
    return steps;
}

QString writtenOut(const QList<Step>& steps) {
    QStringList written;
    for (const Step& step : steps) {
        written << step.written;
    }
    return written.join(QStringLiteral(", "));
}

// ---- Differences: the first step after which the two sides differ, and how

struct Found {
    qsizetype index = -1; // of the step; -1 as soon as the text is loaded
    Step step;
    QList<Field> fields;
    State memo;
    State plain;
    bool dragAndDrop = false; // the step would drag QPlainTextEdit's selection away
    bool view = false;        // the sequence compares the view, and clicks at the same pixels
    bool wraps = false;       // a line of the text wraps on either side
    State before;             // both sides before the step, alike
    // The step is a Shift+click at the start of a line of text.
    bool shiftClickAtALineStart = false;
    // The step is an undo that took a step off QPlainTextEdit's history and left its text
    // as it was.
    bool plainUndidNothingSeen = false;

    bool in(Field field) const { return fields.contains(field); }
    bool onlyIn(std::initializer_list<Field> allowed) const {
        return !fields.isEmpty() && std::all_of(fields.begin(), fields.end(), [&](Field field) {
            return std::find(allowed.begin(), allowed.end(), field) != allowed.end();
        });
    }
    // What a first difference is known by: the step it came after and what it touched.
    QString signature() const {
        QStringList names;
        for (Field field : fields) {
            names << nameOf(field);
        }
        return step.written + u':' + names.join(u',') + (dragAndDrop ? "drag" : "");
    }
};

// A known difference, and how to tell it from a found one.
struct Known {
    const char* name;
    const char* reason;
    bool (*shows)(const Found&);
};

bool isUndo(const Step& step) {
    return step.isKey(QKeySequence::Undo);
}

bool isRedo(const Step& step) {
    return step.isKey(QKeySequence::Redo) ||
           (step.kind == Step::Kind::Key &&
            step.key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y));
}

bool isWordStep(const Step& step) {
    return step.kind == Step::Kind::DoubleClick || step.kind == Step::Kind::DoubleClickDrag ||
           step.isKey({QKeySequence::MoveToNextWord, QKeySequence::MoveToPreviousWord,
                       QKeySequence::SelectNextWord, QKeySequence::SelectPreviousWord,
                       QKeySequence::DeleteStartOfWord, QKeySequence::DeleteEndOfWord});
}

// Whether the text between the places both sides reached holds a number's separator, as
// in "1.234,56".
bool differsAcrossANumber(const Found& found) {
    const int from =
        std::min({found.memo.caret, found.memo.anchor, found.plain.caret, found.plain.anchor});
    // What a word step deleted lies after the places too.
    const auto kept = std::min(found.memo.text.size(), found.plain.text.size());
    const int deleted = std::max(0, static_cast<int>(found.before.text.size() - kept));
    const int to =
        std::max({found.memo.caret, found.memo.anchor, found.plain.caret, found.plain.anchor}) +
        deleted;
    static const QRegularExpression number(QStringLiteral("\\d[.,']\\d"));
    const auto near = [&](const State& state) {
        return state.text.mid(std::max(0, from - 2), to - from + 4).contains(number);
    };
    return near(found.before) || near(found.memo) || near(found.plain);
}

QString memoSelection(const Found& found) {
    const int from = std::min(found.memo.caret, found.memo.anchor);
    return found.memo.text.mid(from, std::abs(found.memo.caret - found.memo.anchor));
}

// Differences kept on purpose: each with its reason, and a sequence below that shows it.
// Two more are declared against the Windows edit control, and are none here:
// multi-level undo with redo, which QPlainTextEdit has too ("undo and redo several steps"),
// and every kind of line end read as one, which it does too ("line ends of any kind").
const QList<Known>& declaredDifferences() {
    static const QList<Known> declared{
        {"undo puts back the caret and the selection",
         "undoing a step puts the caret and selection back as they were before it, so that a "
         "selection typed over or deleted comes back selected; QPlainTextEdit leaves the caret "
         "after the restored text",
         [](const Found& found) {
             // The view follows the caret it puts back.
             return isUndo(found.step) && found.onlyIn({Field::Caret, Field::Anchor, Field::TopLine,
                                                         Field::CaretX, Field::CaretY});
         }},
        {"an amount is one word",
         "a point or a comma between digits is part of the word, so that a double click or "
         "Ctrl+arrow takes an amount such as 1.234,56 whole; QPlainTextEdit stops at the "
         "separator",
         [](const Found& found) { return isWordStep(found.step) && differsAcrossANumber(found); }},
        {"a double click on spaces selects the spaces",
         "a double click on a run of spaces selects that run; QPlainTextEdit selects the word "
         "before it, and the Windows edit control that word with the spaces",
         [](const Found& found) {
             const QString selected = memoSelection(found);
             return found.step.kind == Step::Kind::DoubleClick && !selected.isEmpty() &&
                    selected.trimmed().isEmpty();
         }},
        {"Tab moves the focus",
         "the memo takes no tabs: Tab and Shift+Tab go to the next and previous control of "
         "the form, as in a form whose memo does not want tabs; QPlainTextEdit types a tab",
         [](const Found& found) {
             return found.step.isKey(Qt::Key_Tab) || found.step.isKey(Qt::Key_Backtab);
         }},
        {"Ctrl+Y redoes",
         "Ctrl+Y redoes also where the desktop's redo key is only Ctrl+Shift+Z, as Windows "
         "users expect; QPlainTextEdit then takes Ctrl+Y for nothing",
         [](const Found& found) {
             return found.step.kind == Step::Kind::Key &&
                    found.step.key == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) &&
                    !found.step.isKey(QKeySequence::Redo);
         }},
        {"Shift+Enter ends the line",
         "Shift+Enter makes a line end as Enter does, its own undo step, since the memo's lines "
         "end only one way; QPlainTextEdit types a line separator within the paragraph, undone "
         "with the typing around it",
         [](const Found& found) {
             // The memo keeps the line end QPlainTextEdit's undo took away with the typing.
             return isUndo(found.step) && found.memo.text.size() == found.plain.text.size() + 1 &&
                    found.memo.text.count(u'\n') == found.plain.text.count(u'\n') + 1;
         }},
        {"lines not laid out again after an edit",
         "the memo lays out every line an edit changes at once, so that its view never "
         "stands past the text's last page nor beside its caret; QPlainTextEdit counts each "
         "line it has not laid out since an edit as one visual line until it shows it again, "
         "and sets its scroll range and top line by those counts, so that after an edit among "
         "long wrapped lines its view may stay past the last page or a line off",
         [](const Found& found) {
             // A page key also takes the caret a page of those counts on.
             const bool pageKey = found.step.isKey(Qt::Key_PageDown) ||
                                  found.step.isKey(Qt::Key_PageUp);
             return found.view && found.wraps && !found.step.isMouse() &&
                    found.plain.topLine > found.memo.topLine &&
                    (found.onlyIn({Field::TopLine, Field::CaretX, Field::CaretY}) ||
                     (pageKey && found.onlyIn({Field::TopLine, Field::Caret, Field::Anchor,
                                               Field::CaretX, Field::CaretY})));
         }},
        {"a Shift+click after a double click extends to a line's start",
         "after a double click, a Shift+click at the start of a line extends the selection by "
         "words to there, as it does anywhere else; QPlainTextEdit leaves the selection as it "
         "is, finding no start of a word to move to before a line's first character",
         [](const Found& found) {
             return found.shiftClickAtALineStart && found.plain.caret == found.before.caret &&
                    found.plain.anchor == found.before.anchor;
         }},
        {"Enter in an empty line is one undo step",
         "Enter in an empty line is undone at once, as anywhere else; QPlainTextEdit records a "
         "second step with it that changes no text, so that one of its undos does nothing to "
         "be seen",
         [](const Found& found) { return found.plainUndidNothingSeen; }},
        {"no drag and drop of the selection",
         "a press on the selection starts a new selection instead of dragging the selected "
         "text away: a listing is not rearranged by the mouse",
         [](const Found& found) { return found.dragAndDrop; }},
    };
    return declared;
}

// Differences still being worked on: each is tolerated where it shows, and a sequence below
// that shows it fails once it no longer does, so that its entry goes.
const QList<Known>& pendingDifferences() {
    static const QList<Known> pending{};
    return pending;
}

const Known* knownNamed(const QString& name) {
    for (const QList<Known>* list : {&declaredDifferences(), &pendingDifferences()}) {
        for (const Known& known : *list) {
            if (name == QLatin1String(known.name)) {
                return &known;
            }
        }
    }
    return nullptr;
}

// The known differences a found one is, declared ones first.
QStringList explain(const Found& found) {
    QStringList names;
    for (const QList<Known>* list : {&declaredDifferences(), &pendingDifferences()}) {
        for (const Known& known : *list) {
            if (known.shows(found)) {
                names << QLatin1String(known.name);
            }
        }
    }
    return names;
}

QString describe(const QList<Step>& steps, const Found& found) {
    QString out = found.index < 0
                      ? QStringLiteral("as loaded, before any of: %1\n").arg(writtenOut(steps))
                      : QStringLiteral("after step %1 \"%2\" of: %3\n")
                            .arg(found.index + 1)
                            .arg(found.step.written, writtenOut(steps));
    if (found.dragAndDrop) {
        out += QStringLiteral("  the press is on QPlainTextEdit's selection, which it would "
                              "drag and drop\n");
    }
    for (Field field : found.fields) {
        out += QStringLiteral("  %1: memo %2, QPlainTextEdit %3\n")
                   .arg(nameOf(field), found.memo.valueOf(field), found.plain.valueOf(field));
    }
    return out;
}

// ---- The texts the sequences start from

QString paragraph(int words) {
    QStringList parts;
    for (int k = 0; k < words; ++k) {
        parts << QStringLiteral("palavra%1").arg(k);
    }
    return parts.join(u' ');
}

QString numberedLines(int count) {
    QStringList lines;
    for (int k = 0; k < count; ++k) {
        lines << QStringLiteral("linha %1").arg(k);
    }
    return lines.join(u'\n');
}

const QString kShort = QStringLiteral("abc def ghi\njkl mno\n\npqr stu, vwx-yz");
const QString kRows = QStringLiteral("00000000123  05/01/2024      1.234,56  06/01/2024\n"
                                     "00000000124  05/01/2024  0000000012,37  06/01/2024\n"
                                     "Total: 1.246,93");

// ---- The two sides

class Sides {
  public:
    // mmLinhas' size in the form.
    static constexpr QSize kSize{633, 329};

    Sides() {
        auto* layout = new QHBoxLayout(&window_);
        memo = new ui::MemoEdit(&window_);
        plain = new QPlainTextEdit(&window_);
        for (QAbstractScrollArea* side :
             {static_cast<QAbstractScrollArea*>(memo), static_cast<QAbstractScrollArea*>(plain)}) {
            side->setFixedSize(kSize);
            side->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            side->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            layout->addWidget(side);
        }
        plain->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        plain->document()->setDocumentMargin(ui::memo_parts::kMargin);
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(11);
        memo->setFont(font);
        plain->setFont(font);
        window_.show();
    }

    QWidget& window() { return window_; }

    void load(const QString& text) {
        memo->setPlainText(text);
        plain->setPlainText(text);
        QGuiApplication::clipboard()->clear();
        if (QGuiApplication::clipboard()->supportsSelection()) {
            QGuiApplication::clipboard()->clear(QClipboard::Selection);
        }
        memo->setFocus(Qt::OtherFocusReason);
    }

    State memoState() const {
        State state;
        const memo::MemoEditor& editor = memo->editor();
        state.text = memo->toPlainText();
        state.caret = static_cast<int>(editor.text().offsetOf(editor.caret(), 1));
        state.anchor = static_cast<int>(editor.text().offsetOf(editor.anchor(), 1));
        state.rows = static_cast<int>(editor.layout().visualLineCount());
        state.topLine = static_cast<int>(memo->firstVisibleLine());
        const QRect caret = memo->cursorRectOf(editor.caret());
        state.caretX = caret.x();
        state.caretY = caret.y();
        return withClipboards(state);
    }

    State plainState() const {
        State state;
        state.text = plain->toPlainText();
        state.caret = plain->textCursor().position();
        state.anchor = plain->textCursor().anchor();
        // QPlainTextEdit lays out only what it has shown; the rest counts as it will show.
        auto* layout = qobject_cast<QPlainTextDocumentLayout*>(plain->document()->documentLayout());
        for (QTextBlock block = plain->document()->begin(); block.isValid(); block = block.next()) {
            layout->ensureBlockLayout(block);
            state.rows += block.layout()->lineCount();
        }
        state.topLine = plain->verticalScrollBar()->value();
        const QRect caret = plain->cursorRect();
        state.caretX = caret.x();
        state.caretY = caret.y();
        return withClipboards(state);
    }

    // Where QPlainTextEdit's caret is in view, so that its rectangle means something.
    bool plainCaretShown() const {
        return plain->viewport()->rect().contains(plain->cursorRect().center());
    }

    // A place in a side's viewport (see Step). `asPlain`: where QPlainTextEdit shows it.
    QPoint pointOf(QAbstractScrollArea* side, const QString& where, bool asPlain) const {
        if (!where.startsWith(u'@')) {
            return {where.section(u'/', 0, 0).toInt(), where.section(u'/', 1, 1).toInt()};
        }
        const int offset = where.mid(1).toInt();
        QRect caret;
        if (side == plain || asPlain) {
            QTextCursor cursor(plain->document());
            cursor.setPosition(std::clamp(offset, 0, plain->document()->characterCount() - 1));
            caret = plain->cursorRect(cursor);
        } else {
            caret = memo->cursorRectOf(
                memo->editor().text().positionAt(static_cast<std::uint64_t>(offset), 1));
        }
        return {caret.x() + 1, caret.center().y()};
    }

    // Whether a press at `point` would start dragging QPlainTextEdit's selection away.
    bool pressDragsSelection(QPoint point) const {
        const QTextCursor cursor = plain->textCursor();
        const int at = plain->cursorForPosition(point).position();
        // Its selection's end included, as QPlainTextEdit counts it.
        return cursor.hasSelection() && at >= cursor.selectionStart() &&
               at <= cursor.selectionEnd();
    }

    void perform(QAbstractScrollArea* side, const Step& step, bool view) {
        QWidget* viewport = side->viewport();
        const QPoint from = step.isMouse() ? pointOf(side, step.from, view) : QPoint();
        switch (step.kind) {
        case Step::Kind::Key:
            QTest::keyClick(side, step.key.key(), step.key.keyboardModifiers());
            break;
        case Step::Kind::Type:
            QTest::keyClicks(side, step.text);
            break;
        case Step::Kind::Click:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
            break;
        case Step::Kind::ShiftClick:
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, from);
            break;
        case Step::Kind::DoubleClick:
        case Step::Kind::TripleClick:
            // As a desktop delivers them: press, release, double click, release, and a third
            // press and release soon after for a triple click.
            QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, from);
            if (step.kind == Step::Kind::TripleClick) {
                QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
            }
            break;
        case Step::Kind::Drag:
        case Step::Kind::DoubleClickDrag: {
            const QPoint to = pointOf(side, step.to, view);
            if (step.kind == Step::Kind::DoubleClickDrag) {
                QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
                QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, from);
            } else {
                QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, from);
            }
            // Through the start distance first, as a hand moves.
            QTest::mouseMove(viewport, from + QPoint(QApplication::startDragDistance() + 1, 0));
            QTest::mouseMove(viewport, to);
            QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, to);
            break;
        }
        case Step::Kind::Wheel: {
            const QPointF at = QRectF(viewport->rect()).center();
            QWheelEvent wheel(at, viewport->mapToGlobal(at), {}, QPoint(0, step.delta),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(viewport, &wheel);
            break;
        }
        case Step::Kind::Menu: {
            const QList<QAction*> items = menuItems(side);
            QVERIFY(step.delta < items.size());
            items[step.delta]->trigger();
            break;
        }
        case Step::Kind::SetClipboard:
            break;
        }
    }

    // The items of a side's context menu, separators left out.
    QList<QAction*> menuItems(QAbstractScrollArea* side) {
        menu_.reset(side == memo ? memo->createContextMenu() : plain->createStandardContextMenu());
        QList<QAction*> items = menu_->actions();
        items.removeIf([](const QAction* action) { return action->isSeparator(); });
        return items;
    }

    // Loads the text, runs the steps on both sides and compares after each; the first
    // difference, if any. `view` adds the wrapping, the top line and the caret's place to
    // what is compared.
    std::optional<Found> run(const QString& text, const QList<Step>& steps, bool view) {
        load(text);
        if (std::optional<Found> found = compare(-1, Step{}, view)) {
            return found;
        }
        return goOn(steps, 0, view);
    }

    // Runs the steps from `first` on, as run() does.
    std::optional<Found> goOn(const QList<Step>& steps, qsizetype first, bool view) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        for (qsizetype k = first; k < steps.size(); ++k) {
            const Step& step = steps[k];
            if (step.kind == Step::Kind::SetClipboard) {
                clipboard->setText(step.text);
                continue;
            }
            if (step.kind == Step::Kind::Drag &&
                pressDragsSelection(pointOf(plain, step.from, view))) {
                // QPlainTextEdit would start a drag and drop, in a loop of its own.
                Found found{k, step, {}, memoState(), plainState(), true, view, false, {}};
                return found;
            }
            settle(step);
            // Each side starts from the clipboard as it was: what one side copies must not
            // reach the other.
            const QString copied = clipboard->text();
            before_ = memoState();
            plainUndoStepsBefore_ = plain->document()->availableUndoSteps();
            perform(memo, step, view);
            memoAfter_ = memoState();
            clipboard->setText(copied);
            perform(plain, step, view);
            if (qEnvironmentVariableIsSet("MEMO_DIFFERENTIAL_TRACE")) {
                trace(step);
            }
            if (std::optional<Found> found = compare(k, step, view)) {
                return found;
            }
        }
        return std::nullopt;
    }

    // The X11 selection once the steps are done, with the steps given to one side alone: what
    // a side offers stays its own, as on a desktop, where taking turns with the other side
    // would take it away. It is read once at the end, as another program reads it when it
    // pastes it, since reading it may fix what it holds.
    QString primaryAfter(QAbstractScrollArea* side, const QString& text, const QList<Step>& steps) {
        load(text);
        QClipboard* clipboard = QGuiApplication::clipboard();
        for (const Step& step : steps) {
            if (step.kind == Step::Kind::SetClipboard) {
                clipboard->setText(step.text);
            } else {
                settle(step);
                perform(side, step, false);
            }
        }
        return clipboard->text(QClipboard::Selection);
    }

    // Makes the memo hold and show what QPlainTextEdit does, with no history on either side,
    // so that a sequence can go on past a known difference.
    void catchUp() {
        const State target = plainState();
        memo->edit([&](memo::MemoEditor& editor) {
            editor.setText(ui::memo_parts::asView(target.text));
            editor.setSelection(
                editor.text().positionAt(static_cast<std::uint64_t>(target.anchor), 1),
                editor.text().positionAt(static_cast<std::uint64_t>(target.caret), 1));
        });
        memo->verticalScrollBar()->setValue(target.topLine);
        plain->document()->clearUndoRedoStacks();
    }

    ui::MemoEdit* memo = nullptr;
    QPlainTextEdit* plain = nullptr;

    // The double-click interval the sides are given: short, so that a click after a double
    // click is a new one after a short wait.
    static constexpr int kDoubleClickMs = 25;

  private:
    // A press soon after a double click near it is a triple click, also after other presses
    // on QPlainTextEdit and not on the memo. Each mouse step is what the script says: after a
    // double click, the next one waits until the time for a triple click is over.
    void settle(const Step& step) {
        if (step.isMouse() && doubleClicked_) {
            QTest::qWait(2 * kDoubleClickMs);
            doubleClicked_ = false;
        }
        if (step.kind == Step::Kind::DoubleClick || step.kind == Step::Kind::TripleClick ||
            step.kind == Step::Kind::DoubleClickDrag) {
            doubleClicked_ = true;
        }
    }

    // Both sides after a step, for whoever follows a sequence by hand.
    void trace(const Step& step) const {
        const State plainAfter = plainState();
        qInfo("%s: memo %d..%d %s, QPlainTextEdit %d..%d %s", qPrintable(step.written),
              memoAfter_.anchor, memoAfter_.caret, qPrintable(memoAfter_.valueOf(Field::Text)),
              plainAfter.anchor, plainAfter.caret, qPrintable(plainAfter.valueOf(Field::Text)));
    }

    std::optional<Found> compare(qsizetype index, const Step& step, bool view) {
        Found found{index, step,  {}, index < 0 ? memoState() : memoAfter_, plainState(), false,
                    view,  false, {}};
        found.before = before_;
        if (step.kind == Step::Kind::ShiftClick && step.from.startsWith(u'@')) {
            const int at = step.from.mid(1).toInt();
            found.shiftClickAtALineStart = plain->document()->findBlock(at).position() == at;
        }
        found.plainUndidNothingSeen =
            isUndo(step) && plain->document()->availableUndoSteps() < plainUndoStepsBefore_ &&
            found.plain.text == before_.text;
        const auto lines = static_cast<int>(found.memo.text.count(u'\n')) + 1;
        found.wraps = found.memo.rows > lines || found.plain.rows > lines;
        QList<Field> fields{Field::Text, Field::Caret, Field::Anchor, Field::Clipboard};
        if (view) {
            fields << Field::Rows << Field::TopLine;
            if (plainCaretShown()) {
                fields << Field::CaretX << Field::CaretY;
            }
        }
        for (Field field : fields) {
            if (!same(field, found.memo, found.plain)) {
                found.fields << field;
            }
        }
        return found.fields.isEmpty() ? std::nullopt : std::optional<Found>(found);
    }

    State withClipboards(State state) const {
        state.clipboard = QGuiApplication::clipboard()->text();
        return state;
    }

    QWidget window_;
    std::unique_ptr<QMenu> menu_; // the last menu a step chose from
    State before_;
    int plainUndoStepsBefore_ = 0;
    State memoAfter_;
    bool doubleClicked_ = false;
};

// The sequence without the steps its first difference does not need: each step left out in
// turn, and kept out where the same difference still shows after the same step.
QList<Step> shortened(Sides& sides, const QString& text, QList<Step> steps, bool view,
                      const Found& found) {
    steps = steps.first(found.index + 1);
    for (qsizetype k = steps.size() - 2; k >= 0; --k) {
        QList<Step> fewer = steps;
        fewer.removeAt(k);
        const std::optional<Found> again = sides.run(text, fewer, view);
        if (again && again->index == fewer.size() - 1 && again->signature() == found.signature()) {
            steps = fewer;
        }
    }
    return steps;
}

// ---- Seeded random sequences

struct Family {
    const char* name;
    QString (*text)(QRandomGenerator&);
    QStringList steps; // "@" in a step stands for a random offset in the text
    bool view;
};

QString randomShortLines(QRandomGenerator& random) {
    static const QStringList words{"abc", "de", "f",  "12,50",   "1.234,56", "x_y",
                                   "-",   ",",  "ão", "e\u0301", "\t"};
    QStringList lines;
    const int count = random.bounded(1, 6);
    for (int line = 0; line < count; ++line) {
        QStringList parts;
        const int length = random.bounded(0, 6);
        for (int k = 0; k < length; ++k) {
            parts << words[random.bounded(static_cast<int>(words.size()))];
        }
        lines << parts.join(random.bounded(4) == 0 ? QStringLiteral("  ") : QStringLiteral(" "));
    }
    return lines.join(u'\n');
}

QString randomManyShortLines(QRandomGenerator& random) {
    QStringList lines;
    const int count = random.bounded(20, 80);
    for (int line = 0; line < count; ++line) {
        lines << randomShortLines(random).replace(u'\n', u' ');
    }
    return lines.join(u'\n');
}

QString randomLongLines(QRandomGenerator& random) {
    QStringList lines;
    const int count = random.bounded(20, 80);
    for (int line = 0; line < count; ++line) {
        lines << (random.bounded(5) == 0 ? paragraph(random.bounded(10, 40))
                                         : QStringLiteral("linha %1").arg(line));
    }
    return lines.join(u'\n');
}

const QStringList kMoves{"Left",
                         "Right",
                         "Up",
                         "Down",
                         "Home",
                         "End",
                         "Ctrl+Left",
                         "Ctrl+Right",
                         "Ctrl+Home",
                         "Ctrl+End",
                         "Shift+Left",
                         "Shift+Right",
                         "Shift+Up",
                         "Shift+Down",
                         "Shift+Home",
                         "Shift+End",
                         "Ctrl+Shift+Left",
                         "Ctrl+Shift+Right",
                         "Ctrl+Shift+Home",
                         "Ctrl+Shift+End"};
const QStringList kEdits{"Backspace", "Del",    "Ctrl+Backspace", "Ctrl+Del",    "Return", "type:x",
                         "type:ab",   "type: ", "type:7,5",       "Ctrl+A",      "Ctrl+C", "Ctrl+X",
                         "Ctrl+V",    "Ctrl+Z", "Ctrl+Y",         "Ctrl+Shift+Z"};
const QStringList kMouse{"click:@", "shift+click:@", "dclick:@", "tclick:@", "drag:@>@"};
const QStringList kView{"PgDown", "PgUp", "Shift+PgDown", "wheel:-120", "wheel:120"};

const QList<Family>& families() {
    static const QList<Family> all{
        {"keys on short lines", randomShortLines, kMoves + kEdits, false},
        {"mouse and keys on short lines", randomShortLines, kMouse + kMoves + kEdits, false},
        {"view of short lines", randomManyShortLines, kView + kMoves + kMouse + kEdits, true},
        {"view of long lines", randomLongLines, kView + kMoves + kMouse + kEdits, true},
    };
    return all;
}

// MEMO_DIFFERENTIAL_SEEDS asks for more, to look for differences not yet known.
int seedsPerFamily() {
    bool given = false;
    const int seeds = qEnvironmentVariableIntValue("MEMO_DIFFERENTIAL_SEEDS", &given);
    return given && seeds > 0 ? seeds : 40;
}
constexpr int kRandomSteps = 30;

QList<Step> randomSteps(const Family& family, QRandomGenerator& random, qsizetype textSize) {
    QString script;
    for (int k = 0; k < kRandomSteps; ++k) {
        QString step = family.steps[random.bounded(static_cast<int>(family.steps.size()))];
        while (step.contains(QStringLiteral("@>")) || step.endsWith(u'@')) {
            const qsizetype at = step.indexOf(QStringLiteral("@>")) >= 0
                                     ? step.indexOf(QStringLiteral("@>"))
                                     : step.size() - 1;
            step.insert(at + 1, QString::number(random.bounded(static_cast<int>(textSize) + 1)));
        }
        script += (k ? QStringLiteral(", ") : QString()) + step;
    }
    return parse(script);
}

// ---- The named sequences

// A named sequence: the text it starts from, its steps, whether it compares the view, and the
// known difference it shows (none when empty), on the platforms where `shownHere` says so.
struct Sequence {
    QString name;
    QString text;
    QString script;
    bool view = false;
    QString expected;
    bool (*shownHere)() = nullptr;

    QString expectedHere() const { return shownHere && !shownHere() ? QString() : expected; }
};

// Where the desktop's redo key is Ctrl+Y too, both sides redo with it.
bool ctrlYIsNoRedoKey() {
    return !QKeySequence::keyBindings(QKeySequence::Redo)
                .contains(QKeySequence(Qt::ControlModifier | Qt::Key_Y));
}

// Adds rows to a table of sequences.
struct Rows {
    QList<Sequence>& table;
    void operator()(const char* name, const QString& text, const char* script, bool view = false,
                    const char* expected = "", bool (*shownHere)() = nullptr) const {
        table.append({QString::fromUtf8(name), text, QString::fromUtf8(script), view,
                      QString::fromUtf8(expected), shownHere});
    }
};

const QList<Sequence>& namedSequenceTable() {
    static const QList<Sequence> table = [] {
        QList<Sequence> rows;
        const Rows row{rows};
        const QString brokenWord = QString(200, u'x') + QStringLiteral("\nfim");
        const QString tabs = QStringLiteral("a\tb\tc\nxx\tyy");
        // Keys that move and select.
        row("arrows, Home and End", kShort,
            "Right, Right, Down, End, Up, Home, Left, Down*3, Right, Ctrl+End, Ctrl+Home");
        row("Ctrl+arrows by words", kShort, "Ctrl+Right*8, Ctrl+Left*5");
        row("Ctrl+arrows over dates", kRows, "Ctrl+Right*5, Ctrl+Left*3");
        row("Ctrl+Right over an amount", QStringLiteral("12,50 x"), "Ctrl+Right", false,
            "an amount is one word");
        row("Shift extends moves", kShort,
            "Shift+Right*2, Shift+Down, Shift+End, Ctrl+Shift+Left, Ctrl+Shift+End, "
            "Ctrl+Shift+Home, Right, Shift+Left, Left");
        row("Up and Down keep the column", kShort, "End, Down, Down, Down, Up, Up");
        row("Ctrl+A", kShort, "Down, Ctrl+A, Right");
        row("Ctrl+Up and Ctrl+Down", kShort, "Down, Ctrl+Down, Ctrl+Up");
        row("Shift+Up on the first line", QStringLiteral("ab cd"), "End, Shift+Up");
        row("Shift+Down on the last line", QStringLiteral("ab cd"), "Shift+Down");
        row("Up on the first line with a selection", QStringLiteral("ab cd"), "Shift+Right, Up");
        row("Down on the last line with a selection", QStringLiteral("ab cd"), "Shift+Right, Down");
        // Keys that edit.
        row("typing and Enter", kShort, "Ctrl+End, type:hello, Return, type:world, Enter");
        row("Backspace and Delete", kShort, "Right*5, Backspace, Del, Down, Backspace, Del");
        row("Backspace joins a line to the one before", kShort, "Down, Backspace");
        row("Delete joins the next line", kShort, "End, Del");
        row("Ctrl+Backspace and Ctrl+Delete", kShort,
            "Right*6, Ctrl+Backspace, Ctrl+Del, Ctrl+Del, Ctrl+End, Ctrl+Backspace*3");
        row("Ctrl+Backspace after an amount", QStringLiteral("x 1.234,56"), "End, Ctrl+Backspace",
            false, "an amount is one word");
        row("typing replaces the selection", kShort, "Shift+Right*3, type:X");
        row("Backspace of a selection across lines", kShort, "Right, Shift+Down*2, Backspace");
        row("Tab", kShort, "Tab, type:x", false, "Tab moves the focus");
        row("Shift+Enter", kShort, "Shift+Return, type:x, Ctrl+Z", false,
            "Shift+Enter ends the line");
        row("Ctrl+Enter", kShort, "Ctrl+Return");
        row("Insert does not overwrite", kShort, "Ins, type:xy");
        row("Home and Ctrl+Backspace on indented lines", QStringLiteral("   abc\n  d"),
            "End, Home, Home, Down, Ctrl+Backspace, Ctrl+Backspace");
        // Characters of more than one code unit.
        const QString combining = QStringLiteral("ae\u0301x");
        row("Left over a combining mark", combining, "End, Left, Left");
        row("Right over a combining mark", combining, "Right, Right");
        row("Backspace after a combining mark", combining, "End, Left, Backspace");
        row("Delete before a combining mark", combining, "Right, Del");
        row("an emoji with a skin tone and one joined",
            QStringLiteral("a") +
                QString::fromUcs4(U"\U0001F44D\U0001F3FD\U0001F468\u200D\U0001F469") + u'b',
            "Right*3, Left*2, Shift+Right, Del, End, Backspace");
        row("a surrogate pair", QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + u'b',
            "End, Left, Left, Right, Backspace, Ctrl+Z, Shift+Left, Del");
        // The clipboard, and line ends of every kind, which both read as one.
        row("copy and paste", kShort, "Ctrl+Shift+Right, Ctrl+C, Ctrl+End, Ctrl+V, Ctrl+V");
        row("cut and paste", kShort, "Shift+Down, Ctrl+X, Down, Ctrl+V");
        row("copy without a selection changes nothing", kShort,
            "Shift+Right, Ctrl+C, Right, Ctrl+C, Ctrl+X, Ctrl+V");
        row("Shift+Delete cuts and Shift+Insert pastes", kShort,
            "Ctrl+Shift+Right, Shift+Del, End, Shift+Ins, Ctrl+Shift+Left, Ctrl+Ins, Ctrl+V");
        row("select all and copy", kShort, "Ctrl+A, Ctrl+C, Ctrl+End, Ctrl+V");
        row("paste of nothing shows the caret", numberedLines(100), "Ctrl+A, Ctrl+V", true);
        row("line ends of any kind",
            QStringLiteral("a\r\nb\rc") + QChar(0x2028) + QStringLiteral("d\ne"),
            "Down*3, Shift+Up*2, Ctrl+C, Ctrl+End, Ctrl+V");
        row("pasted line ends of any kind", kShort,
            "clipboard:x\\r\\ny\\rz\\n, Ctrl+V, Ctrl+A, Ctrl+C");
        // Undo and redo.
        row("undo typing", kShort, "type:abc, Ctrl+Z");
        row("redo with Ctrl+Shift+Z", kShort, "type:abc, Ctrl+Z, Ctrl+Shift+Z");
        row("redo with Ctrl+Y", kShort, "type:abc, Ctrl+Z, Ctrl+Y", false, "Ctrl+Y redoes",
            ctrlYIsNoRedoKey);
        row("undo and redo several steps", kShort,
            "type:ab, Ctrl+End, type:cd, Ctrl+Z, Ctrl+Z, Ctrl+Shift+Z, Ctrl+Shift+Z, Ctrl+Z");
        row("undo a paste", kShort, "Shift+End, Ctrl+C, Ctrl+End, Ctrl+V, Ctrl+Z, Ctrl+Shift+Z");
        row("a new edit after undo drops redo", kShort, "type:a, Ctrl+Z, type:b, Ctrl+Shift+Z");
        row("undo a cut", kShort, "Shift+Down, Ctrl+X, Ctrl+Z", false,
            "undo puts back the caret and the selection");
        row("undo typing over a selection", kShort, "Shift+Right*3, type:X, Ctrl+Z", false,
            "undo puts back the caret and the selection");
        // Undoing Deletes puts the caret after what comes back, as QPlainTextEdit does.
        row("undo a Delete", kShort, "Del, Ctrl+Z");
        row("undo a Backspace run", kShort, "Ctrl+End, Backspace*3, Ctrl+Z");
        row("undo a Delete run", kShort, "Del*3, Ctrl+Z");
        row("undo Deletes in a row of a listing", kRows, "click:@56, Del*2, Ctrl+Z");
        row("undo Deletes from a row's start", kRows + u'\n' + kRows,
            "Down*2, Home, Del*3, Ctrl+Z");
        row("undo Deletes with typing and Backspaces between them", kRows,
            "click:@56, Del, type:xy, Backspace*2, Del, Ctrl+Z");
        row("undo typing across Enter", kShort, "type:ab, Return, type:cd, Ctrl+Z");
        row("undo a deletion beside typed text", QStringLiteral("- de\n, x_y"),
            "Ctrl+End, Ctrl+Left, Shift+Right, type:x, Home, type: , Ctrl+End, Ctrl+Backspace, "
            "Ctrl+Left, Del, Backspace, Ctrl+Z");
        row("undo Backspaces from typed text into a text of one line", QStringLiteral("abc"),
            "End, type:xy, Backspace*3, Ctrl+Z");
        row("undo Backspaces from typed text into the last of several lines",
            QStringLiteral("ab\ncd"), "Ctrl+End, type:xy, Backspace*3, Ctrl+Z");
        row("undo Backspaces over characters typed apart and brought together",
            QStringLiteral("ab\ncd"),
            "End, type:x, Ctrl+End, type:y, Left, Shift+Left*3, Backspace, Right, Backspace*2, "
            "Ctrl+Z");
        row("undo Backspaces over a Backspace undone", QStringLiteral("ab\ncd"),
            "Ctrl+End, type:xy, Backspace, Ctrl+Z, Backspace*3, Ctrl+Z");
        row("undo a Delete of a letter loaded and a mark pasted after it", QStringLiteral("ab\ncd"),
            "Right, clipboard:\u0301, Ctrl+V, Home, Del, Ctrl+Z");
        // The mouse, each side clicking where it shows the character.
        row("click", kShort, "click:@13, click:@2");
        row("click past a line's end", kShort, "click:600/6, click:600/20");
        row("shift+click extends", kShort, "click:@2, shift+click:@14, shift+click:@1");
        row("double click selects a word", kShort, "dclick:@5");
        row("double click on punctuation", kShort, "dclick:@27");
        row("double click on a date", kRows, "dclick:@16");
        row("triple click selects a line", kShort, "tclick:@5");
        row("triple click on the last line", kShort, "tclick:@25");
        row("drag selects", kShort, "drag:@2>@14");
        row("drag backwards", kShort, "drag:@14>@2");
        row("double click and drag by words", kShort, "ddrag:@5>@14, ddrag:@14>@1");
        row("typing after a click", kShort, "click:@5, type:Z, Ctrl+Z");
        row("shift+click after a double click", kShort, "dclick:@5, shift+click:@1");
        row("shift+click after a triple click", kShort, "tclick:@5, shift+click:@14");
        row("shift+click after a triple click and keys", kShort,
            "tclick:@14, Down, End, shift+click:@2");
        row("shift+click to a word's start after a double click", kShort,
            "dclick:@5, shift+click:@13");
        row("shift+click on a space after a double click", kShort, "dclick:@5, shift+click:@3");
        row("shift+click past a line's end after a double click", kShort,
            "dclick:@5, shift+click:@11");
        row("double click and drag to a word's start", kShort, "ddrag:@5>@13, ddrag:@13>@2");
        row("shift+click after a double click and a click", kShort,
            "dclick:@5, click:@9, shift+click:@1");
        row("shift+click at a line's start after a double click", kShort,
            "dclick:@5, shift+click:@12", false,
            "a Shift+click after a double click extends to a line's start");
        row("shift+click within a triple-clicked line that typing shortened",
            QStringLiteral("12,50 -"), "tclick:@4, Shift+Left, type: , shift+click:@4");
        row("shift+click after a double click and a click on its word", kShort,
            "dclick:@5, click:@6, shift+click:@14");
        row("shift+click after a double click and a click at its word's end", [] {
            QRandomGenerator random(91);
            return randomShortLines(random);
        }(), "End, type:ab, dclick:@6, click:@8, shift+click:@28");
        row("shift+click after a triple click and a click on its line", kShort,
            "tclick:@5, click:@2, shift+click:@14");
        row("double click on an amount", kRows, "dclick:@35", false, "an amount is one word");
        row("double click on spaces", kRows, "dclick:@12", false,
            "a double click on spaces selects the spaces");
        row("double click past a line's end", QStringLiteral("ab ,\nx"), "dclick:@4");
        row("double click past the end of a word", QStringLiteral("ab cd\nx"), "dclick:@5");
        row("double click at the end of a word", kShort, "dclick:@11");
        row("double click on a run of punctuation", QStringLiteral("a ,, x"), "dclick:@2");
        row("Ctrl+Right over a run of punctuation", QStringLiteral(",, x"), "Ctrl+Right");
        row("double click on a tab", QStringLiteral("abc\tdef"), "dclick:@3", false,
            "a double click on spaces selects the spaces");
        row("a press on the selection", kShort, "Shift+Down, drag:@3>@14", false,
            "no drag and drop of the selection");
        row("click below the text", kShort, "click:30/300");
        // The view: where the caret shows, wrapping, paging and the wheel; clicks at the
        // pixel where QPlainTextEdit shows the character.
        row("caret at the end of a row", kRows, "End", true);
        row("caret near a row's start", kRows, "Right*2, Down", true);
        row("click on a column", kRows, "click:@20", true);
        row("double click on a date in a row", kRows, "dclick:@16", true);
        row("wrap of a paragraph", paragraph(40), "End", true);
        row("wrap after hyphens", paragraph(40).replace(u' ', u'-'), "End", true);
        row("wrap after slashes", paragraph(40).replace(u' ', u'/'), "End", true);
        row("wrap after bars", paragraph(40).replace(u' ', u'|'), "End", true);
        row("dates and amounts kept whole",
            QStringLiteral("00000007919 | 02/02/2018 | 0000000012,37 | 03/02/2018 ").repeated(8),
            "End", true);
        row("End on a broken word", brokenWord, "End, End", true);
        row("a click past the end of a broken word", brokenWord, "click:620/6, Shift+Home", true);
        row("tab stops", tabs, "End", true);
        row("rows of tabbed lines", [] {
            QRandomGenerator random(28);
            return randomManyShortLines(random);
        }(), "", true);
        row("click after a tab", tabs, "click:@4", true);
        row("Page Down and Up", numberedLines(100), "PgDown, PgDown, PgUp", true);
        row("Shift+Page Down", numberedLines(100), "Shift+PgDown", true);
        row("wheel", numberedLines(100), "wheel:-120, wheel:-120, wheel:120", true);
        row("Ctrl+End scrolls to the caret", numberedLines(100), "Ctrl+End", true);
        row("Page Down on the last page", numberedLines(100), "Ctrl+End, Up, PgDown", true);
        row("Page Up to the first page", numberedLines(100), "PgDown, PgDown, PgUp, PgUp", true);
        row("a double click below the view", [] {
            QRandomGenerator random(2);
            return randomManyShortLines(random);
        }(), "dclick:@1519", true);
        row("a drag from below the view", [] {
            QRandomGenerator random(29);
            return randomManyShortLines(random);
        }(), "drag:@2031>@217", true);
        row("a paste scrolls to the caret among wrapped lines", [] {
            QRandomGenerator random(93);
            return randomLongLines(random);
        }(), "Shift+PgDown, Ctrl+C, type:ab, Ctrl+V", true);
        row("a triple click above the view among wrapped lines", [] {
            QRandomGenerator random(35);
            return randomLongLines(random);
        }(), "Ctrl+Shift+End, tclick:@807", true);
        row("Ctrl+End below a wrapped first line", [] {
            QRandomGenerator random(88);
            return randomLongLines(random);
        }(), "tclick:@1280, Ctrl+Backspace, Ctrl+Home, Ctrl+Right, shift+click:@1218, type:7,5, "
             "Ctrl+End", true);
        row("Ctrl+X with nothing selected shows the caret", [] {
            QRandomGenerator random(118);
            return randomManyShortLines(random);
        }(), "Backspace, drag:@952>@1039, dclick:@434, Ctrl+X", true);
        row("Shift+Page Down with the last line in the margin below", [] {
            QRandomGenerator random(112);
            return randomManyShortLines(random);
        }(), "Ctrl+End, click:@415, Home, Shift+PgDown", true);
        row("Page Down from a view scrolled down into a wrapped line", [] {
            QRandomGenerator random(84);
            return randomLongLines(random);
        }(), "Ctrl+End, tclick:@2910, PgDown", true);
        row("Page Down after the caret left and came back", [] {
            QRandomGenerator random(92);
            return randomLongLines(random);
        }(), "tclick:@300, PgUp, Right, Left, PgDown", true);
        row("an edit shortens a wrapped line near the end", [] {
            QRandomGenerator random(13);
            return randomLongLines(random);
        }(), "Ctrl+End, tclick:@1193, Return", true, "lines not laid out again after an edit");
        row("a page key after an edit among wrapped lines", [] {
            QRandomGenerator random(201);
            return randomLongLines(random);
        }(), "tclick:@395, Return, Shift+PgDown", true, "lines not laid out again after an edit");
        row("undo of Enter in an empty line", QStringLiteral("a\n\nb"),
            "Down, Return, Ctrl+Z, Ctrl+Z", false, "Enter in an empty line is one undo step");
        row("Down scrolls to the caret", numberedLines(100), "Down*30", true);
        return rows;
    }();
    return table;
}

// The X11 selection holds what was last selected, until something else is.
const QList<Sequence>& primarySequenceTable() {
    static const QList<Sequence> table = [] {
        QList<Sequence> rows;
        const Rows row{rows};
        row("selected with Shift", kShort, "Shift+Right*3, Shift+Down");
        row("selected with the mouse", kShort, "drag:@2>@14");
        row("double and triple click", kShort, "dclick:@5, tclick:@14");
        row("select all", kShort, "Ctrl+A");
        row("select all from the menu leaves it", kShort, "Shift+Right*3, Right, menu:6");
        row("kept when the caret moves", kShort, "Shift+Right*3, Right, Down, click:@20");
        row("a new selection", kShort, "Shift+Right*3, Right, Shift+Right");
        row("kept after a later edit", kShort, "Shift+Right*3, Right, type:x");
        row("kept after the selection is cut", kShort, "Shift+Right*3, Ctrl+X");
        return rows;
    }();
    return table;
}

} // namespace

class MemoDifferentialTest : public QObject {
    Q_OBJECT

  private:
    std::unique_ptr<Sides> sides;
    QMap<QString, int> tolerated; // known differences the random sequences showed, and how often

    // The first difference of a sequence must be `expected` (a declared or pending one), or
    // none when `expected` is empty.
    void check(const QString& text, const QList<Step>& steps, bool view, const QString& expected) {
        expect(sides->run(text, steps, view), steps, expected);
    }
    void expect(const std::optional<Found>& found, const QList<Step>& steps,
                const QString& expected) {
        if (expected.isEmpty()) {
            QVERIFY2(!found, found ? qPrintable(QStringLiteral("a difference not declared: ") +
                                                describe(steps, *found))
                                   : "");
            return;
        }
        const Known* known = knownNamed(expected);
        QVERIFY2(known, qPrintable(QStringLiteral("no difference named \"%1\"").arg(expected)));
        QVERIFY2(found, qPrintable(QStringLiteral("\"%1\" no longer shows in %2: take it off "
                                                  "the list of differences")
                                       .arg(expected, writtenOut(steps))));
        QVERIFY2(known->shows(*found),
                 qPrintable(QStringLiteral("expected \"%1\", found another difference: %2")
                                .arg(expected, describe(steps, *found))));
        qInfo("%s (%s): %s", known->name, known->reason, qPrintable(describe(steps, *found)));
    }

  private slots:
    void initTestCase() {
        QApplication::setDoubleClickInterval(Sides::kDoubleClickMs);
        sides = std::make_unique<Sides>();
        QVERIFY(QTest::qWaitForWindowExposed(&sides->window()));
        // The test is about fonts whose characters are a fraction of a pixel wide, as the
        // memo's fallback fonts on Linux are.
        const QFont font = sides->memo->font();
        QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"));
        const qreal advance = QFontMetricsF(font).horizontalAdvance(u'0');
        QVERIFY2(advance != std::floor(advance), qPrintable(QString::number(advance)));
        QCOMPARE(sides->memo->viewport()->size(), sides->plain->viewport()->size());
    }
    void cleanupTestCase() {
        QStringList counts;
        for (auto it = tolerated.cbegin(); it != tolerated.cend(); ++it) {
            counts << QStringLiteral("%1 × %2").arg(it.value()).arg(it.key());
        }
        qInfo("known differences the random sequences showed: %s",
              qPrintable(counts.join(QStringLiteral("; "))));
        sides.reset();
    }

    // Each known difference is shown by a sequence, which notices when it goes.
    void everyKnownDifferenceHasASequence() {
        QStringList expected;
        for (const QList<Sequence>* table : {&namedSequenceTable(), &primarySequenceTable()}) {
            for (const Sequence& sequence : *table) {
                expected << sequence.expected;
            }
        }
        for (const QList<Known>* list : {&declaredDifferences(), &pendingDifferences()}) {
            for (const Known& known : *list) {
                QVERIFY2(expected.contains(QLatin1String(known.name)), known.name);
            }
        }
        for (const QString& name : expected) {
            QVERIFY2(name.isEmpty() || knownNamed(name), qPrintable(name));
        }
    }

    void namedSequences_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("script");
        QTest::addColumn<bool>("view");
        QTest::addColumn<QString>("expected"); // a declared or pending difference, or none

        for (const Sequence& sequence : namedSequenceTable()) {
            QTest::newRow(qPrintable(sequence.name))
                << sequence.text << sequence.script << sequence.view << sequence.expectedHere();
        }
    }
    void namedSequences() {
        QFETCH(QString, text);
        QFETCH(QString, script);
        QFETCH(bool, view);
        QFETCH(QString, expected);
        check(text, parse(script), view, expected);
    }

    void primarySelection_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected"); // a pending difference, or none
        for (const Sequence& sequence : primarySequenceTable()) {
            QTest::newRow(qPrintable(sequence.name))
                << sequence.text << sequence.script << sequence.expectedHere();
        }
    }
    void primarySelection() {
        if (!QGuiApplication::clipboard()->supportsSelection()) {
            QSKIP(qPrintable(QStringLiteral("the platform \"%1\" has no X11 primary selection "
                                            "to compare; run under X11 (xcb) to compare it")
                                 .arg(QGuiApplication::platformName())));
        }
        QFETCH(QString, text);
        QFETCH(QString, script);
        QFETCH(QString, expected);
        const QList<Step> steps = parse(script);
        const QString memo = sides->primaryAfter(sides->memo, text, steps);
        const QString plain = sides->primaryAfter(sides->plain, text, steps);
        std::optional<Found> found;
        if (memo != plain) {
            const qsizetype last = steps.size() - 1;
            found = Found{last, steps[last], {Field::Primary}, {}, {}, false, false, false, {}};
            found->memo.primary = memo;
            found->plain.primary = plain;
        }
        expect(found, steps, expected);
    }

    // The context menu's items side by side, as screen readers read them: the keys after a
    // tab in each item's text (QPlainTextEdit's words are Qt's, here untranslated).
    void contextMenuItemsCarryTheirKeys() {
        sides->load(kShort);
        QStringList memoKeys;
        QStringList plainKeys;
        for (QAction* action : sides->menuItems(sides->memo)) {
            memoKeys << action->text().section(u'\t', 1);
        }
        for (QAction* action : sides->menuItems(sides->plain)) {
            plainKeys << action->text().section(u'\t', 1);
        }
        QCOMPARE(memoKeys, plainKeys);
    }

    void randomSequences_data() {
        QTest::addColumn<int>("family");
        QTest::addColumn<quint32>("seed");
        for (qsizetype f = 0; f < families().size(); ++f) {
            for (int seed = 1; seed <= seedsPerFamily(); ++seed) {
                QTest::addRow("%s, seed %d", families()[f].name, seed)
                    << static_cast<int>(f) << static_cast<quint32>(seed);
            }
        }
    }
    // Each difference must be a known one; the sequence goes on past it from where
    // QPlainTextEdit is.
    void randomSequences() {
        QFETCH(int, family);
        QFETCH(quint32, seed);
        const Family& chosen = families()[family];
        QRandomGenerator random(seed);
        const QString text = chosen.text(random);
        const QList<Step> steps = randomSteps(chosen, random, text.size());
        std::optional<Found> found = sides->run(text, steps, chosen.view);
        qsizetype caughtUpAt = -1; // the last step after which the sides were made alike
        while (found) {
            const QStringList names = explain(*found);
            if (!names.isEmpty() && chosen.view) {
                // The view's differences are of the metrics: where the sides scroll apart,
                // they stay apart.
                for (const QString& name : names) {
                    ++tolerated[name];
                }
                break;
            }
            // Made alike, the memo's history starts there and QPlainTextEdit's does not: an
            // undo or redo may reach a step only one side has, and a Shift+click may extend
            // by a word or line clicked before; the run can go no further.
            if (names.isEmpty() && caughtUpAt >= 0 &&
                (isUndo(found->step) || isRedo(found->step) ||
                 found->step.kind == Step::Kind::ShiftClick)) {
                break;
            }
            if (names.isEmpty()) {
                QString message = QStringLiteral("a difference not declared, from the text \"%1\" ")
                                      .arg(QString(text).replace(u'\n', QStringLiteral("\\n"))) +
                                  describe(steps, *found);
                if (caughtUpAt < 0) {
                    message += QStringLiteral("shortest: ") +
                               writtenOut(shortened(*sides, text, steps, chosen.view, *found));
                } else {
                    message += QStringLiteral("(the memo was made alike to QPlainTextEdit after "
                                              "step %1)")
                                   .arg(caughtUpAt + 1);
                }
                QFAIL(qPrintable(message));
            }
            for (const QString& name : names) {
                ++tolerated[name];
            }
            sides->catchUp();
            caughtUpAt = found->index;
            found = sides->goOn(steps, found->index + 1, chosen.view);
        }
    }
};

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    MemoDifferentialTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "memo_differential_test.moc"
