// Lines into the document a megabyte at a time. A million-line listing goes straight from the
// core into the memo: an intermediate copy of the whole text would cost a large buffer, whose
// fresh pages alone take a noticeable time.
#include "memo_lines.h"

#include "common/windows1252.h"

#include <QTextDocument>

#include <stdexcept>

namespace ui {

MemoLines::MemoLines(QTextDocument& document, qsizetype pieceChars)
    : end_(&document)
    , pieceChars_(pieceChars) {
    end_.movePosition(QTextCursor::End);
    pending_.reserve(pieceChars_ + 256);
}

void MemoLines::append(std::string_view line) {
    if (pending_.size() >= pieceChars_) {
        insertUpTo(lastStart_);
    }
    lastStart_ = pending_.size();
    pending_.resize(lastStart_ + static_cast<qsizetype>(line.size()) + 1);
    auto* out = reinterpret_cast<char16_t*>(pending_.data()) + lastStart_;
    for (const char byte : line) {
        *out++ = common::windows1252Char(static_cast<unsigned char>(byte));
    }
    *out = u'\n';
    ++count_;
}

void MemoLines::removeLast() {
    if (count_ == 0) {
        throw std::logic_error("removeLast on an empty listing");
    }
    if (lastStart_ >= 0) {
        pending_.truncate(lastStart_);
        lastStart_ = pending_.isEmpty() ? -1 : pending_.lastIndexOf(u'\n', -2) + 1;
    } else {
        // The document ends with the last line's end and the empty block after it.
        QTextCursor line = end_;
        line.movePosition(QTextCursor::End);
        line.movePosition(QTextCursor::PreviousBlock, QTextCursor::KeepAnchor);
        line.removeSelectedText();
    }
    --count_;
}

void MemoLines::finish() {
    insertUpTo(pending_.size());
    lastStart_ = -1;
}

void MemoLines::insertUpTo(qsizetype end) {
    if (end <= 0) {
        return;
    }
    end_.movePosition(QTextCursor::End);
    end_.insertText(pending_.first(end));
    pending_.remove(0, end);
    if (lastStart_ >= 0) {
        lastStart_ -= end;
    }
}

} // namespace ui
