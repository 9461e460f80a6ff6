// The memo's text as both windows hold it: lines of UTF-16 characters without their ends,
// kept so that a listing of a million rows goes in at the speed the core lists it and one
// edit in its middle costs no copy of the rest.
#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace memo {

// A place between two characters: a line and a column within it (0 .. the line's length).
struct TextPosition {
    std::size_t line = 0;
    std::size_t column = 0;

    friend auto operator<=>(const TextPosition&, const TextPosition&) = default;
};

// How the characters are stored. The defaults suit listings of millions of rows; tests
// make them small, so that a few typed characters reach every path.
struct MemoStorage {
    std::size_t chunkChars = std::size_t{1} << 20;     // two megabytes: a huge page
    std::size_t firstChunkChars = std::size_t{1} << 14; // a few typed lines need no more
    std::size_t ownLineChars = std::size_t{1} << 16;    // a line this long, once edited,
                                                        // gets storage of its own
    std::size_t compactSlack = std::size_t{1} << 22;    // dead characters allowed beyond
                                                        // the live ones
};

// The text: never fewer than one line. A text that ends with a line end has an empty last
// line, so "a\nb\n" is the three lines "a", "b" and "".
//
// Offsets count each line end as `lineEndLength` characters: 1 where a toolkit shows a line
// end as one newline, 2 where it is CR LF.
class MemoText {
  public:
    explicit MemoText(MemoStorage storage = {});

    std::size_t lineCount() const { return lines_.size(); }
    // Characters held in the shared storage, dead copies of edited lines included, and those
    // of them the lines still use: how much compaction has to win back.
    std::size_t storedCharacters() const { return stored_; }
    std::size_t liveCharacters() const { return live_; }
    std::u16string_view line(std::size_t index) const {
        return {lines_[index].data, lines_[index].size};
    }
    TextPosition end() const { return {lines_.size() - 1, lines_.back().size}; }
    // The nearest position inside the text.
    TextPosition clamp(TextPosition position) const;

    std::uint64_t characterCount(unsigned lineEndLength) const;
    std::uint64_t offsetOf(TextPosition position, unsigned lineEndLength) const;
    // The position `offset` characters from the start; inside a line end, the end of that
    // line; past the end, the end.
    TextPosition positionAt(std::uint64_t offset, unsigned lineEndLength) const;

    // The text between two positions (in either order), each line end written as `lineEnd`.
    std::u16string text(TextPosition from, TextPosition to, std::u16string_view lineEnd) const;
    std::u16string text(std::u16string_view lineEnd) const { return text({}, end(), lineEnd); }
    // The same into `out`, which has room for `room` characters: what does not fit is left
    // out, a line end's characters too. Returns the characters written.
    std::size_t copy(TextPosition from, TextPosition to, std::u16string_view lineEnd, char16_t* out,
                     std::size_t room) const;

    // Replaces what lies between two positions (in either order) by `text`, whose line ends
    // (CR LF, LF, a lone CR, U+2028 and U+2029) start new lines. Returns the end of the
    // inserted text.
    TextPosition replace(TextPosition from, TextPosition to, std::u16string_view text);
    // One empty line.
    void clear();

    // Puts a line decoded from Windows-1252 bytes before the last line, which must be the
    // empty rest after the last line end: how a listing goes in, with no copy held beside
    // the text's own. A listing's line holds no line end; bytes with a CR or LF are refused
    // with std::invalid_argument and change nothing. A NUL byte becomes `nul`.
    void insertLineBeforeLast(std::string_view windows1252Bytes, char16_t nul = u'\0');
    // Takes back the line before the last one.
    void removeLineBeforeLast();

  private:
    struct Line {
        const char16_t* data = nullptr;
        std::size_t size = 0;
    };

    struct FreeChunk {
        void operator()(char16_t* chunk) const;
    };
    using Chunk = std::unique_ptr<char16_t[], FreeChunk>;
    static Chunk newChunk(std::size_t chars);

    // A line long enough to be costly to store anew keeps storage of its own, with room to
    // grow, so that an edit inside it moves only what follows the edit.
    struct OwnLine {
        Chunk chunk;
        std::size_t capacity = 0;
    };

    // Hands `put` the pieces of the text between two positions, lines and line ends in turn,
    // until it returns false.
    template <typename Put>
    void forEachPiece(TextPosition from, TextPosition to, std::u16string_view lineEnd,
                      const Put& put) const;
    Line store(std::u16string_view text);
    bool replaceInLongLine(TextPosition from, TextPosition to, std::u16string_view text);
    OwnLine* ownerOf(const Line& line);
    void dropOwner(const char16_t* data);
    char16_t* reserve(std::size_t size);
    void linesChangedFrom(std::size_t line);
    void compactIfWasteful();
    void updateStarts() const;

    MemoStorage storage_;
    std::vector<Line> lines_;
    // Characters are never moved once stored, so a line is a view into them; an edited line
    // is stored anew. Storage is given back only when the whole text goes.
    std::vector<Chunk> chunks_;
    char16_t* free_ = nullptr;
    std::size_t freeSize_ = 0;
    std::size_t stored_ = 0; // characters stored, dead ones included
    std::size_t live_ = 0;   // characters in lines_ stored in chunks_
    std::vector<OwnLine> own_;
    // Characters before each line, lines' ends not counted, valid below startsValid_.
    mutable std::vector<std::uint64_t> starts_;
    mutable std::size_t startsValid_ = 0;
};

} // namespace memo
