// The memo on the screen: the visible visual lines, the selection, the caret and an input
// method's composition.
#include "memo_edit.h"
#include "memo_edit_parts.h"

#include "memo/selected_span.h"

#include <QPainter>

#include <algorithm>
#include <optional>

namespace ui {

using memo::MemoEditor;
using memo::TextPosition;
using namespace memo_parts;

void MemoEdit::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    const QPalette& colours = palette();
    const QPalette::ColorGroup group = !isEnabled() ? QPalette::Disabled
                                       : hasFocus() ? QPalette::Active
                                                    : QPalette::Inactive;
    painter.fillRect(viewport()->rect(), colours.brush(group, QPalette::Base));
    painter.setFont(font());
    const memo::ShownLines shown = memo::linesIn(viewport_, frame(), 0, viewport()->height());
    int y = static_cast<int>(shown.firstY);
    for (std::uint64_t index = shown.first; index < shown.end; ++index, y += lineHeight_) {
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
    const memo::MemoLayout& layout = editor_.layout();
    const memo::VisualLine shown = layout.visualLine(index);
    const std::u16string_view line = editor_.text().line(shown.line);
    const qreal baseline = y + measure_.ascent();
    // Each run between tabs is drawn at the place the layout gives its first character, at
    // fractional x as Qt draws text, so that the glyphs stand where caret and clicks expect
    // them; a tab is blank space up to its stop.
    const auto draw = [&](std::size_t from, std::size_t to, qreal shift) {
        long long x = layout.xIn(shown, from);
        std::size_t k = from;
        while (k < to) {
            if (line[k] == u'\t') {
                x += layout.advanceAt(line[k], x);
                ++k;
                continue;
            }
            std::size_t runEnd = k;
            long long runWidth = 0;
            while (runEnd < to && line[runEnd] != u'\t') {
                runWidth += layout.advance(line[runEnd]);
                ++runEnd;
            }
            painter.drawText(QPointF(kMargin + shift + unitsToPixels(x), baseline),
                             asQString(line.substr(k, runEnd - k)));
            x += runWidth;
            k = runEnd;
        }
    };
    const bool composing = !preedit_.isEmpty() && editor_.caretVisualLine() == index;
    painter.setPen(colours.color(group, QPalette::Text));
    if (!composing) {
        draw(shown.start, shown.end, 0);
    } else {
        // The composition goes in at the caret; what follows it moves aside.
        const std::size_t at = editor_.caret().column;
        const qreal x = kMargin + unitsToPixels(editor_.caretX());
        const qreal width = QFontMetricsF(font()).horizontalAdvance(preedit_);
        draw(shown.start, at, 0);
        draw(at, shown.end, width);
        QFont underlined = painter.font();
        underlined.setUnderline(true);
        painter.setFont(underlined);
        painter.drawText(QPointF(x, baseline), preedit_);
        painter.setFont(font());
    }

    const std::optional<memo::SelectedSpan> span =
        memo::selectedSpan(editor_, shown, kBehaviour.selectedLineEnd);
    if (!span) {
        return;
    }
    const qreal left = kMargin + unitsToPixels(span->left);
    const qreal right = kMargin + unitsToPixels(span->right);
    if (right <= left) {
        return;
    }
    // Every pixel the selected characters touch, as a text layout fills its selection.
    const QRect band = QRectF(left, y, right - left, lineHeight_).toAlignedRect();
    painter.fillRect(band, colours.brush(group, QPalette::Highlight));
    painter.save();
    painter.setClipRect(band);
    painter.setPen(colours.color(group, QPalette::HighlightedText));
    draw(shown.start, shown.end, 0);
    painter.restore();
}

} // namespace ui
