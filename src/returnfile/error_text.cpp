// The closing full stop of a shown error text.
#include "error_text.h"

namespace returnfile {

std::string errorDisplayText(std::string_view message) {
    std::string shown(message);
    if (!shown.empty() && static_cast<unsigned char>(shown.back()) > '.') {
        shown += '.';
    }
    return shown;
}

} // namespace returnfile
