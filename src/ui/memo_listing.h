// Between the core's listing and the memo mmLinhas: filling the memo, and its text as bytes.
#pragma once

#include "returnfile/listing.h"

#include <functional>

class QIODevice;

namespace memo {
class MemoText;
}

namespace ui {

class MemoEdit;

// Replaces the text of `memo` with the lines `list` appends (the core's listing), one line of
// the memo per line of the listing, with the caret at the start. The listing is no edit the
// user can undo. When `list` throws part way the memo keeps the lines listed so far and the
// failure goes on as thrown.
void listIntoMemo(MemoEdit& memo, const std::function<void(returnfile::Listing&)>& list);

// Writes the memo's text to `out` as it is saved (memo/saved_text.h): each line followed by
// CR LF, in Windows-1252; the empty rest after the last line end is not a line, so an empty
// memo writes nothing. Throws returnfile::EWriteError when `out` takes fewer bytes than it is
// given.
void writeLines(const memo::MemoText& text, QIODevice& out);

} // namespace ui
