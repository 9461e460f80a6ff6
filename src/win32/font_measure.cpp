// Character widths from GetCharWidth32W, kept per font.
#include "font_measure.h"

#include "memo/utf16.h"

namespace win32 {

FontMeasure::FontMeasure()
    : dc_(::CreateCompatibleDC(nullptr))
    , original_(::GetCurrentObject(dc_, OBJ_FONT)) {
    setFont(nullptr);
}

FontMeasure::~FontMeasure() {
    ::SelectObject(dc_, original_);
    ::DeleteDC(dc_);
}

void FontMeasure::setFont(HFONT font) {
    ::SelectObject(dc_,
                   font != nullptr ? static_cast<HGDIOBJ>(font) : ::GetStockObject(SYSTEM_FONT));
    TEXTMETRICW metrics{};
    if (::GetTextMetricsW(dc_, &metrics)) {
        lineHeight_ = metrics.tmHeight > 0 ? metrics.tmHeight : 1;
        fallback_ = metrics.tmAveCharWidth > 0 ? metrics.tmAveCharWidth : 1;
    }
    // The average of the 52 letters, rounded, as GdiGetCharDimensions gives it.
    static constexpr wchar_t kLetters[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
    SIZE letters{};
    letterWidth_ = ::GetTextExtentPoint32W(dc_, kLetters, 52, &letters) && letters.cx > 0
                       ? (letters.cx / 26 + 1) / 2
                       : fallback_;
    widths_.assign(0x10000, -1);
}

int FontMeasure::advance(char16_t c) const {
    int& width = widths_[c];
    if (width < 0) {
        // A surrogate alone has no glyph: the pair is given one average character's width,
        // all of it on its first half.
        INT measured = 0;
        if (memo::isSurrogate(c)) {
            measured = c < 0xDC00 ? fallback_ : 0;
        } else if (!::GetCharWidth32W(dc_, c, c, &measured) || measured < 0) {
            measured = fallback_;
        }
        width = measured * kUnitsPerPixel;
    }
    return width;
}

} // namespace win32
