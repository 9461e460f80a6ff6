// What a memo's text saves as: its lines in Windows-1252, each with CR LF.
#include "memo/memo_text.h"
#include "memo/saved_text.h"
#include "saved_text_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

TEST(SavedText, EveryLineEndsWithCrLf) {
    const struct {
        const char* name;
        std::u16string_view memo;
        std::string_view saved;
    } cases[] = {
        {"empty_memo_saves_nothing", u"", ""},
        {"listing_as_a_memo_holds_it", u"a\r\nTotal: 1,00\r\n", "a\r\nTotal: 1,00\r\n"},
        {"last_line_typed_without_enter", u"a\r\nb", "a\r\nb\r\n"},
        {"lf_line_ends", u"a\nb\n", "a\r\nb\r\n"},
        {"empty_lines_are_lines", u"\r\n\r\na\r\n", "\r\n\r\na\r\n"},
        {"one_empty_line", u"\n", "\r\n"},
        {"lone_cr_ends_a_line", u"a\rb", "a\r\nb\r\n"},
        {"cr_cr_lf_is_two_ends", u"a\r\r\nb", "a\r\n\r\nb\r\n"},
        {"typed_line_and_paragraph_breaks", u"a\u2028b\u2029c", "a\r\nb\r\nc\r\n"},
        {"code_page_bytes", u"\u00E7\u20AC\u00A0\r\n", "\xE7\x80\xA0\r\n"},
        {"characters_the_code_page_lacks", u"\u03A9\u4E2D", "??\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testing_support::savedText(c.memo), c.saved) << c.name;
        // The same text held as a memo's lines saves the same bytes.
        memo::MemoText lines;
        lines.replace({}, {}, c.memo);
        std::string written;
        memo::writeSavedText(lines, [&](std::string_view piece) { written += piece; });
        EXPECT_EQ(written, c.saved) << c.name << " from the memo's lines";
    }
}

} // namespace

namespace {

TEST(SavedText, LargeMemoIsWrittenInPiecesThatJoinToTheWhole) {
    memo::MemoText text;
    std::string expected;
    for (int k = 0; k < 40000; ++k) {
        const std::string row = "linha " + std::to_string(k) + std::string(40, '.');
        text.insertLineBeforeLast(row);
        expected += row + "\r\n";
    }
    std::string written;
    int pieces = 0;
    memo::writeSavedText(text, [&](std::string_view piece) {
        written += piece;
        ++pieces;
    });
    EXPECT_GT(pieces, 1);
    EXPECT_EQ(written, expected);
}

// A line pasted as one (megabytes of text without a line end) goes out in pieces too, with
// the characters that are not ASCII where they were.
TEST(SavedText, LineLongerThanAPieceIsWrittenInPieces) {
    std::u16string line;
    std::string expected;
    while (line.size() < 3 * memo::kSavedPieceBytes + 7) {
        line += u"linha \u00E7 \u20AC \u03A9 ";
        expected += "linha \xE7 \x80 ? ";
    }
    memo::MemoText text;
    text.replace({}, {}, u"antes\n" + line + u"\ndepois");
    expected = "antes\r\n" + expected + "\r\ndepois\r\n";
    std::string written;
    std::size_t largest = 0;
    memo::writeSavedText(text, [&](std::string_view piece) {
        written += piece;
        largest = std::max(largest, piece.size());
    });
    EXPECT_EQ(largest, memo::kSavedPieceBytes);
    EXPECT_EQ(written, expected);
}

} // namespace
