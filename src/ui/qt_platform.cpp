// Qt's dialogs and desktop services, set up as the window's dialogs are described.
#include "qt_platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QUrl>

#include <algorithm>

namespace ui {

namespace {

// A name kept by a dialog may be a Windows path (the preset of the return-file dialog), so
// both kinds of separator end its folder part.
qsizetype lastSeparator(const QString& name) {
    return std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
}

void presetName(QFileDialog& box, const QString& name) {
    if (name.isEmpty()) {
        return;
    }
    const qsizetype separator = lastSeparator(name);
    const QString folder = separator < 0 ? QString() : name.left(separator);
    if (!folder.isEmpty() && QDir::isAbsolutePath(folder) && QFileInfo(folder).isDir()) {
        box.setDirectory(folder);
    }
    box.selectFile(name.mid(separator + 1));
}

} // namespace

bool QtPlatform::execute(FileDialog& dialog, QWidget& owner) {
    QFileDialog box(&owner);
    const bool saving = dialog.kind == FileDialog::Kind::Save;
    box.setAcceptMode(saving ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    box.setFileMode(QFileDialog::AnyFile);
    box.setOption(QFileDialog::DontConfirmOverwrite, true);
    box.setOption(QFileDialog::HideNameFilterDetails, true);
    box.setNameFilter(QStringLiteral("%1 (%2)").arg(dialog.filterName, dialog.filterPattern));
    box.setDefaultSuffix(dialog.defaultExt);
    presetName(box, dialog.fileName);
    if (box.exec() != QDialog::Accepted) {
        return false;
    }
    const QStringList chosen = box.selectedFiles();
    if (chosen.isEmpty()) {
        return false;
    }
    dialog.fileName = QFileInfo(chosen.constFirst()).absoluteFilePath();
    return true;
}

namespace {

void showMessage(QMessageBox::Icon icon, const QString& caption, const QString& text,
                 QWidget& owner) {
    QMessageBox box(icon, caption, text, QMessageBox::Ok, &owner);
    // The text may quote a file's bytes, such as "<i>", which Qt would otherwise take for
    // markup and hide.
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace

void QtPlatform::showError(const QString& caption, const QString& text, QWidget& owner) {
    showMessage(QMessageBox::Critical, caption, text, owner);
}

void QtPlatform::showInformation(const QString& caption, const QString& text, QWidget& owner) {
    showMessage(QMessageBox::Information, caption, text, owner);
}

void QtPlatform::openFile(const QString& fileName) {
    // A relative name is taken from the current folder, as the desktop would; the name goes
    // over as a URL, never into a command line.
    const QString path = fileName.isEmpty() ? fileName : QFileInfo(fileName).absoluteFilePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ui
