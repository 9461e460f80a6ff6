// Character widths from Qt's font metrics, as its text layout gives them.
#include "font_measure.h"

#include <QString>

#include <cmath>

namespace ui {

namespace {

constexpr std::size_t kCharacters = 0x10000;

} // namespace

FontMeasure::FontMeasure(const QFont& font)
    : metrics_(font)
    , exact_(font) {}

void FontMeasure::setFont(const QFont& font) {
    metrics_ = QFontMetrics(font);
    exact_ = QFontMetricsF(font);
    advances_.clear();
}

int FontMeasure::lineHeight() const {
    // The metrics are whole 64ths of a pixel, so the sum is exact before it is rounded up.
    return std::max(1, static_cast<int>(std::ceil(exactHeight())));
}

int FontMeasure::textHeight() const {
    return static_cast<int>(std::lround(exactHeight() * kUnitsPerPixel));
}

qreal FontMeasure::exactHeight() const {
    return exact_.ascent() + exact_.descent() + std::max<qreal>(exact_.leading(), 0);
}

int FontMeasure::advance(char16_t c) const {
    if (advances_.empty()) {
        advances_.assign(kCharacters, -1);
    }
    int& known = advances_[c];
    if (known < 0) {
        // Measured as a string, the way a line is shaped, and not as a lone character,
        // whose advance skips the rounding a font without subpixel positions gets. Qt's
        // advances are whole 64ths, so nothing is lost.
        const qreal width = exact_.horizontalAdvance(QString(QChar(c)));
        known = static_cast<int>(std::lround(std::max<qreal>(width, 0) * kUnitsPerPixel));
    }
    return known;
}

} // namespace ui
