// What both windows say when several files are dropped on them at once: they list the first.
#pragma once

#include <string_view>

namespace common {

// Shown with the information icon and one OK button, captioned as the error display is.
inline constexpr std::u16string_view kOneFileAtATime =
    u"Um arquivo é listado por vez; foi listado o primeiro.";

} // namespace common
