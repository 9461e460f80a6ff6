// The window's two file dialogs, arFile and sdFile: their settings and the name each keeps.
#pragma once

#include <QString>

namespace ui {

// What a file dialog is shown with. `fileName` is both the name it opens with and, after a
// confirmed choice, the chosen name with its full path, so the next showing starts from it.
struct FileDialog {
    enum class Kind { Open, Save };

    Kind kind = Kind::Open;
    QString filterName;    // the one entry of the file-type list
    QString filterPattern; // the files that entry shows
    QString defaultExt;    // added to a name typed without an extension
    QString fileName;
    // Neither dialog asks for the file to exist nor before replacing one: a name that does
    // not exist is handed on as it stands, and an existing file is overwritten silently.
};

// The return-file dialog. Its preset name is a Windows path; where its folder does not
// exist the dialog opens in its default folder with the file-name part in the name box.
inline FileDialog arFileDialog() {
    return {FileDialog::Kind::Open, QStringLiteral("Arquivo de Retorno"), QStringLiteral("*.ret"),
            QStringLiteral("ret"),
            QStringLiteral("D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET")};
}

// The dialog that names the file a listing is saved to; it starts with no name.
inline FileDialog sdFileDialog() {
    return {FileDialog::Kind::Save, QStringLiteral("Arquivo Text"), QStringLiteral("*.txt"),
            QStringLiteral("txt"), QString()};
}

} // namespace ui
