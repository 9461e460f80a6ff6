// Visible signs for control characters in shown text.
#include "visible_text.h"

namespace common {

namespace {
constexpr char16_t kControlPictures = 0x2400;
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kHexDigits[] = u"0123456789ABCDEF";
} // namespace

std::u16string withVisibleControls(std::u16string_view text) {
    std::u16string shown;
    shown.reserve(text.size());
    for (const char16_t code : text) {
        if (code < 0x20) {
            // The signs stand in the order of the codes they picture, so adding the code finds its
            // sign: a tab, 0x09, becomes 0x2409.
            shown += static_cast<char16_t>(kControlPictures + code);
        } else if (code == 0x7F) {
            shown += kDeletePicture;
        } else if (code >= 0x80 && code < 0xA0) {
            // These codes have no picture of their own, so their two hex digits are shown: 0x85
            // becomes <85>.
            shown += u'<';
            shown += kHexDigits[code >> 4];
            shown += kHexDigits[code & 0xF];
            shown += u'>';
        } else {
            shown += code;
        }
    }
    return shown;
}

} // namespace common
