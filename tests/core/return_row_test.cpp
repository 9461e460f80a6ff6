// The columns a row takes from a return file line.
#include "return_lines.h"
#include "returnfile/list_return_file.h"
#include "returnfile/return_row.h"

#include <gtest/gtest.h>

namespace {

using returnfile::ReturnRow;
using testing_support::detailLine;
using testing_support::lineWith;

// Checks the text and the amount that ReturnRow cuts out of a return file line. Columns count from
// 1: the bill number stands at 71 to 81, the payment date at 111 to 116, the amount at 255 to 266
// and the credit date at 296 to 301. A table of whole, short, blank and odd lines is compared
// through text() and valor(); a last test holds the row's bars against those of the column header
// line.
struct RowCase {
    const char* name;
    std::string line;
    std::string expectedRow;
    std::string expectedValor;
};

void PrintTo(const RowCase& c, std::ostream* os) {
    *os << c.name;
}

class ReturnRowTest : public ::testing::TestWithParam<RowCase> {};

TEST_P(ReturnRowTest, TakesTheFixedColumns) {
    const RowCase& c = GetParam();
    const ReturnRow row(c.line);
    EXPECT_EQ(row.text(), c.expectedRow);
    EXPECT_EQ(row.valor(), c.expectedValor);
}

// Cases cut this line with substr(0, n), where n is the last column kept: 113 leaves 150 of
// 150117, shown as 15/0/20.
const std::string kTypical = detailLine("00000012345", "150117", "000001234567", "160117");

// Characters missing from a short line are left out, not padded, while the slashes, the 20 and the
// comma stay. Letters and signs pass through as they are: -1.5e3 followed by zeros becomes
// -1.5e30000,00.
INSTANTIATE_TEST_SUITE_P(
    Lines, ReturnRowTest,
    ::testing::Values(
        RowCase{"typical_detail", kTypical, "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017",
                "0000012345,67"},
        RowCase{
            "column_254_is_not_read",
            lineWith(
                {{71, "00000012345"}, {111, "150117"}, {254, "9000001234567"}, {296, "160117"}}),
            "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017", "0000012345,67"},
        RowCase{"column_82_is_not_read", lineWith({{71, "000000123459"}}),
                "00000012345 | 00/00/2000 | 0000000000,00 | 00/00/2000", "0000000000,00"},
        RowCase{"century_is_always_20", lineWith({{111, "311299"}, {296, "010100"}}),
                "00000000000 | 31/12/2099 | 0000000000,00 | 01/01/2000", "0000000000,00"},
        RowCase{"empty_line", "", " | //20 | , | //20", ","},
        RowCase{"line_shorter_than_71", std::string(70, '7'), " | //20 | , | //20", ","},
        RowCase{"line_ends_inside_the_bill_number", std::string(75, '7'), "77777 | //20 | , | //20",
                ","},
        RowCase{"line_ends_inside_the_payment_date", kTypical.substr(0, 113),
                "00000012345 | 15/0/20 | , | //20", ","},
        RowCase{"line_of_266_has_a_whole_amount_but_no_credit_date", kTypical.substr(0, 266),
                "00000012345 | 15/01/2017 | 0000012345,67 | //20", "0000012345,67"},
        RowCase{"line_ends_inside_the_cents", kTypical.substr(0, 265),
                "00000012345 | 15/01/2017 | 0000012345,6 | //20", "0000012345,6"},
        RowCase{"line_of_301_is_complete", kTypical.substr(0, 301),
                "00000012345 | 15/01/2017 | 0000012345,67 | 16/01/2017", "0000012345,67"},
        RowCase{"blank_fields_are_copied_as_blanks", lineWith({}, 400, ' '),
                "            |   /  /20   |           ,   |   /  /20  ", "          ,  "},
        RowCase{"bytes_are_taken_as_they_stand",
                lineWith({{71, "\xC7\xE3o\t\x01\xFF"}, {255, "-1.5e3"}}),
                std::string("\xC7\xE3o\t\x01\xFF"
                            "00000 | 00/00/2000 | -1.5e30000,00 | 00/00/2000"),
                "-1.5e30000,00"}),
    [](const ::testing::TestParamInfo<RowCase>& info) { return std::string(info.param.name); });

TEST(ReturnRowText, SeparatorsStandUnderThoseOfTheColumnHeaderLine) {
    // A string_view owns no characters, so the row is kept in a variable that outlives the view.
    const ReturnRow typical(kTypical);
    const std::string_view row = typical.text();
    const std::string_view header = returnfile::kColumnHeaderLine;
    // Fields of 11, 10, 13 and 10 characters and three separators of 3 make 53.
    ASSERT_EQ(row.size(), 53u);
    ASSERT_EQ(header.size(), 51u);
    // These columns count from 1 as well, hence the column - 1 in the indexes.
    for (const std::size_t column : {13u, 26u, 42u}) {
        EXPECT_EQ(row[column - 1], '|') << "column " << column;
        EXPECT_EQ(header[column - 1], '|') << "column " << column;
    }
    EXPECT_EQ(std::count(row.begin(), row.end(), '|'), 3);
    EXPECT_EQ(std::count(header.begin(), header.end(), '|'), 3);
}

} // namespace
