// The memo's text from and to the listing: one WM_SETTEXT for the whole listing, since an edit
// control fed row by row re-lays its text out for every row.
#include "memo_listing.h"

#include "common/windows1252.h"
#include "returnfile/list_return_file.h"

#include <exception>

namespace win32 {

namespace {
constexpr wchar_t kNulPicture = 0x2400;
} // namespace

std::wstring memoText(const returnfile::TextListing& listing) {
    std::wstring text(listing.size(), L'\0');
    wchar_t* out = text.data();
    // The core's lines already end in CR LF, as the memo's lines do. A window's text ends at
    // its first NUL, so a NUL byte of a damaged file is shown as its control picture, "␀", as
    // the failure's message shows it, rather than cutting the listing there.
    for (const std::string& block : listing.blocks()) {
        for (const char byte : block) {
            *out++ = byte == '\0' ? kNulPicture
                                  : static_cast<wchar_t>(
                                        common::windows1252Char(static_cast<unsigned char>(byte)));
        }
    }
    return text;
}

void listIntoMemo(HWND memo, const std::filesystem::path& fileName,
                  const returnfile::RegionalSettings& settings) {
    std::exception_ptr failure;
    std::wstring text;
    {
        // The core's bytes are let go before the memo builds its own copy of the text.
        returnfile::TextListing listing;
        try {
            returnfile::ListReturnFile(fileName, listing, settings);
        } catch (...) {
            failure = std::current_exception();
        }
        text = memoText(listing);
    }
    ::SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

std::wstring windowText(HWND window) {
    const auto length = static_cast<std::size_t>(::GetWindowTextLengthW(window));
    std::wstring text(length, L'\0');
    const int got = ::GetWindowTextW(window, text.data(), static_cast<int>(length + 1));
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace win32
