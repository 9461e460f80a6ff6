// The Portuguese report of a completeness check. Its texts are Windows-1252 bytes, as the
// listing's are; the escapes spell ú, ã, é, ç, ê and the en dash.
#include "check_report.h"

#include <cstdlib>
#include <utility>

namespace returnfile {

namespace {

using Kind = Finding::Kind;

constexpr std::string_view kDash = "\x96";

std::string lines(std::uint64_t first, std::uint64_t last) {
    if (first == last) {
        return "linha " + formatCount(first);
    }
    return "linhas " + formatCount(first) + std::string(kDash) + formatCount(last);
}

std::string count(std::int64_t n) {
    return formatCount(static_cast<std::uint64_t>(n));
}

std::string plural(std::uint64_t n, std::string_view one, std::string_view many) {
    return formatCount(n) + " " + std::string(n == 1 ? one : many);
}

std::string sixDigits(std::uint64_t n) {
    std::string digits = std::to_string(n % kSequenceModulus);
    return std::string(kSequenceDigits - digits.size(), '0') + digits;
}

// Bytes of the file between quotes; a control byte would upset the terminal, so it shows as "?".
std::string inQuotes(std::string_view bytes) {
    std::string shown = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        shown += byte < 0x20 || byte == 0x7F ? '?' : c;
    }
    return shown + "\"";
}

// The text of a finding on the first line of its run.
std::string firstText(const Finding& f) {
    switch (f.kind) {
    case Kind::Empty:
        return "arquivo vazio";
    case Kind::NotHeader:
        return "n\xE3o \xE9 um header (\"02RETORNO\" nas colunas 1 a 9)";
    case Kind::RecordType:
        return "tipo de registro " + inQuotes(std::string(1, static_cast<char>(f.value))) +
               ", esperado de 1 a 9";
    case Kind::NotTrailer:
        return "n\xE3o \xE9 um trailer (\"9\" na coluna 1)";
    case Kind::Length:
        return plural(static_cast<std::uint64_t>(f.value), "caractere", "caracteres") +
               ", esperados " + formatCount(kRecordLength);
    case Kind::Sequence:
        return "n\xFAmero sequencial " + std::string(f.sequence) + ", esperado " +
               sixDigits(f.line);
    case Kind::NoSequence:
        return "n\xFAmero sequencial " + inQuotes(f.sequence) + ", esperado " + sixDigits(f.line);
    case Kind::Nul:
        return "NUL na coluna " + count(f.value);
    case Kind::CtrlZ:
        return "Ctrl-Z na coluna " + count(f.value) + ", antes do fim do arquivo";
    }
    return {};
}

// The text of the lines after the first of a run.
std::string restText(Kind kind, std::int64_t value) {
    switch (kind) {
    case Kind::RecordType:
        return "mesmo tipo de registro " + inQuotes(std::string(1, static_cast<char>(value)));
    case Kind::Length:
        return "mesmo comprimento, " +
               plural(static_cast<std::uint64_t>(value), "caractere", "caracteres");
    case Kind::Sequence:
        return "mesma diferen\xE7"
               "a de " +
               count(std::abs(value)) + " na sequ\xEAncia";
    case Kind::NoSequence:
        return "tamb\xE9m sem n\xFAmero sequencial";
    case Kind::Nul:
        return "NUL tamb\xE9m na coluna " + count(value);
    case Kind::CtrlZ:
        return "Ctrl-Z tamb\xE9m na coluna " + count(value);
    case Kind::Empty:
    case Kind::NotHeader:
    case Kind::NotTrailer:
        break; // found once in a file: never a run
    }
    return {};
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
    write(finding.kind == Kind::Empty
              ? firstText(finding)
              : lines(finding.line, finding.line) + ": " + firstText(finding));
}

std::uint64_t CheckReport::finish(std::uint64_t lines) {
    for (Run& run : runs_) {
        close(run);
    }
    if (problems_ == 0) {
        write("completo, " + plural(lines, "registro", "registros"));
    } else {
        write(plural(problems_, "problema", "problemas"));
    }
    return problems_;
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
        write(lines(run.first + 1, run.last) + ": " + restText(run.kind, run.value));
    }
    run.open = false;
}

void CheckReport::write(const std::string& text) {
    out_.append(name_ + ": " + text);
}

std::string formatCount(std::uint64_t count) {
    const std::string digits = std::to_string(count);
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i != 0 && (digits.size() - i) % 3 == 0) {
            grouped += '.';
        }
        grouped += digits[i];
    }
    return grouped;
}

} // namespace returnfile
