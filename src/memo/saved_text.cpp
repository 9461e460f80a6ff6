// The memo's lines written as "Salvar" saves them.
#include "saved_text.h"

#include "common/windows1252.h"
#include "memo_text.h"

#include "returnfile/io_buffer.h"

#include <algorithm>

namespace memo {

namespace {

// One buffer of a piece's size that every line is written into, so that no line costs an
// allocation or a resize of its own; a line longer than the buffer goes out in several pieces.
class PieceWriter {
  public:
    explicit PieceWriter(const std::function<void(std::string_view)>& write)
        : write_(write) {}

    void put(std::u16string_view characters) {
        while (!characters.empty()) {
            if (used_ == buffer_.size()) {
                flush();
            }
            const std::size_t take = std::min(characters.size(), buffer_.size() - used_);
            common::putWindows1252(characters.substr(0, take), buffer_.data() + used_);
            used_ += take;
            characters.remove_prefix(take);
        }
    }
    void putLineEnd() {
        if (buffer_.size() - used_ < 2) {
            flush();
        }
        buffer_[used_++] = '\r';
        buffer_[used_++] = '\n';
    }
    void flush() {
        if (used_ != 0) {
            write_({buffer_.data(), used_});
            used_ = 0;
        }
    }

  private:
    const std::function<void(std::string_view)>& write_;
    returnfile::IoBuffer buffer_{kSavedPieceBytes};
    std::size_t used_ = 0;
};

} // namespace

void appendSavedLine(std::u16string_view line, std::string& out) {
    common::appendWindows1252(line, out);
    out += "\r\n";
}

void writeSavedText(const MemoText& text, const std::function<void(std::string_view)>& write) {
    // The last line is the empty rest after the last line end, unless something was typed
    // on it.
    std::size_t lines = text.lineCount();
    if (text.line(lines - 1).empty()) {
        --lines;
    }
    PieceWriter pieces(write);
    for (std::size_t k = 0; k < lines; ++k) {
        pieces.put(text.line(k));
        pieces.putLineEnd();
    }
    pieces.flush();
}

} // namespace memo
