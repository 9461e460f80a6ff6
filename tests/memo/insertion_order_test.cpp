// The order text was put in, kept as a list of breaks, against the same order kept character
// by character through edits, pastes of lines and their undoing.
#include "memo/insertion_order.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

using memo::InsertedAt;
using memo::InsertionOrder;
using memo::OrderPieces;
using memo::TextPosition;

// Each character's place in the order, line by line: the order as it must read.
using Places = std::vector<std::vector<InsertedAt>>;

// Runs the same edits through InsertionOrder and through a plain model, Places, that stores a
// place for each character, and compares the two after each edit. An edit takes out the text
// between two positions and puts new text there: split and endOf give that text's lines and its
// end, takeOut and putIn change the model. What an edit removed goes on a stack in both forms, and
// the text "<" pops it and puts it back. The span has to be asked for before replace changes the
// order.
std::vector<std::u16string> split(std::u16string_view text) {
    std::vector<std::u16string> lines(1);
    for (const char16_t c : text) {
        if (c == u'\n') {
            lines.emplace_back();
        } else {
            lines.back() += c;
        }
    }
    return lines;
}

// Gives the position just after text put in at from. A single line moves the column on; with more,
// the column is the length of the last: x, y and z on three lines put in at {1, 1} end at {3, 1}.
TextPosition endOf(TextPosition from, std::u16string_view text) {
    const std::vector<std::u16string> lines = split(text);
    if (lines.size() == 1) {
        return {from.line, from.column + lines[0].size()};
    }
    return {from.line + lines.size() - 1, lines.back().size()};
}

// The places between `from` and `to` taken out of `places`, line ends apart.
Places takeOut(Places& places, TextPosition from, TextPosition to) {
    Places taken(to.line - from.line + 1);
    std::vector<InsertedAt>& first = places[from.line];
    const std::vector<InsertedAt>& last = places[to.line];
    for (std::size_t line = from.line; line <= to.line; ++line) {
        const std::size_t start = line == from.line ? from.column : 0;
        const std::size_t end = line == to.line ? to.column : places[line].size();
        taken[line - from.line].assign(places[line].begin() + static_cast<long>(start),
                                       places[line].begin() + static_cast<long>(end));
    }
    // Copied before first is cut, because first and last are the same line when the range stays
    // within one.
    std::vector<InsertedAt> rest(last.begin() + static_cast<long>(to.column), last.end());
    first.resize(from.column);
    first.insert(first.end(), rest.begin(), rest.end());
    // What was left of the last line has joined the first, so the lines after from.line up to
    // to.line go; within one line this range is empty.
    places.erase(places.begin() + static_cast<long>(from.line) + 1,
                 places.begin() + static_cast<long>(to.line) + 1);
    return taken;
}

// Needs at least one line in put, even an empty one, as split gives for an empty text.
void putIn(Places& places, TextPosition at, const Places& put) {
    std::vector<InsertedAt>& line = places[at.line];
    std::vector<InsertedAt> rest(line.begin() + static_cast<long>(at.column), line.end());
    line.resize(at.column);
    line.insert(line.end(), put[0].begin(), put[0].end());
    places.insert(places.begin() + static_cast<long>(at.line) + 1, put.begin() + 1, put.end());
    // The insertion above may move the lines in memory, so line is no longer used and the target
    // is looked up again. With a single line put in, it is at.line itself.
    places[at.line + put.size() - 1].insert(places[at.line + put.size() - 1].end(), rest.begin(),
                                            rest.end());
}

struct Edit {
    // Neither position is read for an undo, which takes its own from the edit it undoes.
    TextPosition from;
    TextPosition to;
    std::u16string_view text; // put in anew; "<" undoes the last edit not yet undone
};

