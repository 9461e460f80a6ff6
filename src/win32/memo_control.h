// The memo mmLinhas: a window class of this program's own that shows and edits the shared
// memo editor's text, drawing only the lines in view, so that a listing of a million rows goes
// in as fast as the core lists it. It answers the messages a program sends a multi-line edit
// control, so the rest of the window and its tests treat it as one.
#pragma once

#include "font_measure.h"

#include "memo/click_count.h"
#include "memo/memo_commands.h"
#include "memo/memo_editor.h"
#include "memo/memo_hit_test.h"
#include "memo/memo_viewport.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <windows.h>

namespace win32 {

// The memo's type in the form's design: tools that recognise edit controls by their class
// know it by this name.
inline constexpr wchar_t kMemoClassName[] = L"TMemo";
// Pixels kept free on each side of the text, as much as an edit control keeps in this font.
inline constexpr int kMargin = 4;

// Registers the memo's window class, once per process.
void registerMemoClass(HINSTANCE instance);

class MemoControl final : private memo::MemoClipboard {
  public:
    // The memo behind `hwnd`, or null when `hwnd` is no memo.
    static MemoControl* of(HWND hwnd);

    const memo::MemoText& text() const { return editor_.text(); }
    const memo::MemoEditor& editor() const { return editor_; }

    // Replaces the text as WM_SETTEXT does (the history and the modified flag cleared, the
    // view at the top), by `fill`; the memo shows what `fill` left also when it throws, and
    // the failure goes on.
    void replaceText(const std::function<void(memo::MemoEditor&)>& fill);

    MemoControl(const MemoControl&) = delete;
    MemoControl& operator=(const MemoControl&) = delete;

  private:
    friend void registerMemoClass(HINSTANCE instance);

    explicit MemoControl(HWND hwnd);
    static LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM w, LPARAM l);
    LRESULT onMessage(UINT message, WPARAM w, LPARAM l);

    // The edit control's messages (memo_control.cpp).
    LRESULT onGetText(WPARAM size, wchar_t* buffer) const;
    LRESULT onGetSel(DWORD* start, DWORD* end) const;
    void onSetSel(WPARAM start, LPARAM end);
    LRESULT onLineIndex(WPARAM line) const;
    LRESULT onLineLength(WPARAM offset) const;
    LRESULT onLineFromChar(WPARAM offset) const;
    LRESULT onGetLine(WPARAM line, wchar_t* buffer) const;
    LRESULT onPosFromChar(WPARAM offset) const;
    LRESULT onCharFromPos(LPARAM at) const;
    void onReplaceSel(bool undoable, const wchar_t* text);
    void onSetFont(HFONT font, bool redraw);
    LRESULT onScroll(WPARAM request);
    void onLineScroll(LPARAM lines);
    void onSetReadOnly(bool readOnly);
    bool readOnly() const;
    void onSetMargins(WPARAM sides, LPARAM widths);
    // The margin EC_USEFONTINFO gives a side whose margin is `current`.
    int fontMargin(int current) const;
    int averageCharWidth() const;
    // The formatting rectangle: where the text is drawn and the width its lines wrap at.
    // resetFormatRect takes it from the client area less the margins, as a resize does.
    void resetFormatRect();
    void setFormatRect(const RECT& rect, bool redraw);
    LRESULT onGetObject(WPARAM w, LPARAM l);
    std::uint64_t offsetOf(memo::TextPosition position) const;
    memo::TextPosition positionAt(WPARAM offset) const;

    // Input (memo_input.cpp): keys, menu entries and messages translated into commands.
    memo::CommandContext contextOf(bool byKey) const;
    // A command from a key (`byKey`), the menu or a message, the view brought up to date as
    // it says.
    void run(memo::Command command, bool extend, bool byKey);
    void show(memo::Shown shown);
    void onKeyDown(WPARAM key);
    void onChar(wchar_t c);
    void onButtonDown(POINT at, bool shift, bool doubleClick);
    void onMouseMove(POINT at);
    void endSelecting();
    void onAutoScroll();
    void onWheel(int delta);
    void onContextMenu(POINT at);
    // The clipboard the commands use.
    void putSelection(const memo::MemoEditor& editor) override;
    bool takeText(const std::function<void(std::u16string_view)>& paste) override;
    void positionComposition() const;

    // The view (memo_view.cpp).
    void onPaint();
    void drawVisualLine(HDC dc, std::uint64_t index, int y) const;
    void onSize();
    void onVScroll(int request);
    // The rows the formatting rectangle shows whole.
    memo::MemoViewport::Page page() const;
    std::uint64_t pageLines() const;
    // The formatting rectangle's place for hit-testing and the caret.
    memo::ViewFrame frame() const;
    void applyTabStops();
    void scrollTo(std::uint64_t top);
    void scrollCaretIntoView();
    void updateScrollBar() const;
    void createCaret();
    void placeCaret() const;
    // After every change of the text or the selection: the view, the caret and, when the
    // text changed, the accessibility clients told and, for an edit (`edited`), the parent:
    // a multi-line edit control tells it nothing of a text set by a program.
    void changed(bool scrollToCaret = true, bool edited = true);

    HWND hwnd_;
    FontMeasure measure_;
    // The text box this memo stands in for.
    static constexpr const memo::Behaviour& kBehaviour = memo::kEditControl;

    memo::MemoEditor editor_{measure_, kBehaviour};
    HFONT font_ = nullptr;
    std::vector<int> tabStops_; // in dialog units, as EM_SETTABSTOPS gave them
    memo::MemoViewport viewport_{editor_, kBehaviour.view}; // the visual lines in view
    memo::MemoCommands commands_{editor_, viewport_, *this, kBehaviour.commands};
    std::uint64_t shownRevision_ = 0;
    bool modified_ = false;
    bool focused_ = false;
    bool selecting_ = false; // the left button is held since a press in the memo
    // Asked for its dialog code with a message: the memo is in a dialog-style loop, which
    // moves the focus on Tab, so a Tab character is no text.
    bool dialogMode_ = false;
    RECT formatRect_{kMargin, 0, kMargin, 0};
    int leftMargin_ = kMargin;
    int rightMargin_ = kMargin;
    int wheelRest_ = 0;
    memo::ClickCounter clicks_;
    UINT_PTR scrollTimer_ = 0;
    std::uint64_t limit_ = 30000; // answered, never applied: no limit may cut a listing
    // What the scroll bar was last given: setting it redraws it, which under wine costs
    // several milliseconds, so it is set only when it changes.
    mutable SCROLLINFO shownBar_{};
};

} // namespace win32
