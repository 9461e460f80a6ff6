// What the memo shows: the visual lines in view drawn into a buffer and copied at once, the
// selection while the memo has the focus, the system caret, and the vertical scroll bar
// counted in visual lines.
#include "memo_control.h"

#include "memo/selected_span.h"

#include <oleacc.h>

#include <algorithm>
#include <climits>
#include <vector>

namespace win32 {

namespace {

// A bitmap to draw a paint into, so that nothing flickers however often the memo changes.
class PaintBuffer {
  public:
    PaintBuffer(HDC target, int width, int height)
        : dc_(::CreateCompatibleDC(target))
        , bitmap_(::CreateCompatibleBitmap(target, std::max(width, 1), std::max(height, 1)))
        , old_(::SelectObject(dc_, bitmap_)) {}
    ~PaintBuffer() {
        ::SelectObject(dc_, old_);
        ::DeleteObject(bitmap_);
        ::DeleteDC(dc_);
    }
    PaintBuffer(const PaintBuffer&) = delete;
    PaintBuffer& operator=(const PaintBuffer&) = delete;

    HDC dc() const { return dc_; }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HGDIOBJ old_;
};

} // namespace

void MemoControl::onPaint() {
    PAINTSTRUCT paint{};
    const HDC target = ::BeginPaint(hwnd_, &paint);
    RECT client{};
    ::GetClientRect(hwnd_, &client);
    const PaintBuffer buffer(target, client.right, client.bottom);
    const HDC dc = buffer.dc();
    ::FillRect(dc, &paint.rcPaint, ::GetSysColorBrush(COLOR_WINDOW));
    const HGDIOBJ oldFont = ::SelectObject(dc, font_ != nullptr ? static_cast<HGDIOBJ>(font_)
                                                                : ::GetStockObject(SYSTEM_FONT));
    // Rows from the formatting rectangle's top, drawn only inside it.
    ::IntersectClipRect(dc, formatRect_.left, formatRect_.top, formatRect_.right,
                        formatRect_.bottom);
    const memo::ShownLines shown =
        memo::linesIn(viewport_, frame(), paint.rcPaint.top, paint.rcPaint.bottom);
    int y = static_cast<int>(shown.firstY);
    for (std::uint64_t index = shown.first; index < shown.end; ++index) {
        drawVisualLine(dc, index, y);
        y += measure_.lineHeight();
    }
    ::SelectObject(dc, oldFont);
    ::BitBlt(target, paint.rcPaint.left, paint.rcPaint.top,
             paint.rcPaint.right - paint.rcPaint.left, paint.rcPaint.bottom - paint.rcPaint.top, dc,
             paint.rcPaint.left, paint.rcPaint.top, SRCCOPY);
    ::EndPaint(hwnd_, &paint);
}

void MemoControl::drawVisualLine(HDC dc, std::uint64_t index, int y) const {
    const memo::VisualLine shown = editor_.layout().visualLine(index);
    const std::u16string_view line = editor_.text().line(shown.line);
    // Each character at the width the layout gave it, so that the caret and the glyphs agree;
    // a tab is drawn as blank space.
    std::vector<wchar_t> glyphs;
    std::vector<INT> advances;
    glyphs.reserve(shown.end - shown.start);
    advances.reserve(shown.end - shown.start);
    long long at = 0;
    for (std::size_t k = shown.start; k < shown.end; ++k) {
        const char16_t c = line[k];
        glyphs.push_back(c == u'\t' ? L' ' : static_cast<wchar_t>(c));
        // GDI's widths are whole pixels, and so are the tab stops.
        const long long advance = editor_.layout().advanceAt(c, at);
        advances.push_back(static_cast<INT>(advance / memo::TextMeasure::kUnitsPerPixel));
        at += advance;
    }
    // The selected columns of this visual line, shown while the memo has the focus.
    std::size_t selectedFrom = shown.end;
    std::size_t selectedTo = shown.end;
    if (focused_) {
        if (const auto span = memo::selectedSpan(editor_, shown, kBehaviour.selectedLineEnd)) {
            selectedFrom = span->from;
            selectedTo = span->to;
        }
    }
    const int height = measure_.lineHeight();
    int x = formatRect_.left;
    const auto drawRun = [&](std::size_t from, std::size_t to, bool selected) {
        if (from >= to) {
            return;
        }
        const std::size_t first = from - shown.start;
        int width = 0;
        for (std::size_t k = first; k < to - shown.start; ++k) {
            width += advances[k];
        }
        ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        ::SetBkColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
        const RECT box{x, y, x + width, y + height};
        ::ExtTextOutW(dc, x, y, ETO_OPAQUE, &box, glyphs.data() + first,
                      static_cast<UINT>(to - from), advances.data() + first);
        x += width;
    };
    drawRun(shown.start, selectedFrom, false);
    drawRun(selectedFrom, selectedTo, true);
    drawRun(selectedTo, shown.end, false);
}

void MemoControl::onSize() {
    resetFormatRect();
    scrollTo(viewport_.top());
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

memo::MemoViewport::Page MemoControl::page() const {
    return memo::pageOf(kBehaviour.view, static_cast<int>(formatRect_.bottom - formatRect_.top),
                        measure_.lineHeight());
}

std::uint64_t MemoControl::pageLines() const {
    return page().scrolled;
}

memo::ViewFrame MemoControl::frame() const {
    return {formatRect_.left, formatRect_.top, measure_.lineHeight(), kBehaviour.view.rounding,
            kBehaviour.view.aboveByLineBelow};
}

void MemoControl::applyTabStops() {
    // In dialog units: every n when one is given, else at each given one and then at the
    // control's own spacing.
    static_assert(kBehaviour.tabs.unit == memo::TabRule::Unit::DialogUnits);
    memo::TabStops stops;
    const int every = tabStops_.size() == 1 ? tabStops_.front() : kBehaviour.tabs.every;
    stops.every = memo::toUnits(std::max(measure_.dialogUnitsToPixels(every), 1));
    if (tabStops_.size() > 1) {
        for (const int at : tabStops_) {
            stops.at.push_back(memo::toUnits(measure_.dialogUnitsToPixels(at)));
        }
    }
    // The top line of text stays in view as the lines wrap anew.
    viewport_.relayout(
        [&stops](memo::MemoEditor& editor) { editor.setTabStops(std::move(stops)); });
}

void MemoControl::scrollTo(std::uint64_t top) {
    const std::uint64_t before = viewport_.top();
    viewport_.setPage(page());
    viewport_.scrollTo(top);
    if (viewport_.top() == before) {
        return;
    }
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void MemoControl::scrollCaretIntoView() {
    const std::uint64_t before = viewport_.top();
    viewport_.setPage(page());
    // The visual line the caret's position starts, as an edit control scrolls: where a line
    // wraps, the one after the line the caret is drawn at the end of.
    viewport_.show(editor_.caret());
    if (viewport_.top() == before) {
        return;
    }
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
}

void MemoControl::onVScroll(int request) {
    const std::uint64_t page = pageLines();
    const std::uint64_t top = viewport_.top();
    switch (request) {
    case SB_LINEUP:
        scrollTo(top > 0 ? top - 1 : 0);
        break;
    case SB_LINEDOWN:
        scrollTo(top + 1);
        break;
    case SB_PAGEUP:
        scrollTo(top > page ? top - page : 0);
        break;
    case SB_PAGEDOWN:
        scrollTo(top + page);
        break;
    case SB_TOP:
        scrollTo(0);
        break;
    case SB_BOTTOM:
        scrollTo(editor_.layout().visualLineCount());
        break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The message's own position has 16 bits; the scroll bar's has 32.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        ::GetScrollInfo(hwnd_, SB_VERT, &info);
        scrollTo(static_cast<std::uint64_t>(std::max(info.nTrackPos, 0)));
        break;
    }
    default:
        break;
    }
}

void MemoControl::updateScrollBar() const {
    const std::uint64_t count = editor_.layout().visualLineCount();
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    // Always shown, greyed when all fits: a bar coming and going would change the width the
    // lines wrap at.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = static_cast<int>(std::min<std::uint64_t>(count - 1, INT_MAX));
    info.nPage = static_cast<UINT>(std::min<std::uint64_t>(pageLines(), INT_MAX));
    info.nPos = static_cast<int>(std::min<std::uint64_t>(viewport_.top(), INT_MAX));
    if (shownBar_.cbSize == info.cbSize && shownBar_.nMax == info.nMax &&
        shownBar_.nPage == info.nPage && shownBar_.nPos == info.nPos) {
        return;
    }
    ::SetScrollInfo(hwnd_, SB_VERT, &info, TRUE);
    shownBar_ = info;
}

void MemoControl::createCaret() {
    DWORD width = 1;
    ::SystemParametersInfoW(SPI_GETCARETWIDTH, 0, &width, 0);
    ::CreateCaret(hwnd_, nullptr, static_cast<int>(std::max<DWORD>(width, 1)),
                  measure_.lineHeight());
    placeCaret();
    ::ShowCaret(hwnd_);
}

void MemoControl::placeCaret() const {
    if (!focused_) {
        return;
    }
    const std::uint64_t line = editor_.caretVisualLine();
    const std::uint64_t page = pageLines() + 1;
    const std::uint64_t top = viewport_.top();
    const memo::ViewPoint at =
        memo::pointOf(viewport_, frame(), editor_.caret(), editor_.caretAtLineEnd());
    // Out of view the caret is put where it cannot be seen.
    const int y =
        line >= top && line - top <= page ? static_cast<int>(at.y) : -2 * measure_.lineHeight();
    ::SetCaretPos(static_cast<int>(at.x), y);
}

void MemoControl::changed(bool scrollToCaret, bool edited) {
    const bool textChanged = editor_.revision() != shownRevision_;
    shownRevision_ = editor_.revision();
    scrollTo(viewport_.top()); // the text may have become shorter than the view
    if (scrollToCaret) {
        scrollCaretIntoView();
    }
    updateScrollBar();
    placeCaret();
    ::InvalidateRect(hwnd_, nullptr, FALSE);
    if (!textChanged) {
        return;
    }
    if (edited) {
        modified_ = true;
        const HWND parent = ::GetParent(hwnd_);
        const int id = ::GetDlgCtrlID(hwnd_);
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_UPDATE),
                       reinterpret_cast<LPARAM>(hwnd_));
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(id, EN_CHANGE),
                       reinterpret_cast<LPARAM>(hwnd_));
    }
    ::NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, hwnd_, OBJID_CLIENT, CHILDID_SELF);
}

} // namespace win32
