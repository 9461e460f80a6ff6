// The system's error descriptions as a failure text quotes them: no line end, no full stop.
#include "system_message.h"

#include <gtest/gtest.h>

namespace {

// Checks how system error descriptions are trimmed for quoting. Each table row pairs a description
// with its expected quoted form and runs through one parameterized test, while a separate test
// looks up error numbers.
struct StopCase {
    const wchar_t* description;
    const wchar_t* quoted;
};

class ClosingStopTest : public testing::TestWithParam<StopCase> {};

TEST_P(ClosingStopTest, DescriptionLosesItsLineEndAndOneFullStop) {
    EXPECT_EQ(win32::withoutClosingStop(GetParam().description), GetParam().quoted);
}

// Only one stop goes, after the line end: "Wait...\r\n" keeps two of its three. A space before the
// line end is dropped too, and an empty text stays empty.
INSTANTIATE_TEST_SUITE_P(Descriptions, ClosingStopTest,
                         testing::Values(StopCase{L"Access denied.\r\n", L"Access denied"},
                                         StopCase{L"Access denied.", L"Access denied"},
                                         StopCase{L"Access denied", L"Access denied"},
                                         StopCase{L"Path not found. \r\n", L"Path not found"},
                                         StopCase{L"Wait...\r\n", L"Wait.."},
                                         StopCase{L"\r\n", L""}, StopCase{L"", L""}));

TEST(SystemMessageTest, QuotesTheSystemsTextOrTheErrorNumber) {
    const std::wstring known = win32::systemMessage(ERROR_PATH_NOT_FOUND);
    EXPECT_FALSE(known.empty());
    EXPECT_EQ(known.find_first_of(L"\r\n"), std::wstring::npos);
    EXPECT_NE(known.back(), L'.');
    // 0x2000BEEF is 536919791 in decimal. Its bit 29 is set, which Windows reserves for
    // application-defined codes, so the system has no text for it.
    EXPECT_EQ(win32::systemMessage(0x2000BEEF), L"I/O error 536919791");
}

} // namespace
