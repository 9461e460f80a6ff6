// The completeness check as the user reads it: small files, each departing from a complete
// one in one way, and the report's lines for them, runs summed up.
#include "expect_throw.h"
#include "memory_source.h"
#include "return_lines.h"
#include "returnfile/check_report.h"
#include "returnfile/completeness_check.h"
#include "returnfile/errors.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

using returnfile::CheckReport;
using returnfile::CheckReturnFile;
using testing_support::MemorySource;
using Lines = std::vector<std::string>;

// The report's accented letters and dash in the listing's code page, so that the expected
// texts below read as Portuguese.
std::string cp1252(std::string text) {
    // Only these six sequences are converted. An expected text with another accented letter needs
    // a pair here, or it keeps its UTF-8 bytes and fails to match the report.
    const std::pair<std::string_view, std::string_view> letters[] = {
        {"ú", "\xFA"}, {"ã", "\xE3"}, {"é", "\xE9"}, {"ç", "\xE7"}, {"ê", "\xEA"}, {"–", "\x96"}};
    for (const auto& [utf8, byte] : letters) {
        // Each search starts again at the front. The loop still ends, because every replacement is
        // a single byte that cannot form the longer UTF-8 sequence again.
        for (std::size_t at; (at = text.find(utf8)) != std::string::npos;) {
            text.replace(at, utf8.size(), byte);
        }
    }
    return text;
}

// Keeps the report's lines in memory for comparison. Each line is copied out of its view, so
// nothing depends on the caller's buffer after `append` returns. `removeLast` needs at least one
// line, since pop_back on an empty vector is undefined.
class LineList final : public returnfile::Listing {
  public:
    void append(std::string_view line) override { lines.emplace_back(line); }
    std::size_t count() const override { return lines.size(); }
    void removeLast() override { lines.pop_back(); }
    Lines lines;
};

// What one check left behind: the lines written to the listing and the number of problems that
// `finish` returned.
struct Report {
    Lines lines;
    std::uint64_t problems;
};

// Runs a whole check over bytes in memory. The check has to come first, since it fills the report
// and returns the line count that `finish` needs for its closing line. `piece` is handed to the
// source as the size of its reads; the default of 1 MiB takes a small file in one.
Report checked(const std::string& bytes, std::size_t piece = std::size_t{1} << 20) {
    MemorySource source(bytes, piece);
    LineList out;
    CheckReport report(out, "f.ret");
    const std::uint64_t lines = CheckReturnFile(source, report);
    const std::uint64_t problems = report.finish(lines);
    return {out.lines, problems};
}

// Overwrites columns 395 to 400, offset 394 from zero, and leaves the line's length as it was if
// it has 400 characters or more. The remainder keeps the number to six digits, so 1,000,000 is
// written 000000 and the text with its closing NUL fits the seven bytes. A line shorter than 394
// characters makes `replace` throw std::out_of_range.
std::string numbered(std::string line, std::size_t number) {
    char digits[7];
    std::snprintf(digits, sizeof digits, "%06zu", number % 1'000'000);
    return line.replace(394, 6, digits);
}

// The lines of a complete file of `count` lines (at least 2): header, details, trailer, each
// numbered with its line's number.
Lines completeLines(std::size_t count) {
    Lines lines;
    for (std::size_t n = 1; n <= count; ++n) {
        // All details are the same text apart from their number. Removing, repeating or swapping
        // them therefore disturbs the sequence and nothing else.
        const std::string line =
            n == 1 ? testing_support::headerLine()
            : n == count
                ? testing_support::trailerLine()
                : testing_support::detailLine("00000012345", "150117", "000001234567", "160117");
        lines.push_back(numbered(line, n));
    }
    return lines;
}

// The last line gets an end too, so a file without one has to be cut afterwards, by two bytes for
// CR LF.
std::string joined(const Lines& lines, std::string_view end = "\r\n") {
    std::string bytes;
    for (const std::string& line : lines) {
        bytes += line;
        bytes += end;
    }
    return bytes;
}

// A complete file of `count` lines changed by `edit`, with CR LF line ends.
std::string fileOf(std::size_t count, const std::function<void(Lines&)>& edit = {}) {
    Lines lines = completeLines(count);
    if (edit) {
        edit(lines);
    }
    return joined(lines);
}

