// The memo on the screen: the visible visual lines, the selection, the caret and an input
// method's composition.
#include "memo_edit.h"
#include "memo_edit_parts.h"

#include <QPainter>

#include <algorithm>

namespace ui {

using common::MemoEditor;
using common::TextPosition;
using namespace memo_parts;

void MemoEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                       : hasFocus() ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.fillRect(viewport()->rect(), colours.brush(group, QPalette::Base));
    painter.setFont(font());
    const std::uint64_t count = editor_.layout().visualLineCount();
    const std::uint64_t top = firstVisibleLine();
    for (int y = kMargin; y < viewport()->height(); y += lineHeight_) {
        const std::uint64_t index = top + static_cast<std::uint64_t>((y - kMargin) / lineHeight_);
        if (index >= count) {
            break;
        }
        paintVisualLine(painter, index, y, colours, group);
    }
    if (caretShown_ && hasFocus()) {
        const QRect caret = cursorRectOf(editor_.caret());
        const int preeditWidth = measure_.metrics().horizontalAdvance(preedit_);
        painter.fillRect(caret.translated(preeditWidth, 0), colours.brush(group, QPalette::Text));
    }
}

void MemoEdit::paintVisualLine(QPainter& painter, std::uint64_t index, int y,
                               const QPalette& colours, QPalette::ColorGroup group) const {
    const common::MemoLayout& layout = editor_.layout();
    const common::VisualLine shown = layout.visualLine(index);
    const std::u16string_view line = editor_.text().line(shown.line);
    const int baseline = y + measure_.metrics().ascent();
    // Drawn as the layout measured it: a tab as spaces.
    const auto draw = [&](std::size_t from, std::size_t to, int x) {
        QString run = asQString(line.substr(from, to - from));
        run.replace(u'\t', QString(common::MemoLayout::kTabSpaces, u' '));
        painter.drawText(x, baseline, run);
    };
    const bool composing = !preedit_.isEmpty() && layout.visualLineOf(editor_.caret()) == index;
    painter.setPen(colours.color(group, QPalette::Text));
    if (!composing) {
        draw(shown.start, shown.end, kMargin);
    } else {
        // The composition goes in at the caret; what follows it moves aside.
        const std::size_t at = editor_.caret().column;
        const int x = kMargin + layout.xOf(editor_.caret());
        const int width = measure_.metrics().horizontalAdvance(preedit_);
        draw(shown.start, at, kMargin);
        draw(at, shown.end, x + width);
        QFont underlined = painter.font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(x, baseline, preedit_);
        painter.setFont(font());
    }

    const TextPosition start = editor_.selectionStart();
    const TextPosition end = editor_.selectionEnd();
    const TextPosition lineStart{shown.line, shown.start};
    const TextPosition lineEnd{shown.line, shown.end};
    if (start == end || end <= lineStart || lineEnd < start) {
        return;
    }
    const TextPosition from = std::max(start, lineStart);
    const TextPosition to = std::min(end, lineEnd);
    // Summed from the visual line's start: where a line wraps, the layout places the
    // position on the next visual line.
    const auto xOf = [&](std::size_t column) {
        int x = kMargin;
        for (std::size_t k = shown.start; k < column; ++k) {
            x += layout.advance(line[k]);
        }
        return x;
    };
    const int left = xOf(from.column);
    int right = xOf(to.column);
    // A selected line end shows as a space's width past the line's last character.
    if (end.line > shown.line && shown.end == line.size()) {
        right += layout.advance(u' ');
    }
    if (right <= left) {
        return;
    }
    const QRect band(left, y, right - left, lineHeight_);
    painter.fillRect(band, colours.brush(group, QPalette::Highlight));
    painter.save();
    painter.setClipRect(band);
    painter.setPen(colours.color(group, QPalette::HighlightedText));
    draw(shown.start, shown.end, kMargin);
    painter.restore();
}

} // namespace ui
