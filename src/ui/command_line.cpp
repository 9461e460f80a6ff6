// The command line's file names for the window.
#include "command_line.h"

#include <QFileInfo>

namespace ui {

QStringList commandLineFiles(const QStringList& arguments) {
    QStringList files;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (!arguments[i].isEmpty()) {
            files.append(QFileInfo(arguments[i]).absoluteFilePath());
        }
    }
    return files;
}

} // namespace ui