// One small file and the whole report expected for it. `name` also names the test, with the same
// limits on its characters as any googletest name, and `report` is written in UTF-8 and converted
// before comparing.
struct CheckCase {
    const char* name;
    std::string bytes;
    Lines report; // without the name "f.ret: " that starts every line
};

// Keeps failure messages to the case's name; otherwise googletest would print the struct's raw
// bytes.
void PrintTo(const CheckCase& c, std::ostream* os) {
    *os << c.name;
}

// Carries only the parameter. Each run builds its own source, listing and report in `checked`, so
// the cases share no state.
class CheckReportTest : public ::testing::TestWithParam<CheckCase> {};

// The whole list of lines is compared, so a line too many, a missing one or a changed order fails
// as surely as a wrong text.
TEST_P(CheckReportTest, ReportsEachDepartureFromACompleteFile) {
    const CheckCase& c = GetParam();
    Lines expected;
    for (const std::string& line : c.report) {
        // The file name goes in front before the conversion, so the prefix is part of every
        // expected line, the closing count included.
        expected.push_back(cp1252("f.ret: " + line));
    }
    // Pieces of one byte put every line across reads of the source.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{1} << 20}) {
        EXPECT_EQ(checked(c.bytes, piece).lines, expected) << "source pieces of " << piece;
    }
}

