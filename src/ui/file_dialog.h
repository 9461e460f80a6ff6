// The window's two file dialogs, arFile and sdFile, as Qt shows them: the shared settings and
// the name each keeps.
#pragma once

#include "common/file_dialogs.h"

#include <QString>

namespace ui {

// What a file dialog is shown with. `fileName` is both the name it opens with and, after a
// confirmed choice, the chosen name with its full path, so the next showing starts from it.
struct FileDialog {
    using Kind = common::FileDialogSettings::Kind;

    Kind kind = Kind::Open;
    QString filterName;    // the one entry of the file-type list
    QString filterPattern; // the files that entry shows
    QString defaultExt;    // added to a name typed without an extension
    QString fileName;
};

inline QString qtText(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline FileDialog fileDialog(const common::FileDialogSettings& settings) {
    return {settings.kind, qtText(settings.filterName), qtText(settings.filterPattern),
            qtText(settings.defaultExt), qtText(settings.presetName)};
}

// The return-file dialog, opening first on its preset name.
inline FileDialog arFileDialog() {
    return fileDialog(common::kArFile);
}

// The dialog that names the file a listing is saved to; it starts with no name.
inline FileDialog sdFileDialog() {
    return fileDialog(common::kSdFile);
}

} // namespace ui
