// The memo's per-line tables: their sizing, and the running totals kept over them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace memo {

// Resizes a table that holds one entry per line, leaving room for more: the first Enter
// typed into a freshly listed million lines then moves entries within the table instead of
// copying it into fresh memory, whose pages alone cost tens of milliseconds.
template <class Table> void resizeWithRoom(Table& table, std::size_t size) {
    if (table.capacity() < size) {
        table.reserve(size + size / 8 + 1024);
    }
    table.resize(size);
}

// Brings `totals` up to date for `count` lines: entry k becomes the sum of `sizeOf(j)` for
// every line j before k. The entries below `valid` are still right and kept, so an edit of one
// line makes only the totals after it be added up again, and only when next asked for.
template <class SizeOf>
void updateRunningTotals(std::vector<std::uint64_t>& totals, std::size_t& valid, std::size_t count,
                         SizeOf sizeOf) {
    if (valid >= count && totals.size() == count) {
        return;
    }
    resizeWithRoom(totals, count);
    if (valid == 0) {
        totals[0] = 0;
        valid = 1;
    }
    for (std::size_t k = valid; k < count; ++k) {
        totals[k] = totals[k - 1] + sizeOf(k - 1);
    }
    valid = count;
}

} // namespace memo
