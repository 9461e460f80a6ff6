// retlist: the listing of return files on standard output, for scripts and batches.
#include "returnfile/error_text.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/stream_listing.h"
#include "system_regional_settings.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr int kFailed = 1;
constexpr int kWrongUsage = 2;

constexpr const char* kUsage = "Usage: retlist FILE...\n";
constexpr const char* kHelp =
    "retlist lists CNAB 400 bank return files (.ret): bill number, payment date, amount paid\n"
    "and credit date of every record, then the total, with CR LF line ends on standard output.\n";

void printError(const std::string& message) {
    const std::string shown = returnfile::errorDisplayText(message) + "\n";
    std::fwrite(shown.data(), 1, shown.size(), stderr);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (int k = 1; k < argc; ++k) {
        const char* arg = argv[k];
        if (!optionsEnded && std::strcmp(arg, "--") == 0) {
            optionsEnded = true;
        } else if (!optionsEnded &&
                   (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
            std::fputs(kHelp, stdout);
            return 0;
        } else if (!optionsEnded && arg[0] == '-' && arg[1] != '\0') {
            std::fprintf(stderr, "retlist: unknown option %s\n%s", arg, kUsage);
            return kWrongUsage;
        } else {
            files.emplace_back(arg);
        }
    }
    if (files.empty()) {
        std::fputs(kUsage, stderr);
        return kWrongUsage;
    }

#ifdef _WIN32
    // The listing's bytes go out as they stand: no CR added before each LF.
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    const returnfile::RegionalSettings settings = ui::systemRegionalSettings();
    returnfile::StreamListing listing(stdout);
    try {
        for (const std::string& file : files) {
            try {
                returnfile::ListReturnFile(file, listing, settings);
            } catch (const returnfile::Error&) {
                // What was listed before the failure is part of the answer; should the output
                // fail too, the failure of the listing is still the one to report.
                try {
                    listing.flush();
                } catch (const returnfile::Error&) {
                }
                throw;
            }
        }
        listing.flush();
    } catch (const returnfile::Error& failure) {
        printError(failure.what());
        return kFailed;
    }
    return 0;
}
