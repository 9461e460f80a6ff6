// The window's two file dialogs, arFile and sdFile: the settings every toolkit shows them with.
#pragma once

#include <string_view>

namespace common {

struct FileDialogSettings {
    enum class Kind { Open, Save };

    Kind kind;
    std::u16string_view filterName;    // the one entry of the file-type list
    std::u16string_view filterPattern; // the files that entry shows
    std::u16string_view defaultExt;    // added to a name typed without an extension
    std::u16string_view presetName;    // the name the dialog first opens with
    // Neither dialog asks for the file to exist nor before replacing one: a name that does
    // not exist is handed on as it stands, and an existing file is overwritten silently.
};

// The return-file dialog. Its preset name is a Windows path; where its folder does not exist
// the dialog opens in its default folder with the file-name part in the name box.
inline constexpr FileDialogSettings kArFile{
    FileDialogSettings::Kind::Open, u"Arquivo de Retorno", u"*.ret", u"ret",
    u"D:\\RETORNOS BRADESCO 2017\\2017-01\\02-CB030100.RET"};

// The dialog that names the file a listing is saved to; it starts with no name.
inline constexpr FileDialogSettings kSdFile{FileDialogSettings::Kind::Save, u"Arquivo Text",
                                            u"*.txt", u"txt", u""};

} // namespace common
