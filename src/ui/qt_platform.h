// The real desktop behind the window: Qt's file dialog, message box and desktop services.
#pragma once

#include "platform.h"

namespace ui {

class QtPlatform final : public Platform {
  public:
    bool execute(FileDialog& dialog, QWidget& owner) override;
    void showError(const QString& caption, const QString& text, QWidget& owner) override;
    void showInformation(const QString& caption, const QString& text, QWidget& owner) override;
    void openFile(const QString& fileName) override;
};

} // namespace ui
