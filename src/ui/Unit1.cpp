// The main window: its controls, the drags it takes, and the view its handlers' shared flow
// works through.
#include "Unit1.h"
#include "ui_Unit1.h"

#include "memo_edit.h"
#include "memo_listing.h"
#include "platform.h"
#include "qt_windows1252.h"
#include "replaced_file.h"

#include "common/separators.h"
#include "common/window_place.h"
#include "returnfile/errors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMimeData>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>
#include <QUrl>

#include <cerrno>

namespace ui {

namespace {

// The window's designed place on the screen; the description keeps only a top-level
// window's size.
constexpr QPoint kDesignedPlace(451, 274);

// The font's height is given in pixels, which the description format cannot hold.
constexpr int kFontPixels = 11;

class BusyCursor {
  public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

// The system's description of why `path` could not be created. QSaveFile turns a folder or
// a read-only file away itself, before the system is asked, in words of its own; the user is
// shown what the system says of those.
QString createFailureReason(const QString& path, const QSaveFile& file) {
    const QFileInfo target(path);
    if (target.isDir()) {
        return qt_error_string(EISDIR);
    }
    if (target.exists() && !target.isWritable()) {
        return qt_error_string(EACCES);
    }
    return file.errorString();
}

// The local files a drag carries, in the source's order. A drag of text, or of addresses that
// are no local files (a web page's link), carries none.
QStringList localFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (url.isLocalFile() && !url.toLocalFile().isEmpty()) {
            files.append(url.toLocalFile());
        }
    }
    return files;
}

} // namespace

TForm1::TForm1(Platform& platform, QWidget* parent)
    : QWidget(parent)
    , platform_(platform)
    // Read at start, as the Windows window does; the C library's locale comes from the
    // process's environment, which no change on the desktop reaches while it runs.
    , flow_(*this, common::systemRegionalSettings()) {
    // The class generated from the description is known to this file alone, so that the
    // window's users never need the generated header.
    Ui::TForm1 form;
    form.setupUi(this);
    Edit1 = form.Edit1;
    mmLinhas = form.mmLinhas;
    Button2 = form.Button2;
    Button1 = form.Button1;
    move(kDesignedPlace);
    useListingFont();
    Edit1->installEventFilter(this);
    // Files dropped anywhere on the window are listed, also over the two text boxes, which
    // take a drop of plain text as text boxes do.
    setAcceptDrops(true);
    mmLinhas->viewport()->installEventFilter(this);
    // Each handler runs through the flow, which shows its failure: nothing may be thrown
    // through Qt's event loop.
    connect(Button2, &QPushButton::clicked, this,
            [this] { flow_.run([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { flow_.run([this] { Button1Click(); }); });
}

void TForm1::showEvent(QShowEvent* event) {
    // The frame around the window is known only once the window exists on the screen's
    // side, just before it is first shown: the place is fitted then, once.
    if (!placed_) {
        placed_ = true;
        placeOnScreen();
    }
    QWidget::showEvent(event);
}

void TForm1::placeOnScreen() {
    // A window partly off the screen hides its scroll bar or buttons: on a screen too small
    // for the designed place it moves just enough to fit.
    const QScreen* screen = QGuiApplication::screenAt(kDesignedPlace);
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableGeometry();
    const QSize size = frameGeometry().size();
    const common::ScreenPoint place =
        common::placeInWorkArea({kDesignedPlace.x(), kDesignedPlace.y()}, size.width(),
                                size.height(), {area.x(), area.y(), area.width(), area.height()});
    move(place.x, place.y);
}

void TForm1::useListingFont() {
    // Rows and the column header line only line up in a fixed-pitch font, so a machine
    // without the designed face gets the system's fixed-pitch one instead.
    for (QWidget* widget : {static_cast<QWidget*>(this), static_cast<QWidget*>(Edit1)}) {
        QFont font = widget->font();
        if (!QFontDatabase::hasFamily(font.family())) {
            font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        }
        font.setPixelSize(kFontPixels);
        widget->setFont(font);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == Edit1 || watched == mmLinhas->viewport()) && takeFileDrag(event)) {
        return true;
    }
    // A click is a left-button release over the box, also one that only places the caret;
    // reaching the box with the keyboard is none.
    if (watched == Edit1 && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton &&
            Edit1->rect().contains(mouse->position().toPoint())) {
            flow_.run([this] { Edit1Click(); });
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!takeFileDrag(event)) {
        event->ignore();
    }
}

void TForm1::dragMoveEvent(QDragMoveEvent* event) {
    if (!takeFileDrag(event)) {
        event->ignore();
    }
}

void TForm1::dropEvent(QDropEvent* event) {
    if (!takeFileDrag(event)) {
        event->ignore();
    }
}

bool TForm1::takeFileDrag(QEvent* event) {
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove &&
        event->type() != QEvent::Drop) {
        return false;
    }
    auto* drag = static_cast<QDropEvent*>(event);
    const QStringList files = localFiles(drag->mimeData());
    // The file is only read: a move would have the source delete it.
    const Qt::DropActions actions = drag->possibleActions();
    if (files.isEmpty() || !(actions & (Qt::CopyAction | Qt::LinkAction))) {
        return false;
    }
    drag->setDropAction((actions & Qt::CopyAction) ? Qt::CopyAction : Qt::LinkAction);
    drag->accept();
    if (event->type() == QEvent::Drop) {
        // The source waits for the drop to end: the listing, which may take seconds, and any
        // message box run once it has.
        QMetaObject::invokeMethod(
            this, [this, files] { Form1DropFiles(files); }, Qt::QueuedConnection);
    }
    return true;
}

void TForm1::Edit1Click() {
    flow_.chooseAndList();
}

void TForm1::Form1DropFiles(const QStringList& fileNames) {
    flow_.listFirst(fileNames.value(0).toStdU16String(),
                    static_cast<std::size_t>(fileNames.size()));
}

void TForm1::listAtStart(const QStringList& fileNames) {
    if (fileNames.isEmpty()) {
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, fileNames] { Form1DropFiles(fileNames); }, Qt::QueuedConnection);
}

