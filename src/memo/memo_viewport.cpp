// The memo's scroll position in visual lines, and the page keys.
#include "memo_viewport.h"

#include <algorithm>

namespace memo {

MemoViewport::MemoViewport(MemoEditor& editor)
    : editor_(editor) {}

void MemoViewport::setPage(std::uint64_t lines) {
    page_ = std::max<std::uint64_t>(lines, 1);
    scrollTo(top_);
}

std::uint64_t MemoViewport::lastTop() const {
    const std::uint64_t count = editor_.layout().visualLineCount();
    return count > page_ ? count - page_ : 0;
}

bool MemoViewport::scrollTo(std::uint64_t top) {
    top = std::min(top, lastTop());
    if (top == top_) {
        return false;
    }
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
    if (line >= top_ + page_) {
        return scrollTo(line - page_ + 1);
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
}

std::uint64_t MemoViewport::pageRow() const {
    if (paged_ && editor_.caret() == pagedCaret_ && editor_.anchor() == pagedAnchor_ &&
        editor_.revision() == pagedRevision_) {
        return pageRow_;
    }
    return editor_.caretVisualLine() - top_;
}

void MemoViewport::moveCaretTo(std::uint64_t visualLine, bool extend) {
    const std::uint64_t from = editor_.caretVisualLine();
    if (visualLine > from) {
        editor_.move(MemoEditor::Move::PageDown, extend,
                     static_cast<std::size_t>(visualLine - from));
    } else if (visualLine < from) {
        editor_.move(MemoEditor::Move::PageUp, extend, static_cast<std::size_t>(from - visualLine));
    }
    pagedCaret_ = editor_.caret();
    pagedAnchor_ = editor_.anchor();
    pagedRevision_ = editor_.revision();
    paged_ = true;
}

void MemoViewport::pageDown(bool extend) {
    show(editor_.caret());
    const std::uint64_t row = pageRow();
    pageRow_ = row;
    const std::uint64_t last = editor_.layout().visualLineCount() - 1;
    const std::uint64_t caret = editor_.caretVisualLine();
    if (top_ + page_ > last) {
        // The last line is in view: nothing to turn, the caret goes to it.
        moveCaretTo(last, extend);
        return;
    }
    scrollTo(top_ + page_);
    moveCaretTo(std::max(caret, std::min(top_ + row, last)), extend);
}

void MemoViewport::pageUp(bool extend) {
    show(editor_.caret());
    const std::uint64_t row = pageRow();
    pageRow_ = row;
    const std::uint64_t caret = editor_.caretVisualLine();
    if (top_ == 0) {
        moveCaretTo(0, extend);
        return;
    }
    scrollTo(top_ > page_ ? top_ - page_ : 0);
    moveCaretTo(std::min(caret, top_ + row), extend);
}

} // namespace memo
