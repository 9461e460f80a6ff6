// The part of a visual line that the selection covers, as both windows paint it: its
// columns, and how far it reaches from the visual line's start, a selected line end shown
// by the window whose text box shows one.
#pragma once

#include "memo_editor.h"

#include <cstddef>
#include <optional>

namespace memo {

struct SelectedSpan {
    // Columns [from, to) of the visual line's line of text.
    std::size_t from = 0;
    std::size_t to = 0;
    // Units from the visual line's start: where the span starts, and where it ends with the
    // line end's mark.
    long long left = 0;
    long long right = 0;
};

// The selected part of visual line `shown`; none where the selection does not reach it or
// covers nothing of it to show.
std::optional<SelectedSpan> selectedSpan(const MemoEditor& editor, const VisualLine& shown,
                                         LineEndMark mark);

} // namespace memo
