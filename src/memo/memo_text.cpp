// Lines as views into storage that never moves: a listing is decoded straight into it, and
// an edit stores only the lines it makes.
#include "memo_text.h"

#include "line_tables.h"
#include "common/windows1252.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace memo {

namespace {

// A huge page, where the system has them.
constexpr std::size_t kHugePageBytes = std::size_t{1} << 21;

// Keeps a text as a table of lines, each a pointer and a length into shared chunks or into a
// buffer of the line's own. replace first tries to change one long line within its own buffer;
// otherwise it stores the lines it makes in the chunks and leaves the old characters there dead.
// stored_ counts the shared characters handed out and live_ those that lines still use, and
// compaction compares the two. Line starts are running totals brought up to date when asked for,
// so a change only lowers startsValid_.
bool isLineEnd(char16_t c) {
    return c == u'\n' || c == u'\r' || c == u'\u2028' || c == u'\u2029';
}

} // namespace

// Chunks come from malloc or aligned_alloc, and free releases both; delete[] would not.
void MemoText::FreeChunk::operator()(char16_t* chunk) const {
    std::free(chunk);
}

// The characters are left uninitialized, so callers write them before a line shows them. Failure
// throws rather than returning an empty chunk.
MemoText::Chunk MemoText::newChunk(std::size_t chars) {
    const std::size_t bytes = chars * sizeof(char16_t);
#ifdef __linux__
    // A listing's characters fill fresh memory at hundreds of megabytes a second; taking it
    // in huge pages spares a fault for every four kilobytes, which on some machines costs
    // more than the listing itself.
    if (bytes % kHugePageBytes == 0) {
        // The size is a whole number of huge pages here, as aligned_alloc may demand of its
        // alignment: 1,048,576 characters of two bytes fill exactly one. The advice's result is
        // ignored, because the memory serves with small pages too.
        if (void* memory = std::aligned_alloc(kHugePageBytes, bytes)) {
            ::madvise(memory, bytes, MADV_HUGEPAGE);
            return Chunk(static_cast<char16_t*>(memory));
        }
        throw std::bad_alloc();
    }
#endif
    if (void* memory = std::malloc(bytes)) {
        return Chunk(static_cast<char16_t*>(memory));
    }
    throw std::bad_alloc();
}

MemoText::MemoText(MemoStorage storage)
    : storage_(storage) {
    clear();
}

// Leaves one empty line, never none: lines_.back() and lines_.size() - 1 elsewhere rely on it.
// free_ pointed into a chunk released here, so it is reset with freeSize_ and the next reserve
// takes a new chunk.
void MemoText::clear() {
    lines_.assign(1, Line{});
    chunks_.clear();
    own_.clear();
    free_ = nullptr;
    freeSize_ = 0;
    stored_ = 0;
    live_ = 0;
    starts_.clear();
    startsValid_ = 0;
}

// A line past the last gives end() whatever the column; a column may equal the line's size, the
// place after its last character.
TextPosition MemoText::clamp(TextPosition position) const {
    if (position.line >= lines_.size()) {
        return end();
    }
    position.column = std::min(position.column, lines_[position.line].size);
    return position;
}

// Hands out the next characters of the current chunk. If 10 are left and 12 are asked for, a new
// chunk is taken and the 10 stay unused, outside stored_. Callers add to live_ themselves.
char16_t* MemoText::reserve(std::size_t size) {
    if (size > freeSize_) {
        // A memo of a few typed lines takes a small piece of memory; a listing, whole chunks.
        const std::size_t chunk = std::max(size, chunks_.empty() ? storage_.firstChunkChars : storage_.chunkChars);
        chunks_.push_back(newChunk(chunk));
        free_ = chunks_.back().get();
        freeSize_ = chunk;
    }
    char16_t* const at = free_;
    free_ += size;
    freeSize_ -= size;
    stored_ += size;
    return at;
}

// The text may be a view into an older chunk: taking a new one moves none of the characters
// already stored.
MemoText::Line MemoText::store(std::u16string_view text) {
    if (text.empty()) {
        return {};
    }
    char16_t* const at = reserve(text.size());
    std::copy(text.begin(), text.end(), at);
    return {at, text.size()};
}

void MemoText::linesChangedFrom(std::size_t line) {
    startsValid_ = std::min(startsValid_, line + 1);
}

