// Which visual lines of the memo a window shows, and how that follows the caret, the keys
// that turn a page and a text that wraps anew: the scroll position both windows keep, so
// that they scroll alike and neither writes the rules again.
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
    // `editor` must outlive the viewport.
    explicit MemoViewport(MemoEditor& editor);
    const MemoEditor& editor() const { return editor_; }

    std::uint64_t top() const { return top_; }
    // Visual lines the window shows whole; at least 1.
    std::uint64_t page() const { return page_; }
    void setPage(std::uint64_t lines);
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

    // Page Down and Page Up as a text box turns a page: the view moves by a page and the
    // caret keeps its row on the screen (its column too, as Up and Down keep it); where the
    // view can move no further, the caret goes to the last or first visual line. The row is
    // kept over a series of page turns even where the view met its end. With `extend` the
    // selection follows the caret.
    void pageDown(bool extend);
    void pageUp(bool extend);

  private:
    std::uint64_t pageRow() const;
    void moveCaretTo(std::uint64_t visualLine, bool extend);

    MemoEditor& editor_;
    std::uint64_t top_ = 0;
    std::uint64_t page_ = 1;
    // The row the caret had before the last page turn, while the caret stays where that
    // turn left it.
    std::uint64_t pageRow_ = 0;
    TextPosition pagedCaret_;
    TextPosition pagedAnchor_;
    std::uint64_t pagedRevision_ = 0;
    bool paged_ = false;
};

} // namespace memo
