// Between the core's listing and the memo mmLinhas: filling the memo, and its text as bytes.
#pragma once

#include "returnfile/regional_settings.h"

#include <string>

class QIODevice;
class QPlainTextEdit;
class QTextDocument;

namespace ui {

// Lists the return file `fileName` (named in the file system's own bytes) into `memo`,
// replacing its text, one block of the memo's document per line. The listing is no edit the
// user can undo. When listing fails part way the memo keeps the lines listed so far and the
// failure is thrown on as ListReturnFile threw it.
void listIntoMemo(QPlainTextEdit& memo, const std::string& fileName,
                  const returnfile::RegionalSettings& settings);

// Writes the text of `document` to `out` as the memo's text is saved (common/saved_text.h):
// each line followed by CR LF, in Windows-1252; a line break the user typed inside a line
// counts as a line end; the empty rest after the last line end is not a line, so an empty
// document writes nothing. Throws returnfile::EWriteError when `out` takes fewer bytes than
// it is given.
void writeLines(const QTextDocument& document, QIODevice& out);

} // namespace ui
