// Memo text from and to the listing's bytes, in large pieces: a memo fed row by row takes
// minutes for a million rows where one handing over takes seconds.
#include "memo_listing.h"

#include "windows1252.h"

#include "returnfile/errors.h"
#include "returnfile/list_return_file.h"

#include <QIODevice>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <exception>

namespace ui {

namespace {

constexpr qsizetype kWriteChunk = qsizetype{1} << 20;

void writeBytes(QIODevice& out, const std::string& bytes) {
    const auto size = static_cast<qint64>(bytes.size());
    if (out.write(bytes.data(), size) != size) {
        throw returnfile::EWriteError();
    }
}

} // namespace

QString memoText(const returnfile::TextListing& listing) {
    QString text;
    text.reserve(static_cast<qsizetype>(listing.size() - listing.count()));
    for (const std::string& block : listing.blocks()) {
        // Lines never hold a CR, so every CR is the first half of a line end.
        text += fromWindows1252(block).remove(u'\r');
    }
    return text;
}

void listIntoMemo(QPlainTextEdit& memo, const std::string& fileName,
                  const returnfile::RegionalSettings& settings) {
    std::exception_ptr failure;
    QString text;
    {
        // The core's bytes are let go before the memo builds its own copy of the text.
        returnfile::TextListing listing;
        try {
            returnfile::ListReturnFile(fileName, listing, settings);
        } catch (...) {
            failure = std::current_exception();
        }
        text = memoText(listing);
    }
    memo.setPlainText(text);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void writeLines(const QTextDocument& document, QIODevice& out) {
    const QTextBlock last = document.lastBlock();
    const bool lastIsLine = !last.text().isEmpty();
    QString pending;
    pending.reserve(kWriteChunk + 1024);
    for (QTextBlock block = document.firstBlock(); block.isValid(); block = block.next()) {
        if (block == last && !lastIsLine) {
            break;
        }
        QString line = block.text();
        line.replace(QChar::LineSeparator, QStringLiteral("\r\n"));
        pending += line;
        pending += QStringLiteral("\r\n");
        if (pending.size() >= kWriteChunk) {
            writeBytes(out, toWindows1252(pending));
            pending.resize(0);
        }
    }
    if (!pending.isEmpty()) {
        writeBytes(out, toWindows1252(pending));
    }
}

} // namespace ui
