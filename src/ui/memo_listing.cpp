// Memo text from and to the listing's bytes.
#include "memo_listing.h"

#include "memo_lines.h"

#include "common/saved_text.h"
#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>

namespace ui {

namespace {

constexpr std::size_t kWriteChunk = std::size_t{1} << 20;

void writeBytes(QIODevice& out, std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        throw returnfile::EWriteError();
    }
    bytes.clear();
}

} // namespace

void listIntoMemo(QPlainTextEdit& memo, const std::string& fileName,
                  const returnfile::RegionalSettings& settings) {
    memo.clear();
    QTextDocument& document = *memo.document();
    document.setUndoRedoEnabled(false);
    std::exception_ptr failure;
    {
        MemoLines lines(document);
        // One edit block: the memo lays out and repaints once, not once a piece.
        QTextCursor edit(&document);
        edit.beginEditBlock();
        try {
            returnfile::ListReturnFile(fileName, lines, settings);
        } catch (...) {
            failure = std::current_exception();
        }
        lines.finish();
        edit.endEditBlock();
    }
    document.setUndoRedoEnabled(true);
    document.setModified(false);
    // The caret and the view at the first line, as a memo shows a text it is given.
    memo.setTextCursor(QTextCursor(&document));
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void writeLines(const QTextDocument& document, QIODevice& out) {
    const QTextBlock last = document.lastBlock();
    const bool lastIsLine = !last.text().isEmpty();
    std::string pending;
    pending.reserve(kWriteChunk + 1024);
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block == last && !lastIsLine) {
            break;
        }
        // A block holds no line end but the line separators of a Shift+Enter.
        const QString text = block.text();
        const std::u16string_view line(reinterpret_cast<const char16_t*>(text.utf16()),
                                       static_cast<std::size_t>(text.size()));
        std::size_t start = 0;
        for (std::size_t end; (end = line.find(u'\u2028', start)) != line.npos; start = end + 1) {
            common::appendSavedLine(line.substr(start, end - start), pending);
        }
        common::appendSavedLine(line.substr(start), pending);
        if (pending.size() >= kWriteChunk) {
            writeBytes(out, pending);
        }
    }
    if (!pending.empty()) {
        writeBytes(out, pending);
    }
}

} // namespace ui
