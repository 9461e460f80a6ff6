// A stand-in for the desktop: file dialogs answer from a queue of presets, and whatever the
// window shows or hands to the desktop is kept for the test to read back.
#pragma once

#include "platform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>
#include <optional>

struct ShownMessage {
    QString caption;
    QString text;
};

class FakePlatform final : public ui::Platform {
  public:
    // The next dialog shown confirms `fileName`.
    void willChoose(const QString& fileName) { answers_.emplace_back(fileName); }
    // The next dialog shown is cancelled.
    void willCancel() { answers_.emplace_back(std::nullopt); }
    // Run as a choice is confirmed, just before the window acts on it.
    std::function<void()> onChosen;

    bool execute(ui::FileDialog& dialog, QWidget&) override {
        dialogsShown.append(dialog);
        if (answers_.empty()) {
            // A dialog the test did not expect: cancelled, and seen in dialogsShown.
            return false;
        }
        const std::optional<QString> answer = answers_.front();
        answers_.pop_front();
        if (!answer) {
            return false;
        }
        dialog.fileName = *answer;
        if (onChosen) {
            onChosen();
        }
        return true;
    }
    void showError(const QString& caption, const QString& text, QWidget&) override {
        messages.append({caption, text});
    }
    // The texts of the errors shown, in order, without their captions.
    QStringList errorTexts() const {
        QStringList texts;
        for (const ShownMessage& m : messages) {
            texts << m.text;
        }
        return texts;
    }
    void showInformation(const QString& caption, const QString& text, QWidget&) override {
        notes.append({caption, text});
    }
    void openFile(const QString& fileName) override { filesOpened.append(fileName); }

    QList<ui::FileDialog> dialogsShown; // as each dialog was when it was shown
    QList<ShownMessage> messages;       // errors
    QList<ShownMessage> notes;
    QStringList filesOpened;

  private:
    std::deque<std::optional<QString>> answers_;
};
