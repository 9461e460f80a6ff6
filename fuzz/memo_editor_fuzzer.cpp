// Fuzz target: the memo's editor driven by a run of keys, clicks, typing, pastes and undo
// steps, checked after each against what must hold whatever the rules: the text reads the
// same through lines and offsets, the caret lies on the visual line that shows it, the layout
// kept up edit by edit is the one made afresh, and undoing everything gives back the text the
// history started from, redoing everything the text it ended with.
#include "memo/memo_editor.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using memo::MemoEditor;
using memo::TextPosition;

// Narrow and wide characters, so that lines wrap in uneven places.
class Measure final : public memo::TextMeasure {
  public:
    int advance(char16_t c) const override {
        return (c < 0x80 ? 7 : c < 0x3000 ? 9 : 14) * kUnitsPerPixel;
    }
};

// Characters worth typing: spaces and tabs to wrap at, digits with points and commas, line
// ends of every kind, letters outside ASCII and a surrogate pair's halves.
constexpr char16_t kAlphabet[] = {u'a',      u'b',      u' ',      u'\t',    u'1', u'.',
                                  u',',      u'\n',     u'\r',     u'_',     u'-', u'\u00E7',
                                  u'\u2028', u'\u4E2D', u'\xD83D', u'\xDE00'};

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}
    bool more() const { return at_ < size_; }
    unsigned next() { return at_ < size_ ? data_[at_++] : 0; }
    std::u16string characters() {
        std::u16string text;
        for (unsigned count = next() % 12; count > 0; --count) {
            text += kAlphabet[next() % std::size(kAlphabet)];
        }
        return text;
    }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Says which rule broke before stopping, so that a crash report names it.
#define check(holds)                                                                               \
    do {                                                                                           \
        if (!(holds)) {                                                                            \
            std::fprintf(stderr, "broken at line %d: %s\n", __LINE__, #holds);                     \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

void checkConsistent(const MemoEditor& editor, const Measure& measure) {
    const memo::MemoText& text = editor.text();
    const std::u16string whole = text.text(u"\n");
    check(text.characterCount(1) == whole.size());
    check(text.characterCount(2) == whole.size() + text.lineCount() - 1);
    std::size_t lineEnds = 0;
    for (const char16_t c : whole) {
        lineEnds += c == u'\n';
    }
    check(lineEnds + 1 == text.lineCount());

    for (const TextPosition position : {editor.caret(), editor.anchor()}) {
        check(text.clamp(position) == position);
        for (const unsigned endLength : {1u, 2u}) {
            check(text.positionAt(text.offsetOf(position, endLength), endLength) == position);
        }
        // The caret is on the visual line that shows it, and a click where it is puts it there.
        const memo::MemoLayout& layout = editor.layout();
        const std::uint64_t visual = layout.visualLineOf(position);
        const memo::VisualLine shown = layout.visualLine(visual);
        check(shown.line == position.line && shown.start <= position.column &&
              position.column <= shown.end);
        check(layout.positionAt(visual, layout.xOf(position)) == position);
    }
    check(text.text(editor.selectionStart(), editor.selectionEnd(), u"\n") ==
          editor.selectedText(u"\n"));

    // The visual lines, in order, are every line cut into pieces.
    const memo::MemoLayout& layout = editor.layout();
    memo::MemoLayout fresh(text, measure);
    fresh.setWidth(layout.width());
    check(fresh.visualLineCount() == layout.visualLineCount());
    std::size_t line = 0;
    std::size_t column = 0;
    for (std::uint64_t k = 0; k < layout.visualLineCount(); ++k) {
        const memo::VisualLine shown = layout.visualLine(k);
        if (shown.line != line) {
            check(shown.line == line + 1 && column == text.line(line).size());
            line = shown.line;
            column = 0;
        }
        check(shown.start == column && shown.end >= shown.start &&
              (shown.end > shown.start || text.line(line).empty()));
        column = shown.end;
    }
    check(line + 1 == text.lineCount() && column == text.line(line).size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const Measure measure;
    MemoEditor editor(measure);
    editor.setWidth(static_cast<int>(input.next() % 64));
    editor.setText(input.characters() + input.characters());
    const std::u16string started = editor.text().text(u"\n");

    for (int steps = 0; input.more() && steps < 200; ++steps) {
        const unsigned op = input.next();
        const std::uint64_t visualLine = input.next() % (editor.layout().visualLineCount() + 2);
        const int x = static_cast<int>(input.next() % 80) - 5;
        switch (op % 14) {
        case 0:
        case 1:
            editor.type(input.characters());
            break;
        case 2:
            editor.insert(input.characters());
            break;
        case 3:
            editor.move(static_cast<MemoEditor::Move>(op / 14 % 12), op & 0x80, op % 5);
            break;
        case 4:
            editor.deleteBackward(op & 0x40);
            break;
        case 5:
            editor.deleteForward(op & 0x40);
            break;
        case 6:
            editor.press(visualLine, x, static_cast<MemoEditor::Unit>(op / 14 % 3), op & 0x80);
            break;
        case 7:
            editor.drag(visualLine, x);
            break;
        case 8:
            editor.undo();
            break;
        case 9:
            editor.redo();
            break;
        case 10:
            editor.removeSelection();
            break;
        case 11:
            editor.selectAll();
            break;
        case 12:
            editor.setWidth(x);
            break;
        case 13:
            editor.newLine();
            break;
        }
        checkConsistent(editor, measure);
    }

    while (editor.canRedo()) {
        editor.redo();
    }
    const std::u16string redone = editor.text().text(u"\n");
    while (editor.canUndo()) {
        editor.undo();
    }
    check(editor.text().text(u"\n") == started);
    while (editor.canRedo()) {
        editor.redo();
    }
    check(editor.text().text(u"\n") == redone);
    return 0;
}
