// Fuzz target: the whole listing of a file held in memory (a memfd, opened by name as the
// program opens files), against a listing built from the line and amount models: the same
// lines, the same total, and the same failure with the same text.
#include "reference_amount.h"
#include "reference_lines.h"

#include "returnfile/amount.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzz_reference::AmountOutcome;

const returnfile::RegionalSettings kBrazil{",", "."};

// The listing's lines as they come, with no block reserved ahead: under the sanitizers a
// large allocation costs more than a small input's whole listing.
class LineListing final : public returnfile::Listing {
  public:
    void append(std::string_view line) override { lines_.emplace_back(line); }
    std::size_t count() const override { return lines_.size(); }
    void removeLast() override { lines_.pop_back(); }
    std::string text() const {
        std::string joined;
        for (const std::string& line : lines_) {
            joined.append(line).append("\r\n");
        }
        return joined;
    }

  private:
    std::vector<std::string> lines_;
};

struct Listed {
    std::string text;
    std::optional<std::string> failure; // the error's whole text
};

// The piece from 1-based `column`, `length` bytes long, cut short at the end of the line.
std::string piece(const std::string& line, std::size_t column, std::size_t length) {
    return column - 1 < line.size() ? line.substr(column - 1, length) : std::string();
}

std::string date(const std::string& line, std::size_t column) {
    return piece(line, column, 2) + "/" + piece(line, column + 2, 2) + "/20" +
           piece(line, column + 4, 2);
}

Listed modelListing(std::string_view bytes) {
    const auto lines = fuzz_reference::referenceLines(bytes);
    std::vector<std::string> listing{std::string(returnfile::kColumnHeaderLine)};
    const auto text = [&listing] {
        std::string joined;
        for (const std::string& line : listing) {
            joined += line + "\r\n";
        }
        return joined;
    };
    std::int64_t total = 0;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const std::string& line = lines[k];
        const std::string valor = piece(line, 255, 10) + "," + piece(line, 265, 2);
        listing.push_back(piece(line, 71, 11) + " | " + date(line, 111) + " | " + valor + " | " +
                          date(line, 296));
        const AmountOutcome amount = fuzz_reference::referenceAmount(valor, ',');
        if (amount.kind == AmountOutcome::Kind::NotANumber) {
            return {text(), "'" + valor + "' is not a valid floating point value"};
        }
        if (amount.kind == AmountOutcome::Kind::OutOfRange ||
            __builtin_add_overflow(total, amount.value, &total)) {
            return {text(), "Invalid floating point operation"};
        }
    }
    listing.pop_back();
    listing.push_back("Total: " + returnfile::formatAmount(total, kBrazil));
    return {text(), std::nullopt};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int file = ::memfd_create("return-file", MFD_CLOEXEC);
    static const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (file < 0 || ::ftruncate(file, 0) != 0 ||
        ::pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) {
        std::perror("memfd");
        std::abort();
    }
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    Listed got;
    LineListing listing;
    try {
        returnfile::ListReturnFile(name, listing, kBrazil);
    } catch (const returnfile::EInOutError& e) {
        std::fprintf(stderr, "the in-memory file cannot be read: %s\n", e.what());
        std::abort();
    } catch (const returnfile::Error& e) {
        got.failure = e.message();
    }
    got.text = listing.text();

    const Listed expected = modelListing(bytes);
    if (got.text != expected.text) {
        std::fprintf(stderr, "listing differs from the model's\n");
        std::abort();
    }
    if (got.failure != expected.failure) {
        std::fprintf(stderr, "failure \"%s\" where the model gives \"%s\"\n",
                     got.failure.value_or("none").c_str(),
                     expected.failure.value_or("none").c_str());
        std::abort();
    }
    return 0;
}
