// The fixture of the window tests: the real Form1 shown in the test's own thread, its desktop
// a stand-in, and gone again after each test with every message it left handled.
#pragma once

#include "Unit1.h"
#include "fake_desktop.h"
#include "window_driver.h"

#include <gtest/gtest.h>

#include <memory>

class ShownForm : public testing::Test {
  protected:
    void SetUp() override {
        form = std::make_unique<win32::TForm1>(desktop);
        hwnd = form->handle();
        ::ShowWindow(hwnd, SW_SHOWNORMAL);
        ::SetForegroundWindow(hwnd);
        window_driver::pump(hwnd);
    }
    void TearDown() override {
        form.reset();
        window_driver::pump(nullptr);
    }

    FakeDesktop desktop;
    std::unique_ptr<win32::TForm1> form;
    HWND hwnd = nullptr;
};
