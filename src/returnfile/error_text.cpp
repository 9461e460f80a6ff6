// The closing full stop of a shown error text.
#include "error_text.h"

#include "errors.h"

#include <new>

namespace returnfile {

std::string errorDisplayText(std::string_view message) {
    std::string shown(message);
    // Where char is signed, a final byte 0xE9 would compare as -23 without the cast and get no
    // full stop.
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') {
        shown += '.';
    }
    return shown;
}

std::string failureMessage(const std::exception& failure) {
    if (const auto* error = dynamic_cast<const Error*>(&failure)) {
        return error->message();
    }
    // What bad_alloc's what() says differs between standard libraries, so a fixed text stands in
    // for it.
    if (dynamic_cast<const std::bad_alloc*>(&failure) != nullptr) {
        return std::string(kOutOfMemory);
    }
    return failure.what();
}

} // namespace returnfile
