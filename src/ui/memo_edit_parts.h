// What the memo's source files share: its margin, how it counts line ends for Qt, and views
// between Qt's strings and the editor's.
#pragma once

#include "memo/behaviour.h"

#include <QString>

#include <cstddef>
#include <string_view>

namespace ui::memo_parts {

// Space around the text inside the viewport: the document's margin, on every side.
constexpr int kMargin = memo::kPlainTextEdit.view.documentMargin;
// Accessibility and input methods count a line end as one character, '\n'.
constexpr unsigned kNewline = 1;

inline std::u16string_view asView(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

inline QString asQString(std::u16string_view text) {
    return QString(reinterpret_cast<const QChar*>(text.data()),
                   static_cast<qsizetype>(text.size()));
}

} // namespace ui::memo_parts
