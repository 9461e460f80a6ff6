// The main window Form1: choosing a return file, its listing, saving it, opening the file.
#pragma once

#include "file_dialog.h"

#include "common/form1_flow.h"
#include "common/form1_view.h"

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QPushButton;

namespace ui {

class MemoEdit;
class Platform;

// Everything the window does happens in its three handlers, which run the shared flow
// (common/form1_flow.h) over this window as its view; the controls come from the window's
// description (Unit1.ui) and the dialogs' settings from file_dialog.h. The window holds no
// other state: the chosen name lives in Edit1, the listing in mmLinhas.
class TForm1 : public QWidget, private common::Form1View {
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

    bool takeFileDrag(QEvent* event);

    void useListingFont();
    void placeOnScreen();

    // The view the flow works through.
    std::optional<std::u16string> chooseFile(common::Form1Dialog dialog) override;
    void showError(std::u16string_view text) override;
    void showNote(std::u16string_view text) override;
    std::u16string fileName() const override;
    void showFileName(std::u16string_view name) override;
    std::filesystem::path systemPath(std::u16string_view name) const override;
    void clearListing() override;
    void fillListing(const std::function<void(returnfile::Listing&)>& list) override;
    void saveListing(std::u16string_view target) override;
    void whileBusy(const std::function<void()>& work) override;
    void openFile(std::u16string_view name) override;

    // The controls, made from the description; the window owns them.
    QLineEdit* Edit1 = nullptr;
    MemoEdit* mmLinhas = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button1 = nullptr;

    Platform& platform_;
    FileDialog arFile = arFileDialog();
    FileDialog sdFile = sdFileDialog();
    bool placed_ = false;
    common::Form1Flow flow_;
};

} // namespace ui