// The totals leave line ends out, so one table serves every lineEndLength; callers add
// lineEndLength times the line's index.
void MemoText::updateStarts() const {
    updateRunningTotals(starts_, startsValid_, lines_.size(),
                        [this](std::size_t line) { return lines_[line].size; });
}

// Line ends stand only between lines: "ab", "" and "c" with ends of length 2 make 3 + 2 * 2 = 7.
std::uint64_t MemoText::characterCount(unsigned lineEndLength) const {
    updateStarts();
    return starts_.back() + lines_.back().size + std::uint64_t{lineEndLength} * (lines_.size() - 1);
}

std::uint64_t MemoText::offsetOf(TextPosition position, unsigned lineEndLength) const {
    position = clamp(position);
    updateStarts();
    return starts_[position.line] + std::uint64_t{lineEndLength} * position.line + position.column;
}

TextPosition MemoText::positionAt(std::uint64_t offset, unsigned lineEndLength) const {
    updateStarts();
    // The last line whose start is at or before the offset.
    std::size_t low = 0;
    std::size_t high = lines_.size() - 1;
    while (low < high) {
        // Rounded up, because low = middle must make progress: with low 0 and high 1, rounding
        // down would give 0 again and loop forever.
        const std::size_t middle = low + (high - low + 1) / 2;
        if (starts_[middle] + std::uint64_t{lineEndLength} * middle <= offset) {
            low = middle;
        } else {
            high = middle - 1;
        }
    }
    const std::uint64_t column = offset - (starts_[low] + std::uint64_t{lineEndLength} * low);
    return {low, static_cast<std::size_t>(std::min<std::uint64_t>(column, lines_[low].size))};
}

std::u16string MemoText::text(TextPosition from, TextPosition to,
                              std::u16string_view lineEnd) const {
    from = clamp(from);
    to = clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    std::u16string out;
    // The exact size is reckoned first so that appending never reallocates. From column 1 of "ab"
    // over an empty line to column 1 of "c", with two-character ends: 4 for the ends, 1 + 1 for
    // the outer lines, 0 between.
    std::uint64_t size = lineEnd.size() * (to.line - from.line);
    if (from.line == to.line) {
        size = to.column - from.column;
    } else {
        size += lines_[from.line].size - from.column + to.column;
        // Only whole lines in between need the running totals, so neighbouring lines skip bringing
        // them up to date.
        if (to.line - from.line > 1) {
            updateStarts();
            size += starts_[to.line] - starts_[from.line + 1];
        }
    }
    out.reserve(static_cast<std::size_t>(size));
    forEachPiece(from, to, lineEnd, [&out](std::u16string_view piece) {
        out.append(piece);
        return true;
    });
    return out;
}

// Writes at most `room` characters, with no terminating zero, and returns how many.
std::size_t MemoText::copy(TextPosition from, TextPosition to, std::u16string_view lineEnd,
                           char16_t* out, std::size_t room) const {
    from = clamp(from);
    to = clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    std::size_t written = 0;
    forEachPiece(from, to, lineEnd, [&](std::u16string_view piece) {
        const std::size_t count = std::min(piece.size(), room - written);
        std::copy_n(piece.data(), count, out + written);
        written += count;
        // Ends the walk once the room is full: with room 4 and pieces of 3 and 2, it copies 3,
        // then 1, and stops.
        return written < room;
    });
    return written;
}

// Needs clamped positions in order, or stop - start would wrap around. Pieces may be empty, and
// `put` returning false ends the walk.
template <typename Put>
void MemoText::forEachPiece(TextPosition from, TextPosition to, std::u16string_view lineEnd,
                            const Put& put) const {
    for (std::size_t k = from.line; k <= to.line; ++k) {
        const std::u16string_view whole = line(k);
        const std::size_t start = k == from.line ? from.column : 0;
        const std::size_t stop = k == to.line ? to.column : whole.size();
        if (!put(whole.substr(start, stop - start)) || (k != to.line && !put(lineEnd))) {
            return;
        }
    }
}

// A line has its own buffer when it points at that buffer's first character. The pointer returned
// goes stale once own_ grows or shrinks.
MemoText::OwnLine* MemoText::ownerOf(const Line& line) {
    for (OwnLine& own : own_) {
        if (line.data != nullptr && own.chunk.get() == line.data) {
            return &own;
        }
    }
    return nullptr;
}

