// Where each character of the memo's text stands in the order text was put in. A text box
// built on a piece table over an append-only buffer (QPlainTextEdit's document) joins two
// deletions into one undo step only where the characters they take lie side by side in that
// buffer as well as in the text; this keeps just enough of that order to tell: the places
// where it breaks, a handful after any number of edits and one for a whole loaded text.
#pragma once

#include "memo_text.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace memo {

// A character's place in the order text was put in. Text put in without a line end between
// is one `stretch`, its characters counted by `index`: two characters were put in one right
// after the other when they share a stretch and their indexes follow. A line end starts a
// new stretch, since the buffer keeps line ends apart from the characters around them.
struct InsertedAt {
    std::uint64_t stretch = 0;
    std::uint64_t index = 0;

    friend bool operator==(const InsertedAt&, const InsertedAt&) = default;
};

// Where the order starts anew: from `at` on, the characters follow `first` one by one, each
// line end going on to the next stretch, until the next piece. Within a span's pieces `at`
// counts from the span's start: lines from its line, columns of its first line from its
// column.
struct OrderPiece {
    TextPosition at;
    InsertedAt first;

    friend bool operator==(const OrderPiece&, const OrderPiece&) = default;
};
using OrderPieces = std::vector<OrderPiece>;

class InsertionOrder {
  public:
    // A text of one empty line, as newly loaded.
    InsertionOrder() = default;

    // A whole text loaded anew, of `lineCount` lines, the last `lastLineLength` long. Each
    // of its lines is a stretch of its own, and text put in next follows its last character
    // only when it is a single line: a document loading text puts the line ends it meets
    // after all of the text.
    void reset(std::size_t lineCount, std::size_t lastLineLength);

    // Where the character after `position` was put in; at the text's end, where it would be.
    InsertedAt at(TextPosition position) const;
    // The pieces of the span from `from` to `to`, counted from `from`; none when it is empty.
    OrderPieces span(TextPosition from, TextPosition to) const;

    // The text between `from` and `to` (from <= to) replaced by text that ends at `end`. The
    // new text takes the order of `order`, pieces counted from `from` (what an undo or redo
    // puts back), or without it comes next in the order, as newly put in. The text after
    // `to` keeps its order. Returns the new text's pieces, counted from `from`.
    OrderPieces replace(TextPosition from, TextPosition to, TextPosition end,
                        const OrderPieces* order = nullptr);

    // The pieces, by place in the text; the first at its start.
    const OrderPieces& pieces() const { return pieces_; }

  private:
    void joinAround(std::size_t first, std::size_t last);

    OrderPieces pieces_{OrderPiece{}};
    InsertedAt next_; // where text put in next goes in the order
};

// Adds to `pieces` (of a span) the pieces `more` of the span that follows it from `at`
// (counted as `pieces` are), leaving out those that go on from the one before.
void appendPieces(OrderPieces& pieces, TextPosition at, const OrderPieces& more);

} // namespace memo
