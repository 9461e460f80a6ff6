// The selected part of a visual line.
#include "selected_span.h"

#include <algorithm>

namespace memo {

std::optional<SelectedSpan> selectedSpan(const MemoEditor& editor, const VisualLine& shown,
                                         LineEndMark mark) {
    const TextPosition start = editor.selectionStart();
    const TextPosition end = editor.selectionEnd();
    const TextPosition lineStart{shown.line, shown.start};
    const TextPosition lineEnd{shown.line, shown.end};
    if (start == end || end <= lineStart || lineEnd < start) {
        return std::nullopt;
    }
    const MemoLayout& layout = editor.layout();
    SelectedSpan span;
    span.from = std::max(start, lineStart).column;
    span.to = std::min(end, lineEnd).column;
    // Measured from the visual line's start: where a line wraps, the layout places the
    // position on the next visual line.
    span.left = layout.xIn(shown, span.from);
    span.right = layout.xIn(shown, span.to);
    const bool lineEndSelected =
        end.line > shown.line && shown.end == editor.text().line(shown.line).size();
    if (mark == LineEndMark::SpaceWidth && lineEndSelected) {
        span.right += layout.advance(u' ');
    } else if (span.from == span.to) {
        return std::nullopt;
    }
    return span;
}

} // namespace memo
