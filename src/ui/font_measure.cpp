// Character widths from Qt's font metrics.
#include "font_measure.h"

namespace ui {

namespace {

constexpr std::size_t kCharacters = 0x10000;

} // namespace

FontMeasure::FontMeasure(const QFont& font)
    : metrics_(font) {}

void FontMeasure::setFont(const QFont& font) {
    metrics_ = QFontMetrics(font);
    advances_.clear();
}

int FontMeasure::advance(char16_t c) const {
    if (advances_.empty()) {
        advances_.assign(kCharacters, -1);
    }
    int& known = advances_[c];
    if (known < 0) {
        known = metrics_.horizontalAdvance(QChar(c));
    }
    return known;
}

} // namespace ui