// Frees the buffer, so it must run after the last read through a line or view into it.
void MemoText::dropOwner(const char16_t* data) {
    own_.erase(std::remove_if(own_.begin(), own_.end(),
                              [data](const OwnLine& own) { return own.chunk.get() == data; }),
               own_.end());
}

// Returning false leaves everything untouched, and replace then takes the general path.
bool MemoText::replaceInLongLine(TextPosition from, TextPosition to, std::u16string_view text) {
    Line& target = lines_[from.line];
    // For positions on different lines this number means nothing; the first test below discards
    // it.
    const std::size_t size = target.size - (to.column - from.column) + text.size();
    if (from.line != to.line || size < storage_.ownLineChars ||
        std::any_of(text.begin(), text.end(), isLineEnd)) {
        return false;
    }
    // Inserted text taken from the line itself would be overwritten as it is copied.
    const std::less<const char16_t*> before;
    // std::less orders pointers into unrelated buffers, which a plain < does not promise.
    if (!text.empty() && before(target.data, text.data() + text.size()) &&
        before(text.data(), target.data + target.size)) {
        return false;
    }
    OwnLine* own = ownerOf(target);
    if (own == nullptr || size > own->capacity) {
        // Half as much again is spare: a line of 6,000 characters gets room for 9,000, so the next
        // 3,000 typed need no new buffer.
        const std::size_t capacity = size + size / 2;
        Chunk chunk = newChunk(capacity);
        char16_t* out = std::copy(target.data, target.data + from.column, chunk.get());
        out = std::copy(text.begin(), text.end(), out);
        std::copy(target.data + to.column, target.data + target.size, out);
        if (own == nullptr) {
            own_.push_back({std::move(chunk), capacity});
            // Taken after push_back, which may have moved the elements.
            own = &own_.back();
            live_ -= target.size; // what the chunks held of it is dead now
        } else {
            // This frees the old buffer, so the copies out of it come first.
            own->chunk = std::move(chunk);
            own->capacity = capacity;
        }
    } else {
        char16_t* data = own->chunk.get();
        // The tail moves before the text is written, or a longer text would overwrite it. The
        // ranges can overlap, hence memmove.
        std::memmove(data + from.column + text.size(), data + to.column,
                     (target.size - to.column) * sizeof(char16_t));
        std::copy(text.begin(), text.end(), data + from.column);
    }
    target = {own->chunk.get(), size};
    linesChangedFrom(from.line);
    compactIfWasteful(); // the line's copy in the shared storage may have been the last straw
    return true;
}

TextPosition MemoText::replace(TextPosition from, TextPosition to, std::u16string_view text) {
    from = clamp(from);
    to = clamp(to);
    if (to < from) {
        std::swap(from, to);
    }
    if (replaceInLongLine(from, to, text)) {
        return {from.line, from.column + text.size()};
    }
    // The new lines: the kept head of the first line, the inserted text split at its line
    // ends, the kept tail of the last line.
    const std::u16string_view head = line(from.line).substr(0, from.column);
    const std::u16string_view tail = line(to.line).substr(to.column);
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (isLineEnd(text[k])) {
            pieces.push_back(text.substr(start, k - start));
            // A carriage return and line feed together end one line, so "a\r\nb" makes two pieces.
            if (text[k] == u'\r' && k + 1 < text.size() && text[k + 1] == u'\n') {
                ++k;
            }
            start = k + 1;
        }
    }
    // Added even when empty, so there is always a piece: deleting joins head and tail through it,
    // and text ending in a line end puts the tail on a new line.
    pieces.push_back(text.substr(start));

    std::vector<Line> made;
    made.reserve(pieces.size());
    std::u16string joined;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        joined.clear();
        if (k == 0) {
            joined.append(head);
        }
        joined.append(pieces[k]);
        if (k + 1 == pieces.size()) {
            joined.append(tail);
        }
        // head, tail and perhaps the text are views into the old lines, so all new lines are
        // stored before any old one goes.
        made.push_back(store(joined));
    }
    const TextPosition insertedEnd{from.line + pieces.size() - 1,
                                   (pieces.size() == 1 ? head.size() : 0) + pieces.back().size()};

    std::size_t removedChars = 0;
    std::vector<const char16_t*> owned; // lines of their own going now
    for (std::size_t k = from.line; k <= to.line; ++k) {
        if (ownerOf(lines_[k]) != nullptr) {
            owned.push_back(lines_[k].data);
        } else {
            // Lines with their own buffers left live_ when they got them, so only shared ones are
            // subtracted.
            removedChars += lines_[k].size;
        }
    }
    std::size_t addedChars = 0;
    for (const Line& made_line : made) {
        addedChars += made_line.size;
    }
    const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(from.line);
    const std::size_t removed = to.line - from.line + 1;
    // Overwrites the lines both sides have and inserts or erases only the difference, so replacing
    // one line by one moves no others.
    if (made.size() >= removed) {
        std::copy(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(removed), first);
        lines_.insert(first + static_cast<std::ptrdiff_t>(removed),
                      made.begin() + static_cast<std::ptrdiff_t>(removed), made.end());
    } else {
        std::copy(made.begin(), made.end(), first);
        lines_.erase(first + static_cast<std::ptrdiff_t>(made.size()),
                     first + static_cast<std::ptrdiff_t>(removed));
    }
    live_ = live_ - removedChars + addedChars;
    for (const char16_t* data : owned) {
        dropOwner(data);
    }
    linesChangedFrom(from.line);
    compactIfWasteful();
    return insertedEnd;
}

