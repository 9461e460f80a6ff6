// A plain driver for the fuzz targets: every file of the folders it is given goes once
// through the target, so that the ordinary test run, built by any compiler and without
// libFuzzer, replays the committed corpora. A target aborts on a failed check; a file that
// cannot be read fails the run too.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER...\n", argv[0]);
        return 2;
    }
    for (int k = 1; k < argc; ++k) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(argv[k])) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        // In name order, so that a failure points at the same input on every run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::string bytes{std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>()};
            if (!in.good() && !in.eof()) {
                std::fprintf(stderr, "cannot read %s\n", file.string().c_str());
                return 1;
            }
            std::fprintf(stderr, "%s\n", file.filename().string().c_str());
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                   bytes.size());
        }
        std::printf("%zu inputs of %s replayed\n", files.size(), argv[k]);
        if (files.empty()) {
            std::fprintf(stderr, "no inputs in %s\n", argv[k]);
            return 1;
        }
    }
    return 0;
}