// Puts any text into the sequence columns, for values that `numbered` cannot produce. `columns`
// should have six characters: another count would change the line's length and bring in a length
// problem too. In a line of 401 characters the extra one stays behind the number.
std::string withSequence(std::string line, std::string_view columns) {
    return line.replace(394, 6, columns);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CheckReportTest,
    ::testing::Values(
        CheckCase{"complete", fileOf(5), {"completo, 5 registros"}},
        CheckCase{"complete_with_lf_line_ends",
                  joined(completeLines(5), "\n"),
                  {"completo, 5 registros"}},
        CheckCase{"complete_without_a_last_line_end",
                  fileOf(5).substr(0, fileOf(5).size() - 2),
                  {"completo, 5 registros"}},
        CheckCase{"complete_with_a_closing_ctrl_z", fileOf(5) + "\x1A", {"completo, 5 registros"}},
        CheckCase{"thousands_are_dotted", fileOf(1000), {"completo, 1.000 registros"}},
        CheckCase{"header_missing",
                  fileOf(6, [](Lines& l) { l.erase(l.begin()); }),
                  {"linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)",
                   "linha 1: número sequencial 000002, esperado 000001",
                   "linhas 2–5: mesma diferença de 1 na sequência", "2 problemas"}},
        CheckCase{"header_replaced_by_a_detail",
                  fileOf(5, [](Lines& l) { l[0] = numbered(l[1], 1); }),
                  {"linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)", "1 problema"}},
        CheckCase{"trailer_missing",
                  fileOf(5, [](Lines& l) { l.pop_back(); }),
                  {"linha 4: não é um trailer (\"9\" na coluna 1)", "1 problema"}},
        CheckCase{"short_line",
                  fileOf(5, [](Lines& l) { l[2].pop_back(); }),
                  {"linha 3: 399 caracteres, esperados 400", "1 problema"}},
        CheckCase{"long_line_keeps_its_number_checked",
                  fileOf(5, [](Lines& l) { l[2] = withSequence(l[2] + "x", "000009"); }),
                  {"linha 3: 401 caracteres, esperados 400",
                   "linha 3: número sequencial 000009, esperado 000003", "2 problemas"}},
        CheckCase{"run_of_lines_of_one_length",
                  fileOf(6,
                         [](Lines& l) {
                             for (std::size_t i = 1; i <= 3; ++i) {
                                 l[i].resize(1);
                             }
                         }),
                  {"linha 2: 1 caractere, esperados 400",
                   "linhas 3–4: mesmo comprimento, 1 caractere", "1 problema"}},
        CheckCase{"gap_in_the_sequence",
                  fileOf(6, [](Lines& l) { l.erase(l.begin() + 2); }),
                  {"linha 3: número sequencial 000004, esperado 000003",
                   "linhas 4–5: mesma diferença de 1 na sequência", "1 problema"}},
        CheckCase{"duplicate_record",
                  fileOf(5, [](Lines& l) { l.insert(l.begin() + 2, l[2]); }),
                  {"linha 4: número sequencial 000003, esperado 000004",
                   "linhas 5–6: mesma diferença de 1 na sequência", "1 problema"}},
        CheckCase{"swapped_pair",
                  fileOf(6, [](Lines& l) { std::swap(l[2], l[3]); }),
                  {"linha 3: número sequencial 000004, esperado 000003",
                   "linha 4: número sequencial 000003, esperado 000004", "2 problemas"}},
        CheckCase{"shifted_run",
                  fileOf(10'000,
                         [](Lines& l) {
                             for (std::size_t n = 172; n <= 9000; ++n) {
                                 l[n - 1] = numbered(l[n - 1], n - 2);
                             }
                         }),
                  {"linha 172: número sequencial 000170, esperado 000172",
                   "linhas 173–9.000: mesma diferença de 2 na sequência", "1 problema"}},
        CheckCase{"a_run_of_one_more_line",
                  fileOf(6,
                         [](Lines& l) {
                             l[2] = numbered(l[2], 9);
                             l[3] = numbered(l[3], 10);
                         }),
                  {"linha 3: número sequencial 000009, esperado 000003",
                   "linha 4: mesma diferença de 6 na sequência", "1 problema"}},
        CheckCase{"same_difference_apart_is_two_runs",
                  fileOf(6,
                         [](Lines& l) {
                             l[1] = numbered(l[1], 3);
                             l[3] = numbered(l[3], 5);
                         }),
                  {"linha 2: número sequencial 000003, esperado 000002",
                   "linha 4: número sequencial 000005, esperado 000004", "2 problemas"}},
        CheckCase{"sequence_not_a_number",
                  fileOf(6,
                         [](Lines& l) {
                             // Six characters with blanks, a tab and a letter. The report quotes
                             // them with the tab shown as a question mark, and the two lines after
                             // the first are summed up although no difference can be worked out
                             // for them.
                             for (std::size_t i = 1; i <= 3; ++i) {
                                 l[i] = withSequence(l[i], "  \t12A");
                             }
                         }),
                  {"linha 2: número sequencial \"  ?12A\", esperado 000002",
                   "linhas 3–4: também sem número sequencial", "1 problema"}},
        CheckCase{"record_type_outside_1_to_9",
                  fileOf(5, [](Lines& l) { l[2][0] = 'X'; }),
                  {"linha 3: tipo de registro \"X\", esperado de 1 a 9", "1 problema"}},
        CheckCase{"record_type_del_is_not_written_raw",
                  fileOf(5, [](Lines& l) { l[2][0] = '\x7F'; }),
                  {"linha 3: tipo de registro \"?\", esperado de 1 a 9", "1 problema"}},
        CheckCase{"record_types_0_and_9_between",
                  fileOf(6,
                         [](Lines& l) {
                             l[2][0] = '0';
                             l[3][0] = '9';
                         }),
                  {"linha 3: tipo de registro \"0\", esperado de 1 a 9", "1 problema"}},
        CheckCase{"nul_in_a_record",
                  fileOf(5, [](Lines& l) { l[2][254] = '\0'; }),
                  {"linha 3: NUL na coluna 255", "1 problema"}},
        CheckCase{"ctrl_z_inside_a_record",
                  fileOf(5, [](Lines& l) { l[2][120] = '\x1A'; }),
                  {"linha 3: 120 caracteres, esperados 400",
                   "linha 3: Ctrl-Z na coluna 121, antes do fim do arquivo", "2 problemas"}},
        CheckCase{"ctrl_z_starting_a_line_hides_the_rest",
                  fileOf(5, [](Lines& l) { l[2] = "\x1A" + l[2]; }),
                  {"linha 2: não é um trailer (\"9\" na coluna 1)",
                   "linha 3: Ctrl-Z na coluna 1, antes do fim do arquivo", "2 problemas"}},
        CheckCase{
            "ctrl_z_after_the_trailer_text", fileOf(5) + "\x1A\r\n\x1A", {"completo, 5 registros"}},
        CheckCase{"text_after_a_closing_ctrl_z",
                  fileOf(5) + "\x1A" + "more",
                  {"linha 6: Ctrl-Z na coluna 1, antes do fim do arquivo", "1 problema"}},
        CheckCase{"ctrl_z_starting_a_line_after_one_inside_the_line_before",
                  "A\x1A"
                  "B\n\x1A"
                  "C",
                  {"linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)",
                   "linha 1: 1 caractere, esperados 400",
                   "linha 1: não é um trailer (\"9\" na coluna 1)",
                   "linha 1: Ctrl-Z na coluna 2, antes do fim do arquivo",
                   "linha 2: Ctrl-Z na coluna 1, antes do fim do arquivo", "5 problemas"}},
        CheckCase{"record_after_ctrl_z_in_the_trailer_and_one_starting_a_line",
                  fileOf(5, [](Lines& l) { l[4][1] = '\x1A'; }) + "\x1A\r\n" +
                      numbered(completeLines(3)[1], 6) + "\r\n",
                  {"linha 5: 1 caractere, esperados 400",
                   "linha 5: Ctrl-Z na coluna 2, antes do fim do arquivo",
                   "linha 6: Ctrl-Z na coluna 1, antes do fim do arquivo", "3 problemas"}},
        CheckCase{"second_ctrl_z_of_the_last_line_before_text",
                  fileOf(5,
                         [](Lines& l) {
                             // The Ctrl-Z in column 2 cuts the trailer to its "9", which still
                             // counts as a trailer but has the wrong length. The second one, in
                             // column 3, and the text after the line end add no line to the
                             // report.
                             l[4][1] = '\x1A';
                             l[4][2] = '\x1A';
                         }) +
                      "more",
                  {"linha 5: 1 caractere, esperados 400",
                   "linha 5: Ctrl-Z na coluna 2, antes do fim do arquivo", "2 problemas"}},
        CheckCase{"ctrl_z_in_the_last_line_before_skipped_text",
                  fileOf(5, [](Lines& l) { l[4][1] = '\x1A'; }),
                  {"linha 5: 1 caractere, esperados 400",
                   "linha 5: Ctrl-Z na coluna 2, antes do fim do arquivo", "2 problemas"}},
        CheckCase{"ctrl_z_in_a_line_before_an_empty_line",
                  "H\x1A\n\n",
                  {"linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)",
                   "linha 1: 1 caractere, esperados 400",
                   "linha 1: Ctrl-Z na coluna 2, antes do fim do arquivo",
                   "linha 2: 0 caracteres, esperados 400",
                   "linha 2: não é um trailer (\"9\" na coluna 1)", "5 problemas"}},
        CheckCase{"empty_file", "", {"arquivo vazio", "1 problema"}},
        CheckCase{"lone_line_end", "\r\n", {"arquivo vazio", "1 problema"}},
        CheckCase{"lone_ctrl_z", "\x1A", {"arquivo vazio", "1 problema"}},
        CheckCase{
            "lone_line_end_and_a_closing_ctrl_z", "\r\n\x1A", {"arquivo vazio", "1 problema"}},
        CheckCase{"header_alone",
                  fileOf(2, [](Lines& l) { l.pop_back(); }),
                  {"linha 1: não é um trailer (\"9\" na coluna 1)", "1 problema"}},
        CheckCase{"one_line_of_trailer_type_is_a_header_alone",
                  "9",
                  {"linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)",
                   "linha 1: 1 caractere, esperados 400",
                   "linha 1: não é um trailer (\"9\" na coluna 1)", "3 problemas"}},
        CheckCase{"extra_empty_line_at_the_end",
                  fileOf(5) + "\r\n",
                  {"linha 6: 0 caracteres, esperados 400",
                   "linha 6: não é um trailer (\"9\" na coluna 1)", "2 problemas"}},
        CheckCase{"run_ended_by_a_later_kind_on_the_next_line_comes_first",
                  fileOf(6,
                         [](Lines& l) {
                             l[1].pop_back();
                             l[2].pop_back();
                             l[3] = numbered(l[3], 7);
                         }),
                  {"linha 2: 399 caracteres, esperados 400",
                   "linha 3: mesmo comprimento, 399 caracteres",
                   "linha 4: número sequencial 000007, esperado 000004", "2 problemas"}},
        CheckCase{"runs_of_two_kinds_at_once",
                  fileOf(6,
                         [](Lines& l) {
                             for (std::size_t i = 1; i <= 3; ++i) {
                                 l[i] = numbered(l[i] + "  ", i + 2);
                             }
                         }),
                  {"linha 2: 402 caracteres, esperados 400",
                   "linha 2: número sequencial 000003, esperado 000002",
                   "linhas 3–4: mesmo comprimento, 402 caracteres",
                   "linhas 3–4: mesma diferença de 1 na sequência", "2 problemas"}}),
    [](const ::testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// Checks the number `finish` returns rather than the text. A removed line shifts all that follow
// by the same one, which is a single run; a swapped pair is one ahead and then one behind, which
// makes two.
TEST(CheckReport, CountsProblemsAsRuns) {
    EXPECT_EQ(checked(fileOf(5)).problems, 0u);
    EXPECT_EQ(checked(fileOf(6, [](Lines& l) { l.erase(l.begin() + 2); })).problems, 1u);
    EXPECT_EQ(checked(fileOf(6, [](Lines& l) { std::swap(l[2], l[3]); })).problems, 2u);
}

// The first group has no leading zeros and the later ones keep theirs: 1000 is "1.000". 999 and
// 1000 stand on either side of the first dot.
TEST(CheckReport, FormatsCountsWithThousandsDots) {
    const std::pair<std::uint64_t, const char*> cases[] = {
        {0, "0"},        {999, "999"},        {1000, "1.000"},
        {9000, "9.000"}, {123456, "123.456"}, {1234567, "1.234.567"},
    };
    for (const auto& [count, text] : cases) {
        EXPECT_EQ(returnfile::formatCount(count), text);
    }
}

// Serves the lines of a complete file of `count` lines as they are asked for, so that a file
// of a million lines costs no memory.
class GeneratedFile final : public returnfile::ByteSource {
  public:
    // `numberOf` takes a line's place in the file, counted from 1, and gives the number to write
    // in its sequence columns. Returning the place itself makes a complete file; other functions
    // make a faulty one without storing it.
    GeneratedFile(std::size_t count, std::function<std::size_t(std::size_t)> numberOf)
        : count_(count)
        , numberOf_(std::move(numberOf))
        , detail_(testing_support::detailLine("00000012345", "150117", "000001234567", "160117")) {}
    // Hands out at most what is left of one line per call, so a read may give fewer bytes than
    // asked for before the end. Only a result of 0 for a buffer with room means the end of the
    // file.
    std::size_t read(char* buffer, std::size_t size) override {
        // The line in hand is used up, so the next one is built. This also holds on the first
        // call, when `pending_` is empty and `offset_` is 0.
        if (offset_ == pending_.size()) {
            if (next_ > count_) {
                return 0;
            }
            // The header test comes first, as in `completeLines`, so a count of 1 would give a
            // header alone.
            const std::string& line = next_ == 1 ? header_ : next_ == count_ ? trailer_ : detail_;
            pending_ = numbered(line, numberOf_(next_)) + "\r\n";
            offset_ = 0;
            ++next_;
        }
        // A long line is spread over several calls when the buffer is smaller, with `offset_`
        // marking where the next call goes on.
        const std::size_t n = std::min(size, pending_.size() - offset_);
        std::copy_n(pending_.data() + offset_, n, buffer);
        offset_ += n;
        return n;
    }

  private:
    std::size_t count_;
    std::function<std::size_t(std::size_t)> numberOf_;
    std::string header_ = testing_support::headerLine();
    std::string trailer_ = testing_support::trailerLine();
    std::string detail_;
    // The one line held in memory, already numbered and with its CR LF.
    std::string pending_;
    // Bytes of `pending_` already handed out, never more than its size.
    std::size_t offset_ = 0;
    // The line to build next, counted from 1. Once it passes `count_`, all lines have been built.
    std::size_t next_ = 1;
};

// Does the work of `checked` for a file too long to keep in memory. The number of problems is
// dropped, since the closing line among those returned states it.
Lines checkedGenerated(std::size_t count, std::function<std::size_t(std::size_t)> numberOf) {
    GeneratedFile source(count, std::move(numberOf));
    LineList out;
    CheckReport report(out, "f.ret");
    report.finish(CheckReturnFile(source, report));
    return out.lines;
}

TEST(CheckReturnFileSequence, SixDigitsWrapPastAMillionLines) {
    EXPECT_EQ(checkedGenerated(1'000'002, [](std::size_t n) { return n; }),
              Lines{"f.ret: completo, 1.000.002 registros"});
    // A bank that stops at 999999 instead of wrapping is two behind by the end.
    EXPECT_EQ(checkedGenerated(1'000'001,
                               [](std::size_t n) { return std::min<std::size_t>(n, 999'999); }),
              (Lines{cp1252("f.ret: linha 1.000.000: número sequencial 999999, esperado 000000"),
                     cp1252("f.ret: linha 1.000.001: número sequencial 999999, esperado 000001"),
                     "f.ret: 2 problemas"}));
}

// Uses the overload that takes a path. The failure comes before any line is read, so the listing
// must stay empty.
TEST(CheckReturnFileErrors, MissingFileFailsAsTheListingDoes) {
    LineList out;
    CheckReport report(out, "f.ret");
    EXPECT_THROW_MSG(
        CheckReturnFile(std::filesystem::path(RETORNO_TEST_DATA) / "missing.ret", report),
        returnfile::EInOutError, "File not found");
    EXPECT_EQ(out.lines, Lines{});
}

// A source that fails part of the way: what was found before stays reported.
class FailingSource final : public returnfile::ByteSource {
  public:
    // Takes all the bytes to serve before the failure. Reads after the first one throw.
    explicit FailingSource(std::string bytes)
        : bytes_(std::move(bytes)) {}
    // The first call copies what fits in the buffer and drops the rest, so the text has to fit in
    // one read for the test to see all of it. The next call throws where an ordinary source would
    // return 0, so the check never learns that the file has ended.
    std::size_t read(char* buffer, std::size_t size) override {
        if (done_) {
            throw returnfile::EInOutError(5);
        }
        done_ = true;
        const std::size_t n = std::min(size, bytes_.size());
        std::copy_n(bytes_.data(), n, buffer);
        return n;
    }

  private:
    std::string bytes_;
    bool done_ = false;
};

// The text has 12 characters and a full line end, so its line is complete when the second read
// fails. No missing trailer is expected in the report: which line is the last one is known only at
// the end of the file.
TEST(CheckReturnFileErrors, ReadFailureComesAfterTheFindingsBeforeIt) {
    FailingSource source("not a header\r\n");
    LineList out;
    CheckReport report(out, "f.ret");
    EXPECT_THROW_MSG(CheckReturnFile(source, report), returnfile::EInOutError,
                     "File access denied");
    EXPECT_EQ(out.lines,
              (Lines{cp1252("f.ret: linha 1: não é um header (\"02RETORNO\" nas colunas 1 a 9)"),
                     "f.ret: linha 1: 12 caracteres, esperados 400"}));
}

TEST(CheckReturnFileErrors, ReadFailureInARunStillSumsUpTheRunSoFar) {
    // Lines 3 to 6 are numbered two ahead; the source fails where line 7 would start.
    FailingSource source(fileOf(6, [](Lines& l) {
        for (std::size_t n = 3; n <= 6; ++n) {
            l[n - 1] = numbered(l[n - 1], n + 2);
        }
    }));
    LineList out;
    CheckReport report(out, "f.ret");
    EXPECT_THROW_MSG(CheckReturnFile(source, report), returnfile::EInOutError,
                     "File access denied");
    report.endRuns();
    EXPECT_EQ(out.lines, (Lines{cp1252("f.ret: linha 3: número sequencial 000005, esperado 000003"),
                                cp1252("f.ret: linhas 4–6: mesma diferença de 2 na sequência")}));
}

} // namespace
