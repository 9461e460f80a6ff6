// Memo text from and to the listing's bytes.
#include "memo_listing.h"

#include "memo_edit.h"

#include "memo/memo_text.h"
#include "memo/saved_text.h"
#include "returnfile/errors.h"

#include <QIODevice>

namespace ui {

void listIntoMemo(MemoEdit& memo, const std::function<void(returnfile::Listing&)>& list) {
    // Rows go from the core straight into the memo's lines: no copy of the whole listing is
    // held beside them.
    memo.edit([&](memo::MemoEditor& editor) { editor.setListing(list); });
}

void writeLines(const memo::MemoText& text, QIODevice& out) {
    memo::writeSavedText(text, [&out](std::string_view bytes) {
        const auto size = static_cast<qint64>(bytes.size());
        if (out.write(bytes.data(), size) != size) {
            throw returnfile::EWriteError();
        }
    });
}

} // namespace ui
