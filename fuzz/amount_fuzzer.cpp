// Fuzz target: the conversion of an amount's text against the slow decimal model, for the
// value, the kind of failure and its whole text. The first byte picks the decimal separator.
#include "reference_amount.h"

#include "returnfile/amount.h"
#include "returnfile/errors.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using fuzz_reference::AmountOutcome;

[[noreturn]] void mismatch(std::string_view text, const char* what) {
    // The text is a view with no terminating NUL, so the precision bounds the print. An embedded
    // NUL still ends the printed text early, which the byte count then shows.
    std::fprintf(stderr, "amount \"%.*s\" (%zu bytes): %s\n", static_cast<int>(text.size()),
                 text.data(), text.size(), what);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // Only the lowest bit counts: a first byte of '1' (0x31) picks the point, '0' (0x30) the
    // comma.
    const char separator = (data[0] & 1) != 0 ? '.' : ',';
    // A one-byte input leaves an empty text, which is still checked.
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    const AmountOutcome expected = fuzz_reference::referenceAmount(text, separator);
    try {
        const returnfile::Amount got = returnfile::parseAmount(text, separator);
        // Reaching here means nothing was thrown, so the model must hold a value before the two
        // are compared.
        if (expected.kind != AmountOutcome::Kind::Value) {
            mismatch(text, "converted where the model fails");
        }
        if (got != expected.value) {
            mismatch(text, "value differs from the model's");
        }
    } catch (const returnfile::EConvertError& e) {
        // Also catches a throw where the model has a value, not only the wrong kind of failure.
        if (expected.kind != AmountOutcome::Kind::NotANumber) {
            mismatch(text, "conversion error where the model has none");
        }
        // Built from the view's full length, so a message cut at an embedded NUL would not match.
        if (e.message() != "'" + std::string(text) + "' is not a valid floating point value") {
            mismatch(text, "conversion error text does not quote the whole amount");
        }
    } catch (const returnfile::EInvalidOp& e) {
        if (expected.kind != AmountOutcome::Kind::OutOfRange) {
            mismatch(text, "out of range where the model is not");
        }
        if (e.message() != "Invalid floating point operation") {
            mismatch(text, "out-of-range error text");
        }
    }
    return 0;
}
