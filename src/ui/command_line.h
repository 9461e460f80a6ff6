// The files named on the window's command line, as a file manager's "Open with" hands them over.
#pragma once

#include <QStringList>

namespace ui {

// The file names among `arguments` (the program's, as QCoreApplication gives them once Qt has
// taken its own options): every one after the program's name, each made absolute against the
// working folder, as the file dialog gives a name. Empty arguments name no file and are left out.
QStringList commandLineFiles(const QStringList& arguments);

} // namespace ui
