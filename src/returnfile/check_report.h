// The findings of a completeness check as the lines a user reads: in Portuguese, one line per
// finding, runs of the same finding on consecutive lines summed up in one line.
#pragma once

#include "completeness_check.h"
#include "listing.h"

#include <array>
#include <cstdint>
#include <string>

namespace returnfile {

// Writes one file's findings to `out`, each line starting with the file's name and ": ", in
// the listing's code page (Windows-1252).
// A run is a finding on consecutive lines with the same Finding::Kind and value (the same
// difference in the sequence, the same length, record type or column; any six bytes that are
// not a number): its first line is written in full, the rest of it in one line such as
// "linhas 173–9.000: mesma diferença de 2 na sequência", written once the run has ended. Each
// run counts as one problem. Numbers of lines and counts have "." between thousands.
class CheckReport final : public FindingSink {
  public:
    // `shownName` is the file's name as the user is to read it, in the same code page.
    CheckReport(Listing& out, std::string shownName);

    // Takes the findings in the order CheckReturnFile gives them.
    void found(const Finding& finding) override;

    // Writes what is left of the runs and the closing line, "completo, 1.000 registros" for
    // `lines` lines without a finding, otherwise "1 problema" or "3 problemas"; gives the
    // number of problems.
    std::uint64_t finish(std::uint64_t lines);

    // Writes what is left of the runs, each up to the last line found so far, and no closing
    // line: for a check that stops at a reading error, whose text is to follow the report so
    // far. Findings after it start new runs.
    void endRuns();

  private:
    struct Run {
        bool open = false;
        Finding::Kind kind{};
        std::uint64_t first = 0;
        std::uint64_t last = 0;
        std::int64_t value = 0;
    };

    void closeRunsEndedBefore(const Finding& finding);
    void close(Run& run);
    // The line to compose, holding the file's name and ": " so far.
    std::string& startLine();

    Listing& out_;
    std::string name_;
    std::array<Run, static_cast<std::size_t>(Finding::Kind::CtrlZ) + 1> runs_{};
    std::uint64_t problems_ = 0;
    std::string line_;
};

// `count` with "." between groups of three digits: "9.000", "1.000.000".
std::string formatCount(std::uint64_t count);

} // namespace returnfile
