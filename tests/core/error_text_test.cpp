// The texts of the failures, and the full stop the error display closes them with.
#include "returnfile/error_text.h"
#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <new>

namespace {

using namespace std::string_literals;

// Codes 2 to 5 each have a text of their own. Any other code falls back to "I/O error " and its
// number, which 32 and 103 stand for here.
TEST(ErrorTexts, InOutErrorsNameTheirCode) {
    const std::pair<int, const char*> cases[] = {
        {2, "File not found"},     {3, "Invalid filename"}, {4, "Too many open files"},
        {5, "File access denied"}, {32, "I/O error 32"},    {103, "I/O error 103"},
    };
    for (const auto& [code, text] : cases) {
        const returnfile::EInOutError error(code);
        EXPECT_STREQ(error.what(), text);
        EXPECT_EQ(error.code(), code);
    }
}

TEST(ErrorTexts, OtherFailuresCarryTheirFixedTexts) {
    EXPECT_STREQ(returnfile::EConvertError("12x,00").what(),
                 "'12x,00' is not a valid floating point value");
    // The s suffix keeps the NUL inside the literal. The test compares message() as a whole
    // string, since a C-string comparison of what() would stop at the NUL.
    EXPECT_EQ(returnfile::EConvertError("12\0,5"s).message(),
              "'12\0,5' is not a valid floating point value"s);
    EXPECT_STREQ(returnfile::EInvalidOp().what(), "Invalid floating point operation");
    EXPECT_STREQ(returnfile::EWriteError().what(), "Stream write error");
    EXPECT_STREQ(returnfile::EFCreateError("/tmp/a b.txt", "Permission denied").what(),
                 "Cannot create file \"/tmp/a b.txt\". Permission denied");
}

// The rule compares the last character's code with that of the full stop, 0x2E. A slash (0x2F),
// letters and digits get a stop; a blank (0x20), a quote (0x27) and a dash (0x2D) do not. The byte
// 0xE9 is negative where char is signed, so the comparison has to be unsigned. An empty message
// has no last character and stays empty.
TEST(ErrorDisplayText, AddsAFullStopAfterACharacterAboveIt) {
    const std::pair<std::string, std::string> cases[] = {
        {"File not found", "File not found."},
        {"I/O error 32", "I/O error 32."},
        {"'12x,00' is not a valid floating point value",
         "'12x,00' is not a valid floating point value."},
        {"Already closed.", "Already closed."},
        {"Ends with a blank ", "Ends with a blank "},
        {"Ends with a dash -", "Ends with a dash -"},
        {"Ends with a slash /", "Ends with a slash /."},
        {"Quoted 'x'", "Quoted 'x'"},
        {"Accented \xE9", "Accented \xE9."},
        {"", ""},
    };
    for (const auto& [message, shown] : cases) {
        EXPECT_EQ(returnfile::errorDisplayText(message), shown) << "message \"" << message << "\"";
    }
}

TEST(FailureMessage, IsTheWholeTextOfTheListingsFailures) {
    // The length 4 counts the quote, the two digits and the NUL; without it the string would end
    // before the NUL.
    const std::string nul = std::string("'12\0", 4) + "' is not a valid floating point value";
    EXPECT_EQ(returnfile::failureMessage(returnfile::EConvertError(std::string("12\0", 3))), nul);
    EXPECT_EQ(returnfile::failureMessage(std::runtime_error("other")), "other");
    // Memory running out is a failure like the others, told in the same words on every front.
    EXPECT_EQ(returnfile::failureMessage(std::bad_alloc()), "Out of memory");
    // This type derives from std::bad_alloc and must give the same text, not its library's own
    // what().
    EXPECT_EQ(returnfile::failureMessage(std::bad_array_new_length()), "Out of memory");
}

} // namespace
