// The memo's scroll position in visual lines, and the page keys.
#include "memo_viewport.h"

#include <algorithm>

namespace memo {

MemoViewport::MemoViewport(MemoEditor& editor, const ViewRules& rules)
    : editor_(editor)
    , rules_(rules) {}

void MemoViewport::setPage(Page page) {
    page.atStart = std::max<std::uint64_t>(page.atStart, 1);
    page.scrolled = std::max<std::uint64_t>(page.scrolled, 1);
    page.atEnd = std::max<std::uint64_t>(page.atEnd, 1);
    page.rowHeight = std::max(page.rowHeight, 1);
    page_ = page;
    scrollTo(top_);
}

std::uint64_t MemoViewport::shownFrom(std::uint64_t top) const {
    return top == 0 ? page_.atStart : page_.scrolled;
}

std::uint64_t MemoViewport::lastTop() const {
    const std::uint64_t count = editor_.layout().visualLineCount();
    return count > page_.atEnd ? count - page_.atEnd : 0;
}

bool MemoViewport::scrollTo(std::uint64_t top) {
    top = std::min(top, lastTop());
    if (top == top_) {
        return false;
    }
    shifted_ = top > top_ && editor_.layout().visualLine(top).start != 0;
    top_ = top;
    return true;
}

bool MemoViewport::scrollBy(std::int64_t lines) {
    const auto by = static_cast<std::uint64_t>(lines < 0 ? -lines : lines);
    return scrollTo(lines < 0 ? (top_ > by ? top_ - by : 0) : top_ + std::min(by, lastTop()));
}

bool MemoViewport::show(TextPosition position) {
    return showVisualLine(editor_.layout().visualLineOf(position));
}

bool MemoViewport::showCaret() {
    return showVisualLine(editor_.caretVisualLine());
}

bool MemoViewport::showVisualLine(std::uint64_t line) {
    if (line < top_) {
        return scrollTo(line);
    }
    if (line >= top_ + shownFrom(top_)) {
        // The line at the bottom. A text document's view measures from the top of the
        // text's first line wherever the new top falls within it, wrapped, the margin above
        // included: fewer rows fit there, and where none of that line's rows leaves room,
        // the view starts at the next line.
        const std::uint64_t top = line >= page_.scrolled ? line - page_.scrolled + 1 : 0;
        const MemoLayout& layout = editor_.layout();
        const std::uint64_t firstLineRows =
            editor_.text().lineCount() > 1 ? layout.visualLineOf({1, 0}) : layout.visualLineCount();
        if (top >= firstLineRows) {
            return scrollTo(top);
        }
        const std::uint64_t fromStart = line >= page_.atStart ? line - page_.atStart + 1 : 0;
        return scrollTo(std::min(fromStart, firstLineRows));
    }
    return false;
}

std::uint64_t MemoViewport::visualLineAt(std::int64_t row) const {
    const std::uint64_t last = editor_.layout().visualLineCount() - 1;
    if (row < 0) {
        const auto above = static_cast<std::uint64_t>(-row);
        return top_ > above ? std::min(top_ - above, last) : 0;
    }
    return std::min(top_ + static_cast<std::uint64_t>(row), last);
}

void MemoViewport::setWidth(int pixels) {
    if (pixels != editor_.layout().width()) {
        relayout([pixels](MemoEditor& editor) { editor.setWidth(pixels); });
    }
}

void MemoViewport::relayout(const std::function<void(MemoEditor&)>& change) {
    const VisualLine shown = editor_.layout().visualLine(top_);
    if (change) {
        change(editor_);
    } else {
        editor_.relayout();
    }
    top_ = 0;
    scrollTo(editor_.layout().visualLineOf({shown.line, shown.start}));
    shifted_ = false;
}

std::int64_t MemoViewport::caretY() const {
    if (paged_ && editor_.caret() == pagedCaret_ && editor_.anchor() == pagedAnchor_ &&
        editor_.revision() == pagedRevision_ && editor_.caretMoves() == pagedMoves_) {
        return pageY_;
    }
    const auto row = static_cast<std::int64_t>(editor_.caretVisualLine() - top_);
    return rowsTop() + row * page_.rowHeight;
}

// The first visual line from the top at `y` or below it going down, the last at or above it
// going up: a text box moves the caret a line at a time until it reaches the place it had.
std::uint64_t MemoViewport::visualLineAtY(std::int64_t y, bool down) const {
    const std::int64_t from = y - rowsTop();
    const std::int64_t height = page_.rowHeight;
    std::int64_t rows = from >= 0 ? from / height : -((-from + height - 1) / height);
    if (down && rows * height < from) {
        ++rows;
    }
    if (rows < 0) {
        const auto above = static_cast<std::uint64_t>(-rows);
        return top_ > above ? top_ - above : 0;
    }
    return top_ + static_cast<std::uint64_t>(rows);
}

void MemoViewport::moveCaretTo(std::uint64_t visualLine, bool extend) {
    const std::uint64_t from = editor_.caretVisualLine();
    if (visualLine > from) {
        editor_.move(MemoEditor::Move::VisualLinesDown, extend,
                     static_cast<std::size_t>(visualLine - from));
    } else if (visualLine < from) {
        editor_.move(MemoEditor::Move::VisualLinesUp, extend,
                     static_cast<std::size_t>(from - visualLine));
    } else if (!rules_.pageKeysTurnTheView) {
        // An edit control places the caret by its x on the line it reaches even when that is
        // its own line: a selection without Shift goes, and a caret drawn past a line's end
        // comes back onto the line.
        editor_.move(MemoEditor::Move::VisualLinesDown, extend, 0);
    }
    pagedCaret_ = editor_.caret();
    pagedAnchor_ = editor_.anchor();
    pagedRevision_ = editor_.revision();
    pagedMoves_ = editor_.caretMoves();
    paged_ = true;
}

void MemoViewport::pageDown(bool extend) {
    if (!rules_.pageKeysTurnTheView) {
        const std::uint64_t last = editor_.layout().visualLineCount() - 1;
        moveCaretTo(std::min(editor_.caretVisualLine() + page_.scrolled, last), extend);
        // The visual line the caret's position starts, as an edit control scrolls to it.
        show(editor_.caret());
        return;
    }
    show(editor_.caret());
    pageY_ = caretY();
    const std::uint64_t last = editor_.layout().visualLineCount() - 1;
    const std::uint64_t caret = editor_.caretVisualLine();
    // The last line counts as in view where it shows with the margin below the text, as
    // high as the one above: as many rows as below that one.
    const std::uint64_t withMarginBelow = top_ == 0 ? page_.atEnd : page_.atStart;
    if (top_ + withMarginBelow > last) {
        // The last line is in view: the view goes as far as it scrolls, the caret to it.
        scrollTo(lastTop());
        moveCaretTo(last, extend);
        return;
    }
    scrollTo(top_ + shownFrom(top_));
    moveCaretTo(std::max(caret, std::min(visualLineAtY(pageY_, true), last)), extend);
}

void MemoViewport::pageUp(bool extend) {
    if (!rules_.pageKeysTurnTheView) {
        const std::uint64_t caret = editor_.caretVisualLine();
        moveCaretTo(caret > page_.scrolled ? caret - page_.scrolled : 0, extend);
        show(editor_.caret());
        return;
    }
    show(editor_.caret());
    pageY_ = caretY();
    const std::uint64_t caret = editor_.caretVisualLine();
    if (top_ == 0) {
        moveCaretTo(0, extend);
        return;
    }
    scrollTo(top_ > page_.scrolled ? top_ - page_.scrolled : 0);
    moveCaretTo(std::min(caret, visualLineAtY(pageY_, false)), extend);
}

MemoViewport::Page pageOf(const ViewRules& rules, int height, int rowHeight,
                          bool rowsShiftWithinLine) {
    rowHeight = std::max(rowHeight, 1);
    const int spare = rules.rowOnTheLastPixelIsShown ? 0 : 1;
    const auto fit = [&](int pixels) {
        return static_cast<std::uint64_t>(std::max(1, (pixels - spare) / rowHeight));
    };
    // The margin scrolls with the text: with the first line at the top, or the last at the
    // bottom, it takes room that rows have in between.
    const int margin = rules.documentMargin;
    return {fit(height - margin),       fit(height), fit(height - 2 * margin), rowHeight, margin,
            rowsShiftWithinLine ? 1 : 0};
}

} // namespace memo
