// The main window Form1: choosing a return file, its listing, saving it, opening the file.
#pragma once

#include "file_dialog.h"

#include "returnfile/regional_settings.h"

#include <QStringList>
#include <QWidget>

#include <string>

class QLineEdit;
class QPushButton;

namespace ui {

class MemoEdit;
class Platform;

// Everything the window does happens in its three handlers; the controls come from the
// window's description (Unit1.ui) and the dialogs' settings from file_dialog.h. The window
// holds no other state: the chosen name lives in Edit1, the listing in mmLinhas.
class TForm1 : public QWidget {
  public:
    // `platform` must outlive the window.
    explicit TForm1(Platform& platform, QWidget* parent = nullptr);

    // Lists the files named on the command line as a drop of them is listed, once the event
    // loop runs, so that the window shows first. None leaves the window as it starts.
    void listAtStart(const QStringList& fileNames);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void Edit1Click();
    void Form1DropFiles(const QStringList& fileNames);
    void Button2Click();
    void Button1Click();

    void listFile(const QString& fileName);
    bool takeFileDrag(QEvent* event);

    void useListingFont();
    void placeOnScreen();
    void showFailure(const std::string& message);
    template <class Handler> void runHandler(Handler handler);

    // The controls, made from the description; the window owns them.
    QLineEdit* Edit1 = nullptr;
    MemoEdit* mmLinhas = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

    Platform& platform_;
    returnfile::RegionalSettings settings_;
    FileDialog arFile = arFileDialog();
    FileDialog sdFile = sdFileDialog();
    bool placed_ = false;
};

} // namespace ui
