// Visible signs for control characters in shown text, by the shared rule.
#include "qt_visible_text.h"

#include "common/visible_text.h"

namespace ui {

QString withVisibleControls(const QString& text) {
    return QString::fromStdU16String(common::withVisibleControls(std::u16string_view(
        reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size()))));
}

} // namespace ui
