// Runs retlist.exe on Windows: CreateProcessW with its output in files, and the regional
// separators set in the user's settings for the time of the run.
#include "run_retlist.h"

#include "return_lines.h"

#include <windows.h>

#include <optional>

namespace retlist_test {

namespace {

// Runs retlist.exe with the user's decimal and thousands separators switched for the time of the
// run. A guard object saves and sets them in the registry first and puts them back last. In
// between, the arguments are quoted into a single command line, and the process writes into two
// inheritable files, which are read once it has ended.
constexpr const wchar_t* kInternational = L"Control Panel\\International";

std::optional<std::wstring> readSetting(const wchar_t* name) {
    wchar_t value[64] = {};
    // Counted in bytes, not characters: 128 here. A value too long for the buffer makes the call
    // fail and so gives nullopt.
    DWORD size = sizeof value;
    if (::RegGetValueW(HKEY_CURRENT_USER, kInternational, name, RRF_RT_REG_SZ, nullptr, value,
                       &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    return std::wstring(value);
}

void writeSetting(const wchar_t* name, const std::wstring& value) {
    ::RegSetKeyValueW(HKEY_CURRENT_USER, kInternational, name, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// The user's separators as `region` has them, put back as they were at the end.
class RegionalSettingsFor {
  public:
    // The initializers read the old values before the body overwrites them.
    explicit RegionalSettingsFor(Region region)
        : decimal_(readSetting(L"sDecimal"))
        , thousand_(readSetting(L"sThousand")) {
        switch (region) {
        case Region::Brazil:
            set(L",", L".");
            break;
        case Region::English:
            set(L".", L",");
            break;
        case Region::French:
            set(L",", L"\u202F");
            break;
        }
    }
    ~RegionalSettingsFor() {
        if (decimal_ && thousand_) {
            set(*decimal_, *thousand_);
        }
    }
    // A copy would put the old separators back when destroyed, perhaps while a run still needs the
    // new ones.
    RegionalSettingsFor(const RegionalSettingsFor&) = delete;
    RegionalSettingsFor& operator=(const RegionalSettingsFor&) = delete;

  private:
    static void set(const std::wstring& decimal, const std::wstring& thousand) {
        writeSetting(L"sDecimal", decimal);
        writeSetting(L"sThousand", thousand);
    }

    std::optional<std::wstring> decimal_, thousand_;
};

// `argument` quoted so that the program's command-line parsing gives it back unchanged.
std::wstring quoted(const std::wstring& argument) {
    std::wstring text = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
        // Backslashes are held back, since how many to write depends on the character after them.
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote each backslash is doubled and one more escapes the quote: a\"b becomes
        // "a\\\"b", with 1 * 2 + 1 = 3 of them. Before other characters they stay as they are, as
        // in C:\x.
        text.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        text += c;
    }
    text.append(backslashes * 2, L'\\');
    return text + L"\"";
}

HANDLE inheritableFile(const std::filesystem::path& path) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    return ::CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

std::string withNewlines(std::string text) {
    std::string plain;
    for (std::size_t k = 0; k < text.size(); ++k) {
        // Drops a \r only directly before a \n; one standing alone is kept.
        if (!(text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n')) {
            plain += text[k];
        }
    }
    return plain;
}

} // namespace

RunResult runRetlist(const std::vector<std::filesystem::path>& arguments, Region region,
                     const std::filesystem::path& output) {
    // The first local and so the last destroyed: the separators hold until the process has ended.
    const RegionalSettingsFor settings(region);
    testing_support::TempFolder folder;
    const std::filesystem::path out = output.empty() ? folder.path() / "out" : output;
    const std::filesystem::path err = folder.path() / "err";

    const std::filesystem::path program = RETLIST_PATH;
    // Not const, because CreateProcessW may write into the command line it is given.
    std::wstring commandLine = quoted(program.native());
    for (const std::filesystem::path& argument : arguments) {
        commandLine += L" " + quoted(argument.native());
    }

    const HANDLE outFile = inheritableFile(out);
    const HANDLE errFile = inheritableFile(err);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Makes the three handles below count; the child can use them only because CreateProcessW is
    // also told to let it inherit handles.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = outFile;
    startup.hStdError = errFile;
    PROCESS_INFORMATION process{};
    // Stays as it is when the process cannot be started, and is then returned as -1.
    DWORD status = 0xFFFFFFFF;
    if (::CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                         nullptr, &startup, &process)) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        ::GetExitCodeProcess(process.hProcess, &status);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
    ::CloseHandle(outFile);
    ::CloseHandle(errFile);
    return {static_cast<int>(status),
            output.empty() ? testing_support::readFile(out) : std::string(),
            withNewlines(testing_support::readFile(err))};
}

} // namespace retlist_test
