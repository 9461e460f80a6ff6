// The listing written by the core straight into the memo's lines, and the memo's lines saved
// a piece at a time.
#include "memo_listing.h"

#include "memo_control.h"
#include "save_file.h"

#include "memo/saved_text.h"

#include <stdexcept>

namespace win32 {

namespace {

constexpr char16_t kNulPicture = u'\u2400';

// Throws instead of returning null, so listIntoMemo and saveMemo can use the result unchecked.
MemoControl& memoOf(HWND memo) {
    MemoControl* control = MemoControl::of(memo);
    if (control == nullptr) {
        throw std::logic_error("the listing's window is no memo");
    }
    return *control;
}

} // namespace

void listIntoMemo(HWND memo, const std::function<void(returnfile::Listing&)>& list) {
    memoOf(memo).replaceText(
        [&](memo::MemoEditor& editor) { editor.setListing(list, kNulPicture); });
}

void saveMemo(HWND memo, const std::filesystem::path& target) {
    const MemoControl& control = memoOf(memo);
    // The pieces are read from the live control, so its text must stay unchanged until saveFile
    // returns.
    saveFile(target, [&control](const std::function<void(std::string_view)>& write) {
        memo::writeSavedText(control.text(), write);
    });
}

std::wstring windowText(HWND window) {
    const auto length = static_cast<std::size_t>(::GetWindowTextLengthW(window));
    std::wstring text(length, L'\0');
    // The size counts the terminator: for 5 characters it is 6, and the NUL lands on the string's
    // own at index 5.
    const int got = ::GetWindowTextW(window, text.data(), static_cast<int>(length + 1));
    // The reported length may exceed what was copied, so the string is cut to the real count; a
    // failure gives an empty string.
    text.resize(static_cast<std::size_t>(got > 0 ? got : 0));
    return text;
}

} // namespace win32
