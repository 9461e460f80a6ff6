// The memo's characters measured in the window's font, for the shared layout to wrap by and
// for the window to draw with, so that where a glyph is drawn and where the caret stands
// always agree.
#pragma once

#include "memo/memo_layout.h"

#include <vector>

#include <windows.h>

namespace win32 {

class FontMeasure final : public memo::TextMeasure {
  public:
    FontMeasure();
    ~FontMeasure() override;
    FontMeasure(const FontMeasure&) = delete;
    FontMeasure& operator=(const FontMeasure&) = delete;

    // Measures in `font` from now on; null for the system font. Widths measured before are
    // forgotten.
    void setFont(HFONT font);
    // The width of `c` as the font draws it alone, in the layout's units: GDI's whole
    // pixels scaled.
    int advance(char16_t c) const override;
    // The height of a line of text.
    int lineHeight() const { return lineHeight_; }
    // Pixels from horizontal dialog units, which are quarters of the font's average width
    // of a letter as the system computes it for dialogs; a part of a pixel is dropped, as
    // the edit control drops it.
    int dialogUnitsToPixels(int units) const { return units * letterWidth_ / 4; }

  private:
    HDC dc_;
    HGDIOBJ original_;
    int lineHeight_ = 16;
    int fallback_ = 8;
    int letterWidth_ = 8;
    // By character, -1 until measured: each width is asked of the system once per font.
    mutable std::vector<int> widths_;
};

} // namespace win32
