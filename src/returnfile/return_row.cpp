// Fixed columns of a return file line (400-column bank layout).
#include "return_row.h"

#include <cstring>

namespace returnfile {

namespace {

constexpr std::string_view kSeparator = " | ";

// The piece from 1-based column `column`, `length` bytes long, cut short at the line's end.
std::string_view piece(std::string_view line, std::size_t column, std::size_t length) {
    const std::size_t start = column - 1;
    if (start >= line.size()) {
        return {};
    }
    return line.substr(start, length);
}

// Appends to a fixed buffer known to be large enough.
class Writer {
  public:
    explicit Writer(char* out)
        : out_(out) {}
    char* position() const { return out_; }
    void put(std::string_view text) {
        if (text.empty()) {
            return; // an empty piece may have no data pointer, which memcpy must not get
        }
        std::memcpy(out_, text.data(), text.size());
        out_ += text.size();
    }
    // The piece from `Column`, `Length` bytes long. Fixed sizes let the usual whole line be
    // copied without a call.
    template <std::size_t Column, std::size_t Length> void putPiece(std::string_view line) {
        if (line.size() >= Column - 1 + Length) {
            std::memcpy(out_, line.data() + Column - 1, Length);
            out_ += Length;
        } else {
            put(piece(line, Column, Length));
        }
    }
    // "dd/mm/20yy" from the two-byte day, month and year starting at `Column`. The century
    // is always "20": the bank's two-digit years have no window.
    template <std::size_t Column> void putDate(std::string_view line) {
        putPiece<Column, 2>(line);
        put("/");
        putPiece<Column + 2, 2>(line);
        put("/20");
        putPiece<Column + 4, 2>(line);
    }

  private:
    char* out_;
};

std::string_view between(const char* begin, const char* end) {
    return {begin, static_cast<std::size_t>(end - begin)};
}

} // namespace

ReturnRow::ReturnRow(std::string_view line)
    : ReturnRow(line, buffer_) {}

ReturnRow::ReturnRow(std::string_view line, char* room) {
    Writer out(room);
    const char* start = out.position();
    out.putPiece<71, 11>(line);
    nNumero_ = between(start, out.position());
    out.put(kSeparator);

    start = out.position();
    out.putDate<111>(line);
    dtPg_ = between(start, out.position());
    out.put(kSeparator);

    // Column 254 belongs to the amount field of the layout but is not read: ten whole digits.
    start = out.position();
    out.putPiece<255, 10>(line);
    out.put(",");
    out.putPiece<265, 2>(line);
    valor_ = between(start, out.position());
    out.put(kSeparator);

    start = out.position();
    out.putDate<296>(line);
    credito_ = between(start, out.position());
    text_ = between(room, out.position());
}

} // namespace returnfile
