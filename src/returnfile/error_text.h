// How a failure's text is shown to the user: its whole message with a closing full stop.
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace returnfile {

// Gives `message` with "." appended when it is not empty and its last byte sorts above
// "." (so "File not found" becomes "File not found.", while a text that already ends in
// ".", "!" or a blank is left alone). Bytes above 0x7F count as above ".".
std::string errorDisplayText(std::string_view message);

// What the user reads when memory runs out (std::bad_alloc).
inline constexpr std::string_view kOutOfMemory = "Out of memory";

// The message of `failure`: the whole text of the listing's own failures (which may quote a
// NUL byte, where what() would stop), kOutOfMemory for std::bad_alloc, what() of any other.
std::string failureMessage(const std::exception& failure);

} // namespace returnfile
