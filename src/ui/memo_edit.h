// The memo mmLinhas: Qt's plain-text editor, giving the clipboard plain text only.
#pragma once

#include <QPlainTextEdit>

class QMimeData;

namespace ui {

// Every editing behaviour, input method and the accessible text are QPlainTextEdit's own.
// Only what leaves by copy, cut, drag and the X11 selection differs: the selected text alone,
// with a newline for each line end. Qt's default would also render the selection as HTML,
// Markdown and ODF, which takes seconds and a gigabyte for a million rows, while a listing
// is pasted into a spreadsheet or a text file, where plain text is what counts.
class MemoEdit final : public QPlainTextEdit {
    Q_OBJECT

  public:
    explicit MemoEdit(QWidget* parent = nullptr);

  protected:
    QMimeData* createMimeDataFromSelection() const override;
};

} // namespace ui
