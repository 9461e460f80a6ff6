// The error display's text from a failure.
#include "failure_text.h"

#include "visible_text.h"
#include "windows1252.h"

#include "returnfile/error_text.h"

namespace common {

std::u16string failureText(const std::exception& failure) {
    std::u16string text;
    if (const auto* utf16 = dynamic_cast<const Utf16Message*>(&failure)) {
        // errorDisplayText's rule, on characters: every one above "." earns the full stop.
        text = utf16->utf16Message();
        if (!text.empty() && text.back() > u'.') {
            text += u'.';
        }
    } else {
        text = fromWindows1252(returnfile::errorDisplayText(returnfile::failureMessage(failure)));
    }
    // The text may quote a damaged file's bytes: all of it is shown, NULs included.
    return withVisibleControls(text);
}

} // namespace common
