// retorno.exe's command line split into the files it names, as Explorer and a prompt write it.
#include "command_line.h"

#include "return_lines.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

struct CommandLineCase {
    const char* name;
    std::wstring commandLine;
    std::vector<std::wstring> files; // relative ones in the working folder
};

void PrintTo(const CommandLineCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandLineTest : public testing::TestWithParam<CommandLineCase> {
  protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(folder_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }
    std::wstring inFolder(const std::wstring& name) const {
        return (folder_.path() / name).make_preferred().wstring();
    }

  private:
    testing_support::TempFolder folder_;
    std::filesystem::path previous_;
};

TEST_P(CommandLineTest, NamesEveryFileAfterTheProgramInFull) {
    const CommandLineCase& c = GetParam();
    std::vector<std::wstring> expected;
    for (const std::wstring& file : c.files) {
        expected.push_back(file.find(L':') == std::wstring::npos ? inFolder(file) : file);
    }
    EXPECT_EQ(win32::commandLineFiles(c.commandLine.c_str()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    CommandLines, CommandLineTest,
    testing::Values(
        CommandLineCase{"NoFile", L"\"C:\\Programas\\Retorno\\retorno.exe\"", {}},
        // As the "Open with" command registered by the installer writes it.
        CommandLineCase{"QuotedPathWithSpaceAndCedilla",
                        L"\"C:\\Programas\\Retorno\\retorno.exe\" \"C:\\Meus "
                        L"retornos\\a\u00E7\u00E3o 01.ret\"",
                        {L"C:\\Meus retornos\\a\u00E7\u00E3o 01.ret"}},
        CommandLineCase{
            "NameOutsideTheCodePage", L"retorno.exe \u03A9mega.ret", {L"\u03A9mega.ret"}},
        CommandLineCase{"RelativeNamesAreResolved",
                        L"retorno.exe pasta\\..\\b.ret .\\c.ret",
                        {L"b.ret", L"c.ret"}},
        CommandLineCase{"TwoFilesInOrder",
                        L"retorno.exe \"D:\\x y.ret\" C:\\a.ret",
                        {L"D:\\x y.ret", L"C:\\a.ret"}},
        CommandLineCase{"EmptyArgumentNamesNoFile", L"retorno.exe \"\" C:\\a.ret", {L"C:\\a.ret"}}),
    [](const testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

} // namespace
