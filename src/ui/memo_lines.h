// The core's listing as it goes into the memo's document.
#pragma once

#include "returnfile/listing.h"

#include <QString>
#include <QTextCursor>

#include <cstddef>
#include <string_view>

class QTextDocument;

namespace ui {

// The listing's lines as they go into a document, each ended by a newline, in pieces of about
// `pieceChars` characters: no copy of the whole listing is ever held beside the document's
// own. The last line stays in hand until the next one comes, so that taking it back touches
// the document only when the line before has already gone in.
class MemoLines final : public returnfile::Listing {
  public:
    static constexpr qsizetype kPieceChars = qsizetype{1} << 20;

    explicit MemoLines(QTextDocument& document, qsizetype pieceChars = kPieceChars);

    void append(std::string_view line) override;
    std::size_t count() const override { return count_; }
    // Throws std::logic_error when the listing is empty.
    void removeLast() override;
    // Puts the lines still in hand at the end of the document.
    void finish();

  private:
    void insertUpTo(qsizetype end);

    QTextCursor end_;
    qsizetype pieceChars_;
    QString pending_;
    qsizetype lastStart_ = -1; // where the last line starts in pending_; -1 when not there
    std::size_t count_ = 0;
};

} // namespace ui
