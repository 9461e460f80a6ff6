// Qt's strings over the shared Windows-1252 table.
#include "qt_windows1252.h"

#include "common/windows1252.h"

namespace ui {

QString fromWindows1252(std::string_view bytes) {
    // Left unfilled because the loop below writes exactly one character for each byte.
    QString text(static_cast<qsizetype>(bytes.size()), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    // Without the cast to unsigned char, byte 0x80 would read as -128 where char is signed.
    for (const char byte : bytes) {
        *out++ = common::windows1252Char(static_cast<unsigned char>(byte));
    }
    return text;
}

std::string toWindows1252(QStringView text) {
    return common::toWindows1252(
        std::u16string_view(text.utf16(), static_cast<std::size_t>(text.size())));
}

} // namespace ui
