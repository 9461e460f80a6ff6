// Text shown in a message box with its control characters made visible.
#pragma once

#include <QString>

namespace ui {

// Gives `text` with each control character replaced by a visible sign: the C0 controls
// (U+0000-U+001F) and DEL by their Unicode control pictures (U+2400-U+241F, U+2421), so a NUL
// reads "␀"; the C1 controls (U+0080-U+009F, the bytes Windows-1252 leaves undefined) by their
// code in angle brackets, such as "<81>". A message box would otherwise show nothing for them,
// or end the text at a NUL.
QString withVisibleControls(const QString& text);

} // namespace ui
