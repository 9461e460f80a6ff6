// Memo text from and to the listing's bytes.
#include "memo_listing.h"

#include "memo_lines.h"

#include "common/saved_text.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <exception>

namespace ui {

namespace {

constexpr int kReadChunk = 1 << 19;

void writeBytes(QIODevice& out, const std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        throw returnfile::EWriteError();
    }
}

class ListingEdit {
  public:
    explicit ListingEdit(QTextDocument& document)
        : document_(document)
        , block_(&document) {
        document_.setUndoRedoEnabled(false);
        block_.beginEditBlock();
    }
    ~ListingEdit() {
        block_.endEditBlock();
        document_.setUndoRedoEnabled(true);
    }
    ListingEdit(const ListingEdit&) = delete;
    ListingEdit& operator=(const ListingEdit&) = delete;

  private:
    QTextDocument& document_;
    QTextCursor block_;
};

} // namespace

void listIntoMemo(QPlainTextEdit& memo, const std::string& fileName,
                  const returnfile::RegionalSettings& settings) {
    memo.clear();
    QTextDocument& document = *memo.document();
    std::exception_ptr failure;
    {
        // The listing is no edit to undo, and one edit block: the memo lays out and repaints
        // once, not once a piece. Both end also when the memo cannot take every line.
        const ListingEdit edit(document);
        MemoLines lines(document);
        try {
            returnfile::ListReturnFile(fileName, lines, settings);
        } catch (...) {
            failure = std::current_exception();
        }
        lines.finish();
    }
    document.setModified(false);
    // The caret and the view at the first line, as a memo shows a text it is given.
    memo.setTextCursor(QTextCursor(&document));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void writeLines(const QTextDocument& document, QIODevice& out) {
    // The text is read a piece at a time: a cursor finds a piece's text with a couple of
    // look-ups, where each block would cost several and a copy of its own, and the whole text
    // at once would cost a copy of the memo. A piece is saved up to its last line end; the
    // lines after it go on with the next piece.
    const int end = document.characterCount() - 1; // the document's own last separator
    QTextCursor reader(document.firstBlock());
    QString text;
    for (int at = 0; at < end;) {
        const int next = std::min(end, at + kReadChunk);
        reader.setPosition(at);
        reader.setPosition(next, QTextCursor::KeepAnchor);
        text += reader.selectedText();
        const qsizetype lines = next == end ? text.size()
                                            : std::max(text.lastIndexOf(QChar::ParagraphSeparator),
                                                       text.lastIndexOf(QChar::LineSeparator)) +
                                                  1;
        writeBytes(out, common::savedText(
                            std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                static_cast<std::size_t>(lines))));
        text.remove(0, lines);
        at = next;
    }
}

} // namespace ui