void TForm1::Button2Click() {
    flow_.saveListing();
}

void TForm1::Button1Click() {
    flow_.openNamedFile();
}

std::optional<std::u16string> TForm1::chooseFile(common::Form1Dialog dialog) {
    FileDialog& shown = dialog == common::Form1Dialog::arFile ? arFile : sdFile;
    if (!platform_.execute(shown, *this)) {
        return std::nullopt;
    }
    return shown.fileName.toStdU16String();
}

void TForm1::showError(std::u16string_view text) {
    platform_.showError(QCoreApplication::applicationName(), qtText(text), *this);
}

void TForm1::showNote(std::u16string_view text) {
    platform_.showInformation(QCoreApplication::applicationName(), qtText(text), *this);
}

std::u16string TForm1::fileName() const {
    return Edit1->text().toStdU16String();
}

void TForm1::showFileName(std::u16string_view name) {
    Edit1->setText(qtText(name));
    QPalette palette = Edit1->palette();
    palette.setColor(QPalette::Text, Qt::black);
    Edit1->setPalette(palette);
}

std::filesystem::path TForm1::systemPath(std::u16string_view name) const {
    return QFile::encodeName(qtText(name)).toStdString();
}

void TForm1::clearListing() {
    mmLinhas->clear();
}

void TForm1::fillListing(const std::function<void(returnfile::Listing&)>& list) {
    listIntoMemo(*mmLinhas, list);
}

void TForm1::saveListing(std::u16string_view target) {
    // The listing goes to a file beside the target, which takes the target's place only
    // once every byte is written: a failed save leaves the old file whole. Where the folder
    // allows no new file, the target is written in place.
    const QString path = QFileInfo(qtText(target)).absoluteFilePath();
    QSaveFile file(path);
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly)) {
        throw returnfile::EFCreateError(toWindows1252(path),
                                        toWindows1252(createFailureReason(path, file)));
    }
    writeLines(mmLinhas->editor().text(), file);
    const ReplacedFile replaced(path);
    if (!file.commit()) {
        throw returnfile::EWriteError();
    }
}

void TForm1::whileBusy(const std::function<void()>& work) {
    const BusyCursor busy;
    work();
}

void TForm1::openFile(std::u16string_view name) {
    platform_.openFile(qtText(name));
}

} // namespace ui
