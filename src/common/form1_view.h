// What the flow of Form1 needs of a window: its controls, its dialogs and its message boxes,
// whatever toolkit draws them. Names and texts are UTF-16, which both toolkits hold exactly.
#pragma once

#include "returnfile/listing.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace common {

// The window's two file dialogs.
enum class Form1Dialog {
    arFile, // the return file to list
    sdFile, // the file a listing is saved to
};

class Form1View {
  public:
    virtual ~Form1View() = default;

    // Shows `dialog` modally. Gives the confirmed name with its full path, which the dialog
    // then opens on next time; none, changing nothing, when the user cancelled.
    virtual std::optional<std::u16string> chooseFile(Form1Dialog dialog) = 0;

    // The error display: `text` in a message box with the stop icon and one OK button,
    // captioned with the application's title; returns once the user has closed it.
    virtual void showError(std::u16string_view text) = 0;
    // As showError, with the information icon: a note, not a failure.
    virtual void showNote(std::u16string_view text) = 0;

    // The text of Edit1, as the user may have typed it.
    virtual std::u16string fileName() const = 0;
    // Puts `name` into Edit1 and turns its text black for the rest of the run.
    virtual void showFileName(std::u16string_view name) = 0;
    // `name` as the file system takes it, by the toolkit's rule for file names.
    virtual std::filesystem::path systemPath(std::u16string_view name) const = 0;

    // Empties mmLinhas.
    virtual void clearListing() = 0;
    // Replaces the text of mmLinhas with the lines `list` appends, as no edit the user can
    // undo. When `list` throws, mmLinhas keeps the lines appended so far and the failure goes
    // on to the caller.
    virtual void fillListing(const std::function<void(returnfile::Listing&)>& list) = 0;
    // Writes the text of mmLinhas to the file `target`, as every save does.
    virtual void saveListing(std::u16string_view target) = 0;

    // Runs `work` under the wait cursor, and gives the cursor back on every way out.
    virtual void whileBusy(const std::function<void()>& work) = 0;

    // Asks the desktop to open `name` with the program associated with its type; gives no
    // sign of success or failure.
    virtual void openFile(std::u16string_view name) = 0;
};

} // namespace common