TEST(InsertionOrderTest, ReadsAsTheOrderKeptCharacterByCharacter) {
    const struct {
        const char* name;
        std::u16string_view text;
        std::vector<Edit> edits;
    } cases[] = {
        {"typing_at_the_end_of_one_line", u"abc", {{{0, 3}, {0, 3}, u"x"}, {{0, 4}, {0, 4}, u"y"}}},
        {"typing_at_the_end_of_several_lines", u"ab\ncd", {{{1, 2}, {1, 2}, u"x"}}},
        {"typing_apart", u"ab\ncd", {{{0, 1}, {0, 1}, u"x"}, {{1, 2}, {1, 2}, u"y"}}},
        {"a_paste_of_lines_in_a_line",
         u"ab\ncd\nef",
         {{{1, 1}, {1, 1}, u"x\ny\nz"}, {{0, 1}, {2, 0}, u""}, {{}, {}, u"<"}, {{}, {}, u"<"}}},
        {"a_deletion_over_pieces_undone",
         u"abcd\nef",
         {{{0, 1}, {0, 1}, u"x"},
          {{0, 3}, {0, 3}, u"yz"},
          {{0, 0}, {1, 1}, u""},
          {{0, 0}, {0, 0}, u"w"},
          {{}, {}, u"<"},
          {{}, {}, u"<"}}},
        {"typing_over_a_selection_across_lines",
         u"ab\ncd\nef",
         {{{0, 1}, {2, 1}, u"xy"}, {{0, 3}, {0, 3}, u"\n"}, {{}, {}, u"<"}, {{}, {}, u"<"}}},
        {"an_empty_text", u"", {{{0, 0}, {0, 0}, u"a\n"}, {{1, 0}, {1, 0}, u"b"}}},
    };
    for (const auto& c : cases) {
        const std::vector<std::u16string> lines = split(c.text);
        InsertionOrder order;
        order.reset(lines.size(), lines.back().size());
        Places places;
        for (std::size_t line = 0; line < lines.size(); ++line) {
            places.emplace_back();
            for (std::size_t column = 0; column < lines[line].size(); ++column) {
                places.back().push_back({line, column});
            }
        }
        // Text put in after a single line goes on in its stretch: after abc the next place is 0/3.
        // Several lines are followed by a new stretch: two lines give 2/0.
        InsertedAt next =
            lines.size() == 1 ? InsertedAt{0, lines[0].size()} : InsertedAt{lines.size(), 0};
        struct Done {
            TextPosition from;
            TextPosition end;
            TextPosition to;
            OrderPieces removed;
            Places removedPlaces;
        };
        std::vector<Done> done;
        for (std::size_t k = 0; k < c.edits.size(); ++k) {
            const Edit& edit = c.edits[k];
            if (edit.text == u"<") {
                // A copy, as pop_back destroys the entry.
                const Done undone = done.back();
                done.pop_back();
                // The range taken out ends where the new text ended, and the text put back ends at
                // the old to. The saved pieces must bring back its old places; next is not moved
                // back.
                order.replace(undone.from, undone.end, undone.to, &undone.removed);
                takeOut(places, undone.from, undone.end);
                putIn(places, undone.from, undone.removedPlaces);
            } else {
                const TextPosition end = endOf(edit.from, edit.text);
                Done now{edit.from, end, edit.to, order.span(edit.from, edit.to), {}};
                now.removedPlaces = takeOut(places, edit.from, edit.to);
                order.replace(edit.from, edit.to, end);
                // New text follows the last put in, each line end starting a new stretch.
                const std::vector<std::u16string> putLines = split(edit.text);
                Places put(putLines.size());
                for (std::size_t line = 0; line < putLines.size(); ++line) {
                    if (line > 0) {
                        // Pasting x, y and z on three lines into a text of three lines gives them
                        // 3/0, 4/0 and 5/0.
                        next = {next.stretch + 1, 0};
                    }
                    for (std::size_t column = 0; column < putLines[line].size(); ++column) {
                        put[line].push_back(next);
                        // Places follow the order of typing, not the position: in abcd above ef, x
                        // and then yz put in apart get 2/0, 2/1 and 2/2.
                        ++next.index;
                    }
                }
                putIn(places, edit.from, put);
                done.push_back(std::move(now));
            }
            for (std::size_t line = 0; line < places.size(); ++line) {
                for (std::size_t column = 0; column < places[line].size(); ++column) {
                    const InsertedAt at = order.at({line, column});
                    const InsertedAt expected = places[line][column];
                    EXPECT_TRUE(at == expected)
                        << c.name << " after edit " << k << " at " << line << ":" << column << ": "
                        << at.stretch << "/" << at.index << ", expected " << expected.stretch << "/"
                        << expected.index;
                }
            }
        }
    }
}

} // namespace
