// Runs retlist on POSIX systems: fork and exec, the locale from LANG alone, found among the
// locales the build made for the tests.
#include "run_retlist.h"

#include "return_lines.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace retlist_test {

namespace {

// Runs retlist in a forked child and returns its exit status with what it wrote. Both public
// functions go through runLimited, which sends the child's output to files and reads them back
// once the child has ended, so no pipe can fill up and block it. LANG alone decides the region:
// LC_ALL and LC_NUMERIC would outrank it and are removed, in the child only, so the test program
// keeps its own environment.
const char* langOf(Region region) {
    switch (region) {
    case Region::Brazil:
        return "pt_BR.UTF-8";
    case Region::English:
        return "en_US.UTF-8";
    case Region::French:
        return "fr_FR.UTF-8";
    }
    return "C";
}

// Runs retlist as runRetlist says, its address space limited to `limit` bytes unless 0.
RunResult runLimited(const std::vector<std::filesystem::path>& arguments, Region region,
                     const std::filesystem::path& output, std::size_t limit) {
    testing_support::TempFolder folder;
    const std::filesystem::path out = output.empty() ? folder.path() / "out" : output;
    const std::filesystem::path err = folder.path() / "err";

    // These pointers borrow the strings of `arguments`, which must stay unchanged until execv has
    // copied them.
    std::vector<char*> argv{const_cast<char*>(RETLIST_PATH)};
    for (const std::filesystem::path& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    // execv finds the end of the arguments by this null.
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    if (child == 0) {
        const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        // The child leaves by _exit, which does not flush stdio buffers copied from the test
        // program. 126 marks a failed set-up, 127 a failed execv.
        if (outFile < 0 || errFile < 0 || ::dup2(outFile, 1) < 0 || ::dup2(errFile, 2) < 0) {
            ::_exit(126);
        }
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_NUMERIC");
        ::setenv("LANG", langOf(region), 1);
        ::setenv("LOCPATH", RETORNO_TEST_LOCPATH, 1);
        // Soft and hard limit alike, so the program cannot raise it again. It outlasts execv and
        // so binds retlist itself.
        const rlimit addressSpace{limit, limit};
        if (limit != 0 && ::setrlimit(RLIMIT_AS, &addressSpace) != 0) {
            ::_exit(126);
        }
        ::execv(RETLIST_PATH, argv.data());
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child ended by a signal gives -1, which no exit status can equal. Output sent to the
    // caller's own file is not read back.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            output.empty() ? testing_support::readFile(out) : std::string(),
            testing_support::readFile(err)};
}

} // namespace

RunResult runRetlist(const std::vector<std::filesystem::path>& arguments, Region region,
                     const std::filesystem::path& output) {
    return runLimited(arguments, region, output, 0);
}

RunResult runRetlistWithin(std::size_t bytes, const std::vector<std::filesystem::path>& arguments,
                           Region region) {
    // The empty path has the output captured.
    return runLimited(arguments, region, {}, bytes);
}

} // namespace retlist_test
