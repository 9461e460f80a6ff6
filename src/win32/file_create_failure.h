// The failure to create a file, its text kept in wide characters too.
#pragma once

#include "common/failure_text.h"
#include "common/wide_text_windows.h"
#include "returnfile/errors.h"

#include <memory>
#include <string>

namespace win32 {

// returnfile::EFCreateError whose text the window shows as the file system has the name:
// message() holds the ANSI bytes, where a character the code page lacks is "?"; the message
// box is Unicode, and takes wideMessage().
class FileCreateFailure : public returnfile::EFCreateError, public common::Utf16Message {
  public:
    FileCreateFailure(const std::string& path, const std::string& reason,
                      const std::wstring& widePath, const std::wstring& wideReason)
        : EFCreateError(path, reason)
        , wide_(std::make_shared<const std::wstring>(L"Cannot create file \"" + widePath + L"\". " +
                                                     wideReason)) {}

    // "Cannot create file "<path>". <reason>".
    const std::wstring& wideMessage() const noexcept { return *wide_; }
    std::u16string_view utf16Message() const noexcept override { return common::utf16(*wide_); }

  private:
    // Shared, so that copying the exception as it travels cannot throw.
    std::shared_ptr<const std::wstring> wide_;
};

} // namespace win32
