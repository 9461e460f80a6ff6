// The system's descriptions of error codes, from FormatMessageW.
#include "system_message.h"

#include "wide_windows1252.h"

#include "returnfile/errors.h"

namespace win32 {

// Asks FormatMessageW for a buffer that the system allocates, copies the trimmed text out of it
// and only then frees it. A text that is missing or trims down to nothing gives way to the I/O
// error wording.
std::wstring withoutClosingStop(std::wstring_view description) {
    std::size_t end = description.size();
    while (end > 0 && (description[end - 1] == L'\r' || description[end - 1] == L'\n' ||
                       description[end - 1] == L' ')) {
        --end;
    }
    // At most one stop goes, and only after the blanks behind it: "Wait..\r\n" ends as "Wait.".
    if (end > 0 && description[end - 1] == L'.') {
        --end;
    }
    return std::wstring(description.substr(0, end));
}

std::wstring systemMessage(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring description;
    if (length != 0 && text != nullptr) {
        description = withoutClosingStop(std::wstring_view(text, length));
    }
    ::LocalFree(text);
    if (description.empty()) {
        return fromWindows1252(returnfile::EInOutError::unlisted(static_cast<int>(code)).what());
    }
    return description;
}

} // namespace win32
