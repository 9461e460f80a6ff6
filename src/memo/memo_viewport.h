// Which visual lines of the memo a window shows, and how that follows the caret, the keys
// that turn a page and a text that wraps anew: the scroll position both windows keep, and
// the page a view of a given height shows, by the control's view rules, so that they scroll
// alike and neither writes the rules again. Page Down and Up are decided here.
#pragma once

#include "memo_editor.h"

#include <cstdint>
#include <functional>

namespace memo {

// The view as whole visual lines: the first one shown and how many fit. A window turns its
// pixels into rows, draws from top(), and sets its scroll bar from top(), page() and the
// layout's count.
class MemoViewport {
  public:
    // Visual lines the view shows whole (each at least 1): with a text document's margin,
    // fewer with the text's first line at the top (`atStart`) or its last at the bottom
    // (`atEnd`, how far the view scrolls) than in between (`scrolled`). Rows `rowHeight` high,
    // below `marginAbove` at the top, and `shiftWithinLine` lower once scrolled into a wrapped
    // line, as a text document rounds a line's height; the page keys count with both.
    struct Page {
        std::uint64_t atStart = 1;
        std::uint64_t scrolled = 1;
        std::uint64_t atEnd = 1;
        int rowHeight = 1;
        int marginAbove = 0;
        int shiftWithinLine = 0;
    };

    // `editor` must outlive the viewport.
    MemoViewport(MemoEditor& editor, const ViewRules& rules);
    const MemoEditor& editor() const { return editor_; }
    const ViewRules& rules() const { return rules_; }

    std::uint64_t top() const { return top_; }
    // Pixels the rows show lower than a row's multiple from the view's top, where it came
    // down to its top within a wrapped line (see Page).
    int rowsShift() const { return shifted_ ? page_.shiftWithinLine : 0; }
    // Pixels from the view's top to its top row's: the margin above the text, or that shift.
    int rowsTop() const { return top_ == 0 ? page_.marginAbove : rowsShift(); }
    // Visual lines the window shows whole from the top it has now.
    std::uint64_t page() const { return shownFrom(top_); }
    void setPage(Page page);
    void setPage(std::uint64_t lines) { setPage(Page{lines, lines, lines, 1, 0}); }
    // The highest top: the last visual line at the bottom of the view.
    std::uint64_t lastTop() const;

    // Each clamps the top to [0, lastTop()] and tells whether it moved.
    bool scrollTo(std::uint64_t top);
    bool scrollBy(std::int64_t lines);
    // The least scrolling that shows `position`'s visual line.
    bool show(TextPosition position);
    // The same for the caret, on the visual line it is shown on where a line wraps.
    bool showCaret();
    bool showVisualLine(std::uint64_t line);

    // The visual line `row` rows below the top (above it when negative), clamped to the text.
    std::uint64_t visualLineAt(std::int64_t row) const;

    // The text wraps at a new width, or anew after a change of font or of what `change` does
    // to the layout (tab stops); the line of text at the top stays there.
    void setWidth(int pixels);
    void relayout(const std::function<void(MemoEditor&)>& change = {});

    // Page Down and Up (the commands PageDown and PageUp), under `pageKeysTurnTheView`: a text
    // document's view turns a page and the caret keeps its row on the screen, over a series of
    // turns too, going to the first or last line where the view can move no further; an edit
    // control's caret goes a page of visual lines and the view only as far as it must. With
    // `extend` the selection follows the caret.
    void pageDown(bool extend);
    void pageUp(bool extend);

  private:
    std::uint64_t shownFrom(std::uint64_t top) const;
    std::int64_t caretY() const;
    std::uint64_t visualLineAtY(std::int64_t y, bool down) const;
    void moveCaretTo(std::uint64_t visualLine, bool extend);

    MemoEditor& editor_;
    ViewRules rules_;
    std::uint64_t top_ = 0;
    bool shifted_ = false; // the view came down to its top within a wrapped line
    Page page_;
    // Where the caret was on the screen before the last page turn, while the caret stays
    // where that turn left it.
    std::int64_t pageY_ = 0;
    TextPosition pagedCaret_;
    TextPosition pagedAnchor_;
    std::uint64_t pagedRevision_ = 0;
    std::uint64_t pagedMoves_ = 0;
    bool paged_ = false;
};

// The page a view `height` pixels high shows in rows `rowHeight` high, by the control's view
// rules; with `rowsShiftWithinLine`, a text document's font is shorter than its rows (see
// Page).
MemoViewport::Page pageOf(const ViewRules& rules, int height, int rowHeight,
                          bool rowsShiftWithinLine = false);

} // namespace memo
