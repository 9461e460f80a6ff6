// Visible signs for control characters in shown text.
#include "visible_text.h"

namespace ui {

namespace {
constexpr char16_t kControlPictures = 0x2400;
// Kept apart because adding 0x7F to the base would give 0x247F.
constexpr char16_t kDeletePicture = 0x2421;
} // namespace

// Tabs and line feeds are replaced too, so text of several lines comes out as one.
QString withVisibleControls(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code < 0x20) {
            shown += QChar(static_cast<char16_t>(kControlPictures + code));
        } else if (code == 0x7F) {
            shown += QChar(kDeletePicture);
        } else if (code >= 0x80 && code < 0xA0) {
            // Two hex digits, raised to capitals: 0x8D gives "<8D>", four characters for one.
            shown += QStringLiteral("<%1>").arg(static_cast<int>(code), 2, 16).toUpper();
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace ui
