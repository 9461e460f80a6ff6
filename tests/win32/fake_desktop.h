// A stand-in for the desktop: file dialogs answer from a queue of presets, and whatever Form1
// shows or hands to the shell is kept for the test to read back.
#pragma once

#include "desktop.h"

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

struct ShownMessage {
    std::wstring caption;
    std::wstring text;
    HWND owner;
};

class FakeDesktop final : public win32::Desktop {
  public:
    // The next dialog shown confirms `fileName`.
    void willChoose(const std::wstring& fileName) { answers_.emplace_back(fileName); }
    // The next dialog shown is cancelled.
    void willCancel() { answers_.emplace_back(std::nullopt); }
    // Run as a choice is confirmed, just before the window acts on it.
    std::function<void()> onChosen;

    bool execute(win32::FileDialog& dialog, HWND owner) override {
        dialogsShown.push_back(dialog);
        owners.push_back(owner);
        if (answers_.empty()) {
            // A dialog the test did not expect: cancelled, and seen in dialogsShown.
            return false;
        }
        const std::optional<std::wstring> answer = answers_.front();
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
    void showError(const std::wstring& caption, const std::wstring& text, HWND owner) override {
        messages.push_back({caption, text, owner});
    }
    void showInformation(const std::wstring& caption, const std::wstring& text,
                         HWND owner) override {
        notes.push_back({caption, text, owner});
    }
    void openFile(const std::wstring& fileName, HWND owner) override {
        filesOpened.push_back(fileName);
        owners.push_back(owner);
    }

    std::vector<win32::FileDialog> dialogsShown; // as each dialog was when it was shown
    std::vector<ShownMessage> messages;          // errors
    std::vector<ShownMessage> notes;
    std::vector<std::wstring> filesOpened;
    std::vector<HWND> owners; // of every dialog shown and every file handed to the shell

  private:
    std::deque<std::optional<std::wstring>> answers_;
};
