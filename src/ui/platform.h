// The window's one way out to the user's desktop: file dialogs, the message box, opening a
// file with its associated program. Tests give the window a stand-in that presets answers.
#pragma once

#include "file_dialog.h"

#include <QString>

class QWidget;

namespace ui {

class Platform {
  public:
    virtual ~Platform() = default;

    // Shows `dialog` modally over `owner`. Gives true when the user confirmed a name, which
    // is then in dialog.fileName with its full path; false, leaving `dialog` as it was, when
    // the user cancelled.
    virtual bool execute(FileDialog& dialog, QWidget& owner) = 0;

    // Shows `text` in a message box modal to the application, with `caption`, the critical
    // icon and a single OK button; returns when the user has closed it.
    virtual void showError(const QString& caption, const QString& text, QWidget& owner) = 0;

    // As showError, with the information icon: a note, not a failure.
    virtual void showInformation(const QString& caption, const QString& text, QWidget& owner) = 0;

    // Asks the desktop to open `fileName` with the program associated with its type and
    // returns at once. Gives no sign of success or failure.
    virtual void openFile(const QString& fileName) = 0;
};

} // namespace ui
