// The memo's clipboard text.
#include "memo_edit.h"

#include <QMimeData>
#include <QTextCursor>

namespace ui {

MemoEdit::MemoEdit(QWidget* parent)
    : QPlainTextEdit(parent) {}

QMimeData* MemoEdit::createMimeDataFromSelection() const {
    // A cursor's selected text grows piece by piece, which for most of a large document
    // costs twice the document's one sized copy of its raw text; that copy is then cut to the
    // selection in place. A smaller selection is taken as it is, not out of the whole text.
    const QTextCursor selection = textCursor();
    const int start = selection.selectionStart();
    const int end = selection.selectionEnd();
    QString text;
    if (end - start > document()->characterCount() / 2) {
        text = document()->toRawText();
        text.truncate(end);
        text.remove(0, start);
    } else {
        text = selection.selectedText();
    }
    // A paragraph separator ends each line and a line separator stands for a Shift+Enter:
    // both are line ends wherever the text goes. A no-break space stays one: the copy is the
    // text as shown.
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator) {
            c = u'\n';
        }
    }
    auto* data = new QMimeData;
    data->setText(text);
    return data;
}

} // namespace ui
