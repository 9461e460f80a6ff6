// retlist: the listing of return files on standard output, for scripts and batches.
#include "retlist.h"

#ifdef _WIN32
#include "common/wide_text_windows.h"
#else
#include "common/utf8.h"
#endif
#include "common/windows1252.h"
#include "returnfile/check_report.h"
#include "returnfile/completeness_check.h"
#include "returnfile/error_text.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"
#include "returnfile/stream_listing.h"

#include <algorithm>
#include <new>
#include <string>
#include <string_view>

namespace retlist {

namespace {

constexpr std::string_view kUsage = "Usage: retlist [--check] FILE...\n";
constexpr std::string_view kHelp =
    "retlist lists CNAB 400 bank return files (.ret): bill number, payment date, amount paid\n"
    "and credit date of every record, then the total, with CR LF line ends on standard output.\n"
    "\n"
    "Usage: retlist [--check] FILE...\n"
    "  --check  list nothing; report instead, in Portuguese, every way each file departs\n"
    "           from a complete one: a first line that is not a header (\"02RETORNO\"), a\n"
    "           last line that is not a trailer (\"9\"), a line not 400 characters long, a\n"
    "           record number in columns 395-400 that is not the line's number (modulo\n"
    "           1,000,000), a record type other than 1-9 between header and trailer, a\n"
    "           NUL anywhere in a line, a Ctrl-Z before the end. One line per finding, one\n"
    "           for the rest of a run of the same finding on consecutive lines, and a\n"
    "           closing line per file (\"completo, 1.000 registros\" or \"3 problemas\");\n"
    "           Windows-1252 text with CR LF line ends, as the listing.\n"
    "Exit status: 0 done (with --check: every file complete), 1 a failure, such as a file\n"
    "that cannot be read, whose error goes to standard error after what was written so far,\n"
    "2 wrong usage, 3 with --check: a file is not complete.\n";

void write(std::FILE* to, std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), to);
}

// Whether `argument` is the ASCII text `option`, whatever the width of the system's names.
bool is(const std::filesystem::path& argument, std::string_view option) {
    const auto& name = argument.native();
    return name.size() == option.size() &&
           std::equal(option.begin(), option.end(), name.begin(),
                      [](char a, auto b) { return static_cast<decltype(b)>(a) == b; });
}

// An argument as bytes for a message: as it stands where names are bytes, in the listing's
// code page where they are UTF-16.
#ifdef _WIN32
std::string shown(const std::wstring& name) {
    return common::toWindows1252(common::utf16(name));
}
#else
std::string shown(const std::string& name) {
    return name;
}
#endif

// A file's name as the report gives it, in the report's code page on every system: from
// UTF-16 where names are wide, from UTF-8 where they are bytes; a character the code page
// lacks is "?".
std::string reported(const std::filesystem::path& file) {
#ifdef _WIN32
    return shown(file.native());
#else
    return common::toWindows1252(common::fromUtf8(file.native()));
#endif
}

// Runs `work`, which may fail as retlist reports failures: the listing's own errors and memory
// running out. On such a failure `partial` writes what is due so far, and the first failure
// travels on, also when that writing fails too.
template <class Work, class Partial> void reportingPartial(Work work, Partial partial) {
    const auto writePartial = [&] {
        try {
            partial();
        } catch (const returnfile::Error&) {
        } catch (const std::bad_alloc&) {
        }
    };
    try {
        work();
    } catch (const returnfile::Error&) {
        writePartial();
        throw;
    } catch (const std::bad_alloc&) {
        writePartial();
        throw;
    }
}

// Checks `file` and writes its report to `output`; gives whether it has findings. On a
// failure the report so far, runs summed up to the last line read, comes before the error's
// text.
bool check(const std::filesystem::path& file, returnfile::Listing& output) {
    returnfile::CheckReport report(output, reported(file));
    std::uint64_t lines = 0;
    reportingPartial([&] { lines = returnfile::CheckReturnFile(file, report); },
                     [&] { report.endRuns(); });
    return report.finish(lines) != 0;
}

} // namespace

int reportOutOfMemory(std::FILE* err) {
    // The text is short enough to need no memory of its own.
    write(err, returnfile::errorDisplayText(returnfile::kOutOfMemory) + "\n");
    return kFailed;
}

int run(const std::vector<std::filesystem::path>& arguments,
        const returnfile::RegionalSettings& settings, std::FILE* out, std::FILE* err) try {
    std::vector<std::filesystem::path> files;
    bool checking = false;
    bool optionsEnded = false;
    for (const std::filesystem::path& argument : arguments) {
        const auto& name = argument.native();
        if (!optionsEnded && is(argument, "--")) {
            optionsEnded = true;
        } else if (!optionsEnded && (is(argument, "--help") || is(argument, "-h"))) {
            write(out, kHelp);
            return 0;
        } else if (!optionsEnded && is(argument, "--check")) {
            checking = true;
        } else if (!optionsEnded && name.size() > 1 && name[0] == '-') {
            write(err, "retlist: unknown option " + shown(argument.native()) + "\n");
            write(err, kUsage);
            return kWrongUsage;
        } else {
            files.push_back(argument);
        }
    }
    if (files.empty()) {
        write(err, kUsage);
        return kWrongUsage;
    }

    returnfile::StreamListing listing(out);
    bool incomplete = false;
    try {
        for (const std::filesystem::path& file : files) {
            // What was written before the failure is part of the answer.
            reportingPartial(
                [&] {
                    if (checking) {
                        incomplete = check(file, listing) || incomplete;
                    } else {
                        returnfile::ListReturnFile(file, listing, settings);
                    }
                },
                [&] { listing.flush(); });
        }
        listing.flush();
    } catch (const returnfile::Error& failure) {
        write(err, returnfile::errorDisplayText(failure.message()) + "\n");
        return kFailed;
    }
    return incomplete ? kIncomplete : 0;
} catch (const std::bad_alloc&) {
    // Also where the output's buffer could not be had: nothing was listed then.
    return reportOutOfMemory(err);
}

} // namespace retlist
