// Sizing the memo's per-line tables.
#pragma once

#include <cstddef>

namespace common {

// Resizes a table that holds one entry per line, leaving room for more: the first Enter
// typed into a freshly listed million lines then moves entries within the table instead of
// copying it into fresh memory, whose pages alone cost tens of milliseconds.
template <class Table> void resizeWithRoom(Table& table, std::size_t size) {
    if (table.capacity() < size) {
        table.reserve(size + size / 8 + 1024);
    }
    table.resize(size);
}

} // namespace common
