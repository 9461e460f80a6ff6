// The Portuguese report of a completeness check. Its texts are Windows-1252 bytes, as the
// listing's are; the escapes spell ú, ã, é, ç, ê and the en dash.
#include "check_report.h"

#include "digit_groups.h"

#include <charconv>
#include <utility>

namespace returnfile {

namespace {

using Kind = Finding::Kind;

constexpr std::string_view kDash = "\x96";

// Each part is appended to the line being composed, which keeps its buffer from line to line:
// a file with a finding on every line costs no allocation per line.

void appendCount(std::string& out, std::uint64_t count) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, count).ptr;
    appendDigitGroups(out, {digits, static_cast<std::size_t>(end - digits)}, ".");
}

void appendCount(std::string& out, std::int64_t count) {
    appendCount(out, static_cast<std::uint64_t>(count < 0 ? -count : count));
}

void appendLines(std::string& out, std::uint64_t first, std::uint64_t last) {
    out += first == last ? "linha " : "linhas ";
    appendCount(out, first);
    if (first != last) {
        out += kDash;
        appendCount(out, last);
    }
    out += ": ";
}

void appendPlural(std::string& out, std::uint64_t n, std::string_view one, std::string_view many) {
    appendCount(out, n);
    out += ' ';
    out += n == 1 ? one : many;
}

void appendSixDigits(std::string& out, std::uint64_t n) {
    char digits[kSequenceDigits + 1];
    const auto end = std::to_chars(digits, digits + sizeof digits, n % kSequenceModulus).ptr;
    out.append(kSequenceDigits - static_cast<std::size_t>(end - digits), '0');
    out.append(digits, end);
}

// Bytes of the file between quotes; a control byte would upset the terminal, so it shows as "?".
void appendQuoted(std::string& out, std::string_view bytes) {
    out += '"';
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        out += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    out += '"';
}

void appendType(std::string& out, std::int64_t byte) {
    const char type = static_cast<char>(byte);
    appendQuoted(out, {&type, 1});
}

// The text of a finding on the first line of its run.
void appendFirstText(std::string& out, const Finding& f) {
    switch (f.kind) {
    case Kind::Empty:
        out += "arquivo vazio";
        return;
    case Kind::NotHeader:
        out += "n\xE3o \xE9 um header (\"02RETORNO\" nas colunas 1 a 9)";
        return;
    case Kind::RecordType:
        out += "tipo de registro ";
        appendType(out, f.value);
        out += ", esperado de 1 a 9";
        return;
    case Kind::NotTrailer:
        out += "n\xE3o \xE9 um trailer (\"9\" na coluna 1)";
        return;
    case Kind::Length:
        appendPlural(out, static_cast<std::uint64_t>(f.value), "caractere", "caracteres");
        out += ", esperados ";
        appendCount(out, std::uint64_t{kRecordLength});
        return;
    case Kind::Sequence:
    case Kind::NoSequence:
        out += "n\xFAmero sequencial ";
        if (f.kind == Kind::Sequence) {
            out += f.sequence;
        } else {
            appendQuoted(out, f.sequence);
        }
        out += ", esperado ";
        appendSixDigits(out, f.line);
        return;
    case Kind::Nul:
        out += "NUL na coluna ";
        appendCount(out, f.value);
        return;
    case Kind::CtrlZ:
        out += "Ctrl-Z na coluna ";
        appendCount(out, f.value);
        out += ", antes do fim do arquivo";
        return;
    }
}

// The text of the lines after the first of a run.
void appendRestText(std::string& out, Kind kind, std::int64_t value) {
    switch (kind) {
    case Kind::RecordType:
        out += "mesmo tipo de registro ";
        appendType(out, value);
        return;
    case Kind::Length:
        out += "mesmo comprimento, ";
        appendPlural(out, static_cast<std::uint64_t>(value), "caractere", "caracteres");
        return;
    case Kind::Sequence:
        out += "mesma diferen\xE7"
               "a de ";
        appendCount(out, value);
        out += " na sequ\xEAncia";
        return;
    case Kind::NoSequence:
        out += "tamb\xE9m sem n\xFAmero sequencial";
        return;
    case Kind::Nul:
        out += "NUL tamb\xE9m na coluna ";
        appendCount(out, value);
        return;
    case Kind::CtrlZ:
        out += "Ctrl-Z tamb\xE9m na coluna ";
        appendCount(out, value);
        return;
    case Kind::Empty:
    case Kind::NotHeader:
    case Kind::NotTrailer:
        return; // found once in a file: never a run
    }
}

} // namespace

CheckReport::CheckReport(Listing& out, std::string shownName)
    : out_(out)
    , name_(std::move(shownName)) {}

void CheckReport::found(const Finding& finding) {
    closeRunsEndedBefore(finding);
    Run& run = runs_[static_cast<std::size_t>(finding.kind)];
    if (run.open && run.last + 1 == finding.line && run.value == finding.value) {
        run.last = finding.line;
        return;
    }
    close(run);
    run = {true, finding.kind, finding.line, finding.line, finding.value};
    ++problems_;
    std::string& text = startLine();
    if (finding.kind != Kind::Empty) {
        appendLines(text, finding.line, finding.line);
    }
    appendFirstText(text, finding);
    out_.append(text);
}

std::uint64_t CheckReport::finish(std::uint64_t lines) {
    endRuns();
    std::string& text = startLine();
    if (problems_ == 0) {
        text += "completo, ";
        appendPlural(text, lines, "registro", "registros");
    } else {
        appendPlural(text, problems_, "problema", "problemas");
    }
    out_.append(text);
    return problems_;
}

void CheckReport::endRuns() {
    for (Run& run : runs_) {
        close(run);
    }
}

void CheckReport::closeRunsEndedBefore(const Finding& finding) {
    // A finding of a later line, or a later kind on the next line, shows that a run whose last
    // line is before it gets no more lines: the findings come in the order of lines and kinds.
    for (Run& run : runs_) {
        if (run.open && (run.last + 1 < finding.line ||
                         (run.last + 1 == finding.line && run.kind < finding.kind))) {
            close(run);
        }
    }
}

void CheckReport::close(Run& run) {
    if (run.open && run.last > run.first) {
        std::string& text = startLine();
        appendLines(text, run.first + 1, run.last);
        appendRestText(text, run.kind, run.value);
        out_.append(text);
    }
    run.open = false;
}

std::string& CheckReport::startLine() {
    line_.assign(name_).append(": ");
    return line_;
}

std::string formatCount(std::uint64_t count) {
    std::string text;
    appendCount(text, count);
    return text;
}

} // namespace returnfile
