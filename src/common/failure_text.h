// The text the error display shows for a failure, by the one rule both windows follow.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace common {

// A failure that holds its text in UTF-16 as well, for what the code page cannot hold (a file
// name in another script). Mixed into an exception beside its returnfile::Error base.
class Utf16Message {
  public:
    virtual ~Utf16Message() = default;
    // The whole message, without the closing full stop.
    virtual std::u16string_view utf16Message() const noexcept = 0;
};

// The text shown for `failure`: its message (failureMessage's, read as Windows-1252, or the
// UTF-16 one of a Utf16Message) with the closing full stop of errorDisplayText and its
// control characters made visible.
std::u16string failureText(const std::exception& failure);

} // namespace common