// With, say, 100,000 live characters and a slack of 50,000, compaction starts above 250,000
// stored.
void MemoText::compactIfWasteful() {
    // Dead characters are dropped once they outnumber the live ones by the slack.
    if (stored_ - live_ <= live_ + storage_.compactSlack) {
        return;
    }
    // Edits store whole lines anew, so long typing leaves dead copies behind; once they are
    // the larger part, the live lines move into fresh storage.
    std::vector<Chunk> old = std::move(chunks_);
    // The old chunks live until the function returns, since the lines still point into them while
    // being copied.
    chunks_.clear();
    free_ = nullptr;
    freeSize_ = 0;
    stored_ = 0;
    for (Line& each : lines_) {
        // Buffers of their own are outside the chunks and stay put. live_ needs no change, and
        // stored_ ends equal to it.
        if (ownerOf(each) == nullptr) {
            each = store({each.data, each.size});
        }
    }
}

// Fills the empty last line and adds a new empty one after it. Each byte becomes one character, so
// the space is known beforehand.
void MemoText::insertLineBeforeLast(std::string_view windows1252Bytes, char16_t nul) {
    if (lines_.back().size != 0) {
        throw std::logic_error("the last line is not empty");
    }
    Line made;
    if (!windows1252Bytes.empty()) {
        char16_t* out = reserve(windows1252Bytes.size());
        made = {out, windows1252Bytes.size()};
        // Looked for while decoding, so that a listing's bytes are read once.
        bool lineEnd = false;
        for (const char byte : windows1252Bytes) {
            lineEnd |= byte == '\n' || byte == '\r';
            *out++ = byte == '\0' ? nul : common::windows1252Char(static_cast<unsigned char>(byte));
        }
        // Thrown before lines_ and live_ change, so the text stays as it was.
        if (lineEnd) {
            // The characters stored stay as dead ones, as an edit's old copies do.
            throw std::invalid_argument("a listed line holds a line end");
        }
    }
    lines_.back() = made;
    lines_.push_back(Line{});
    live_ += made.size;
    // The filled line keeps its start, so appending line after line never discards the totals
    // already worked out.
    linesChangedFrom(lines_.size() - 2);
}

void MemoText::removeLineBeforeLast() {
    if (lines_.size() < 2) {
        throw std::logic_error("no line before the last");
    }
    const Line gone = lines_[lines_.size() - 2];
    if (ownerOf(gone) != nullptr) {
        dropOwner(gone.data);
    } else {
        // Its characters stay in the chunk as dead ones until a later edit compacts.
        live_ -= gone.size;
    }
    lines_.erase(lines_.end() - 2);
    // The last line now stands at the removed one's index and has the same start, which therefore
    // stays valid.
    linesChangedFrom(lines_.size() - 1);
}

} // namespace memo
