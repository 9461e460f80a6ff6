// Fuzz target: the memo's editor driven by a run of keys, clicks, typing, pastes, undo steps
// and listings, under either window's rules, checked after each against what must hold
// whatever the rules: the text reads the same through lines and offsets, the caret lies on
// the visual line that shows it, the layout kept up edit by edit is the one made afresh, an
// edit's reported change turns the old text into the new, dead copies never outgrow the
// compaction's bound, a listing holds its lines, the order text was put in is kept as its
// shortest list of breaks, and undoing everything gives back the text the history started
// from, redoing everything the text it ended with, each where it stood in that order. The
// text's storage is made tiny, so that a few characters fill chunks, give lines storage of
// their own and set off compaction.
#include "memo/memo_editor.h"

#include "common/windows1252.h"
#include "returnfile/listing.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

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
    // A listed line's bytes: now and then one with a line end, which the text must refuse.
    std::string listedBytes() {
        std::string bytes;
        for (unsigned count = next() % 16; count > 0; --count) {
            bytes += kListedBytes[next() % std::size(kListedBytes)];
        }
        return bytes;
    }

  private:
    static constexpr char kListedBytes[] = {'a', ' ', '1', ',', '\0', '\x81', '\xE7', '\t',
                                            'b', '9', '.', '\x80', 'z', '-', '\n', '\r'};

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
    memo::MemoLayout fresh(text, measure, layout.rules());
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

    // The order text was put in breaks only where a piece starts: in order, within the text,
    // and each where the one before does not go on.
    const memo::OrderPieces& pieces = editor.insertionOrder().pieces();
    check(!pieces.empty() && pieces.front().at == TextPosition{});
    for (std::size_t k = 1; k < pieces.size(); ++k) {
        const memo::OrderPiece& before = pieces[k - 1];
        const memo::OrderPiece& piece = pieces[k];
        check(before.at < piece.at && text.clamp(piece.at) == piece.at);
        const memo::InsertedAt goesOn =
            piece.at.line == before.at.line
                ? memo::InsertedAt{before.first.stretch,
                                   before.first.index + piece.at.column - before.at.column}
                : memo::InsertedAt{before.first.stretch + piece.at.line - before.at.line,
                                   piece.at.column};
        check(goesOn != piece.first);
    }
}

// The old text and the change the editor reports make the new text.
void checkChange(const MemoEditor& editor, const std::u16string& before) {
    check(editor.lastChange().has_value());
    const MemoEditor::Change& change = *editor.lastChange();
    const memo::MemoText& text = editor.text();
    const std::u16string after = text.text(u"\n");
    const std::uint64_t from = text.offsetOf(change.from, 1);
    const std::uint64_t insertedEnd = text.offsetOf(change.insertedEnd, 1);
    check(from <= insertedEnd && from + change.removed.size() <= before.size());
    check(before.compare(0, from, after, 0, from) == 0);
    check(before.compare(from, change.removed.size(), change.removed) == 0);
    check(before.substr(from + change.removed.size()) == after.substr(insertedEnd));
}

// Lines listed, as a listing of the core hands them, with a failure part way now and then.
// `expected` gets the text it must leave: the lines listed until the failure, if any.
void list(MemoEditor& editor, Input& input, std::u16string& expected) {
    std::vector<std::string> lines;
    try {
        editor.setListing([&](returnfile::Listing& listing) {
            for (unsigned count = input.next() % 8; count > 0; --count) {
                const unsigned what = input.next();
                if (what % 7 == 0 && listing.count() > 0) {
                    listing.removeLast();
                    lines.pop_back();
                } else if (what % 11 == 0) {
                    throw std::runtime_error("reading failed");
                } else {
                    std::string bytes = input.listedBytes();
                    listing.append(bytes);
                    lines.push_back(std::move(bytes));
                    check(listing.count() == lines.size());
                }
            }
        });
    } catch (const std::runtime_error&) { // the reading failed
    } catch (const std::invalid_argument&) { // a line with a line end was refused
    }
    expected.clear();
    for (const std::string& line : lines) {
        for (const char byte : line) {
            check(byte != '\n' && byte != '\r');
            expected += common::windows1252Char(static_cast<unsigned char>(byte));
        }
        expected += u'\n';
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const Measure measure;
    memo::MemoStorage storage;
    storage.firstChunkChars = 1 + input.next() % 16;
    storage.chunkChars = 1 + input.next() % 64;
    storage.ownLineChars = 1 + input.next() % 32;
    const unsigned slackAndRules = input.next();
    storage.compactSlack = slackAndRules % 32;
    MemoEditor editor(measure, slackAndRules & 32 ? memo::kPlainTextEdit : memo::kEditControl,
                      storage);
    editor.setWidth(static_cast<int>(input.next() % 64));
    editor.setText(input.characters() + input.characters());
    std::u16string started = editor.text().text(u"\n");
    memo::OrderPieces startedOrder = editor.insertionOrder().pieces();

    for (int steps = 0; input.more() && steps < 200; ++steps) {
        const unsigned op = input.next();
        const std::uint64_t visualLine = input.next() % (editor.layout().visualLineCount() + 2);
        const int x = static_cast<int>(input.next() % 80) - 5;
        const std::u16string before = editor.text().text(u"\n");
        const std::uint64_t revision = editor.revision();
        bool listed = false;
        switch (op % 15) {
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
        case 14: {
            std::u16string expected;
            list(editor, input, expected);
            check(editor.text().text(u"\n") == expected);
            check(!editor.lastChange() && !editor.canUndo() && !editor.canRedo());
            check(editor.caret() == TextPosition{} && editor.anchor() == TextPosition{});
            started = expected;
            startedOrder = editor.insertionOrder().pieces();
            check(startedOrder.size() == 1);
            listed = true;
            break;
        }
        }
        checkConsistent(editor, measure);
        const memo::MemoText& text = editor.text();
        check(text.liveCharacters() <= text.storedCharacters());
        if (!listed && editor.revision() != revision) {
            checkChange(editor, before);
            // An edit leaves no more dead copies than the compaction allows.
            check(text.storedCharacters() - text.liveCharacters() <=
                  text.liveCharacters() + storage.compactSlack);
        }
    }

    while (editor.canRedo()) {
        editor.redo();
    }
    const std::u16string redone = editor.text().text(u"\n");
    const memo::OrderPieces redoneOrder = editor.insertionOrder().pieces();
    while (editor.canUndo()) {
        editor.undo();
    }
    // Undo and redo put the text back where it stood in the order it was put in.
    check(editor.text().text(u"\n") == started);
    check(editor.insertionOrder().pieces() == startedOrder);
    while (editor.canRedo()) {
        editor.redo();
    }
    check(editor.text().text(u"\n") == redone);
    check(editor.insertionOrder().pieces() == redoneOrder);
    return 0;
}
