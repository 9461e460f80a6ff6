// The replaced file's last descriptor, closed by the global thread pool.
#include "replaced_file.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QThreadPool>

#include <fcntl.h>
#include <unistd.h>

namespace ui {

ReplacedFile::ReplacedFile(const QString& path) {
    // Only a regular file: opening a pipe or a device to read can wait or act.
    if (QFileInfo(path).isFile()) {
        descriptor_ =
            ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    }
}

ReplacedFile::~ReplacedFile() {
    if (descriptor_ < 0) {
        return;
    }
    const int descriptor = descriptor_;
    QThreadPool::globalInstance()->start([descriptor] { ::close(descriptor); });
}

} // namespace ui
