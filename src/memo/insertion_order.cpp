// The order text was put in, as a short list of the places where it breaks.
#include "insertion_order.h"

#include <algorithm>
#include <iterator>

namespace memo {

namespace {

// Where the character at `position` stands, counted on from `piece`, which starts before it.
InsertedAt following(const OrderPiece& piece, TextPosition position) {
    if (position.line == piece.at.line) {
        return {piece.first.stretch, piece.first.index + (position.column - piece.at.column)};
    }
    return {piece.first.stretch + (position.line - piece.at.line), position.column};
}

// `position` counted from `origin`, and back.
TextPosition relativeTo(TextPosition origin, TextPosition position) {
    // Needs origin <= position, as the differences are unsigned. Only on the origin's own line
    // does the column shift.
    if (position.line == origin.line) {
        return {0, position.column - origin.column};
    }
    return {position.line - origin.line, position.column};
}

TextPosition absoluteFrom(TextPosition origin, TextPosition relative) {
    if (relative.line == 0) {
        return {origin.line, origin.column + relative.column};
    }
    return {origin.line + relative.line, relative.column};
}

bool startsBefore(const OrderPiece& piece, TextPosition position) {
    return piece.at < position;
}

bool startsAfter(TextPosition position, const OrderPiece& piece) {
    return position < piece.at;
}

} // namespace

void InsertionOrder::reset(std::size_t lineCount, std::size_t lastLineLength) {
    pieces_.assign(1, OrderPiece{});
    // A single line of 5 characters uses stretch 0 up to index 4, so new text goes on at index 5.
    // Three lines use stretches 0 to 2, so new text opens stretch 3.
    next_ = lineCount == 1 ? InsertedAt{0, lastLineLength} : InsertedAt{lineCount, 0};
}

InsertedAt InsertionOrder::at(TextPosition position) const {
    // The piece before the first one starting after `position` covers it. There always is one,
    // since a piece stands at the text's start.
    const auto after = std::upper_bound(pieces_.begin(), pieces_.end(), position, startsAfter);
    return following(*std::prev(after), position);
}

OrderPieces InsertionOrder::span(TextPosition from, TextPosition to) const {
    if (to <= from) {
        return {};
    }
    // A span may begin in the middle of a piece, so its first piece is worked out; the loop then
    // adds those starting strictly inside.
    OrderPieces out{{{}, at(from)}};
    for (auto it = std::upper_bound(pieces_.begin(), pieces_.end(), from, startsAfter);
         it != pieces_.end() && it->at < to; ++it) {
        out.push_back({relativeTo(from, it->at), it->first});
    }
    return out;
}

OrderPieces InsertionOrder::replace(TextPosition from, TextPosition to, TextPosition end,
                                    const OrderPieces* order) {
    // Read before the pieces change: the piece that gives this order may start inside the replaced
    // span and be removed below.
    const InsertedAt after = at(to);
    OrderPieces inserted;
    if (order != nullptr) {
        inserted = *order;
    } else if (end != from) {
        inserted.push_back({{}, next_});
        const TextPosition length = relativeTo(from, end);
        // From stretch 4, index 2, putting in "abc" moves on to index 5, while "ab", a line end
        // and "cd" move on to stretch 5, index 2. Text put back with `order` leaves this
        // untouched.
        next_ = length.line == 0 ? InsertedAt{next_.stretch, next_.index + length.column}
                                 : InsertedAt{next_.stretch + length.line, length.column};
    }
    // What starts within the replaced span goes; what follows it moves with the text.
    const auto first = std::lower_bound(pieces_.begin(), pieces_.end(), from, startsBefore);
    // A piece starting exactly at `to` goes as well, because the one put at `end` with `after`
    // takes its place.
    const auto last = std::upper_bound(first, pieces_.end(), to, startsAfter);
    for (auto it = last; it != pieces_.end(); ++it) {
        // With columns 2 to 6 of a line deleted, a piece at column 9 of it is 3 past `to` and
        // lands at column 5; pieces on later lines keep their column.
        it->at = absoluteFrom(end, relativeTo(to, it->at));
    }
    OrderPieces put;
    put.reserve(inserted.size() + 1);
    for (const OrderPiece& piece : inserted) {
        put.push_back({absoluteFrom(from, piece.at), piece.first});
    }
    put.push_back({end, after});
    // Taken as a number because erasing and inserting invalidate the iterators.
    const auto index = static_cast<std::size_t>(first - pieces_.begin());
    pieces_.insert(pieces_.erase(first, last), put.begin(), put.end());
    joinAround(index, index + put.size());
    return inserted;
}

// Leaves out the pieces from `first` to `last` (and the one after) that go on from the one
// before them, and those that are empty.
void InsertionOrder::joinAround(std::size_t first, std::size_t last) {
    std::size_t kept = first;
    const std::size_t end = std::min(last + 1, pieces_.size());
    for (std::size_t k = first; k < end; ++k) {
        const OrderPiece piece = pieces_[k];
        // Two pieces at one place mean the earlier covers no text, so the later replaces it and is
        // then compared with the piece before both.
        if (kept > 0 && pieces_[kept - 1].at == piece.at) {
            --kept;
        }
        if (kept == 0 || following(pieces_[kept - 1], piece.at) != piece.first) {
            pieces_[kept++] = piece;
        }
    }
    pieces_.erase(pieces_.begin() + static_cast<std::ptrdiff_t>(kept),
                  pieces_.begin() + static_cast<std::ptrdiff_t>(end));
}

void appendPieces(OrderPieces& pieces, TextPosition at, const OrderPieces& more) {
    for (const OrderPiece& piece : more) {
        const OrderPiece moved{absoluteFrom(at, piece.at), piece.first};
        // The last piece may have been left without text, as when `more` starts where it does; it
        // yields to the new one.
        if (!pieces.empty() && pieces.back().at == moved.at) {
            pieces.pop_back();
        }
        if (pieces.empty() || following(pieces.back(), moved.at) != moved.first) {
            pieces.push_back(moved);
        }
    }
}

} // namespace memo
