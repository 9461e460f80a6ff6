// The memo's lines written as "Salvar" saves them.
#include "saved_text.h"

#include "memo_text.h"
#include "common/windows1252.h"

namespace memo {

void appendSavedLine(std::u16string_view line, std::string& out) {
    common::appendWindows1252(line, out);
    out += "\r\n";
}

void writeSavedText(const MemoText& text, const std::function<void(std::string_view)>& write) {
    constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
    std::string piece;
    piece.reserve(kPieceBytes + 4096);
    // The last line is the empty rest after the last line end, unless something was typed
    // on it.
    std::size_t lines = text.lineCount();
    if (text.line(lines - 1).empty()) {
        --lines;
    }
    for (std::size_t k = 0; k < lines; ++k) {
        appendSavedLine(text.line(k), piece);
        if (piece.size() >= kPieceBytes) {
            write(piece);
            piece.clear();
        }
    }
    if (!piece.empty()) {
        write(piece);
    }
}

} // namespace memo
