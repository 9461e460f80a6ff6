// The memo's characters measured in the widget's font, for the shared layout.
#pragma once

#include "memo/memo_layout.h"

#include <QFontMetrics>
#include <QFontMetricsF>

#include <vector>

namespace ui {

// Advances as Qt lays text out, in 64ths of a pixel, the unit of its own layout: a line
// drawn by Qt puts each glyph where the sum of these says. Each character is measured once:
// a million-row listing is laid out again on every resize, and the metrics' own cache is
// slower than an array.
class FontMeasure final : public memo::TextMeasure {
  public:
    explicit FontMeasure(const QFont& font);

    void setFont(const QFont& font);
    int advance(char16_t c) const override;
    const QFontMetrics& metrics() const { return metrics_; }
    // Where a text layout puts the baseline below a line's top: fractional, not rounded.
    qreal ascent() const { return exact_.ascent(); }
    // How far apart a text layout places its lines: the font's height and any positive
    // leading, rounded up to a whole pixel as QTextLine rounds it.
    int lineHeight() const;
    // The same unrounded, in the layout's units: how far a line's text reaches below its top.
    int textHeight() const;

  private:
    qreal exactHeight() const;

    QFontMetrics metrics_;
    QFontMetricsF exact_;
    mutable std::vector<int> advances_; // -1 where not asked yet
};

// Pixels from the layout's units.
inline qreal unitsToPixels(long long units) {
    return static_cast<qreal>(units) / memo::TextMeasure::kUnitsPerPixel;
}
// The pixel a caret at `units` is drawn at: the nearest, as QPlainTextEdit rounds it.
inline int pixelsOf(long long units) {
    return static_cast<int>((units + memo::TextMeasure::kUnitsPerPixel / 2) /
                            memo::TextMeasure::kUnitsPerPixel);
}

} // namespace ui
