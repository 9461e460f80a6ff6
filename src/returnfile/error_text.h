// How a failure's text is shown to the user: the message with a closing full stop.
#pragma once

#include <string>
#include <string_view>

namespace returnfile {

// Gives `message` with "." appended when it is not empty and its last byte sorts above
// "." (so "File not found" becomes "File not found.", while a text that already ends in
// ".", "!" or a blank is left alone). Bytes above 0x7F count as above ".".
std::string errorDisplayText(std::string_view message);

} // namespace returnfile
