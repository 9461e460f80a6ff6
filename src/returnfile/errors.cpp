// Message texts of the listing's failures.
#include "errors.h"

namespace returnfile {

namespace {

// Shared by the table's default case and unlisted(), so a number reads the same by either route:
// 32 gives "I/O error 32".
std::string unlistedText(int number) {
    return "I/O error " + std::to_string(number);
}

std::string inOutText(int code) {
    switch (code) {
    case 2:
        return "File not found";
    case 3:
        return "Invalid filename";
    case 4:
        return "Too many open files";
    case 5:
        return "File access denied";
    default:
        return unlistedText(code);
    }
}

} // namespace

EInOutError::EInOutError(int code)
    : EInOutError(code, inOutText(code)) {}

EInOutError::EInOutError(int code, const std::string& text)
    : Error(text)
    , code_(code) {}

// Bypasses inOutText(): unlisted(5) reads "I/O error 5" where EInOutError(5) reads "File access
// denied", yet code() is 5 for both, so code() alone does not tell which text is shown.
EInOutError EInOutError::unlisted(int number) {
    return EInOutError(number, unlistedText(number));
}

EConvertError::EConvertError(const std::string& text)
    : Error("'" + text + "' is not a valid floating point value") {}

EInvalidOp::EInvalidOp()
    : Error("Invalid floating point operation") {}

EWriteError::EWriteError()
    : Error("Stream write error") {}

// `reason` ends the text as given; no full stop is added after it here.
EFCreateError::EFCreateError(const std::string& path, const std::string& reason)
    : Error("Cannot create file \"" + path + "\". " + reason) {}

} // namespace returnfile
