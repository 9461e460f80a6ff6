// Building return file lines and files for the tests.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace testing_support {

struct Field {
    std::size_t column; // 1-based
    std::string_view text;
};

// A line of `length` bytes of `fill` with each field written at its column.
inline std::string lineWith(std::initializer_list<Field> fields, std::size_t length = 400,
                            char fill = '0') {
    std::string line(length, fill);
    for (const Field& field : fields) {
        line.replace(field.column - 1, field.text.size(), field.text);
    }
    return line.substr(0, length);
}

// A 400-column detail record with the four fields the listing reads: the amount as the 12
// digits of columns 255-266.
inline std::string detailLine(std::string_view nNumero, std::string_view paid,
                              std::string_view amount, std::string_view credit) {
    return lineWith({{1, "1"}, {71, nNumero}, {111, paid}, {255, amount}, {296, credit}});
}

inline std::string headerLine() {
    return lineWith({{1, "02RETORNO01COBRANCA"}}, 400, ' ');
}
inline std::string trailerLine() {
    return lineWith({{1, "9201237"}}, 400, ' ');
}

// A fresh empty folder for one test, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // Writes `bytes` to a file `name` in the folder and gives its path.
    std::string write(const std::string& name, std::string_view bytes) const;

  private:
    std::filesystem::path path_;
};

// The whole content of a file.
std::string readFile(const std::filesystem::path& path);

} // namespace testing_support
