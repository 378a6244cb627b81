// The control classes on the user layer alone, for each test: a parent window to hold the controls, and
// the recorder writing down what the parent is sent by its controls (notifications, colour requests, the
// owner-draw records read while they are valid).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kernel/far_stack.h"
#include "support/layers.h"
#include "support/system_test.h"
#include "windows.h"

namespace controlstest {

using win16::testing::Recorded;

// What the parent answers: settable per test.
inline LRESULT vkeyAnswer = -1;
inline LRESULT charAnswer = -1;
inline UINT measuredHeight = 20;
inline HBRUSH colourAnswer = 0;      // WM_CTLCOLOR: 0 leaves it to DefWindowProc
inline bool destroyOnNotify = false; // the parent destroys a control the moment it hears from it

inline LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (destroyOnNotify && (message == WM_COMMAND || message == WM_VSCROLL || message == WM_HSCROLL)) {
        HWND from = message == WM_COMMAND ? LOWORD(lParam) : HIWORD(lParam);
        if (from && IsWindow(from)) DestroyWindow(from);
        return 0;
    }
    switch (message) {
    case WM_CTLCOLOR:
        if (colourAnswer) return colourAnswer;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_VKEYTOITEM: return vkeyAnswer;
    case WM_CHARTOITEM: return charAnswer;
    case WM_MEASUREITEM: {
        FarPtr<MEASUREITEMSTRUCT> mi(static_cast<SEGPTR>(lParam));
        MEASUREITEMSTRUCT m = mi.read();
        m.itemHeight = measuredHeight;
        mi.write(m);
        return TRUE;
    }
    case WM_COMPAREITEM: {
        // Owner-drawn values sort by their number.
        COMPAREITEMSTRUCT c = FarPtr<COMPAREITEMSTRUCT>(static_cast<SEGPTR>(lParam)).read();
        return c.itemData1 < c.itemData2 ? -1 : c.itemData1 > c.itemData2 ? 1 : 0;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class ControlTest : public win16::testing::SystemTest<win16::testing::ControlLayers> {
  protected:
    HWND parent = 0;

    void SetUp() override {
        registerClass("ControlParent", ParentProc);
        // A frameless popup at the screen's origin, so client and screen coordinates agree.
        parent = CreateWindow("ControlParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300, 0, 0, 0, 0);
        vkeyAnswer = charAnswer = -1;
        measuredHeight = 20;
        colourAnswer = 0;
        destroyOnNotify = false;
        pump();
        record(win16::testing::MessageRecorder::Hooks::Sent, parent);
    }

    HWND make(const char* cls, const char* text, DWORD style, INT x, INT y, INT w, INT h, WORD id = 10) {
        HWND hwnd = CreateWindow(cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, parent, id, 0, 0);
        pump();
        return hwnd;
    }

  public:
    // For tables of steps that take the fixture.
    void clickAt(INT x, INT y) { click(x, y); }
    void keyDown(BYTE vk) { key(vk); }
    void typeText(const std::string& text) { type(text); }
};

// A far copy of a text that lives as long as the object: what a program passes in lParam.
class FarString {
  public:
    explicit FarString(const std::string& text, DWORD size = 0) {
        size_ = size ? size : static_cast<DWORD>(text.size() + 1);
        block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size_);
        ptr_ = GlobalLock(block_);
        std::memcpy(win16::FarResolve(ptr_.value(), size_, win16::Access::Write), text.c_str(),
                    std::min<std::size_t>(text.size() + 1, size_));
    }
    ~FarString() {
        GlobalUnlock(block_);
        GlobalFree(block_);
    }
    FarString(const FarString&) = delete;
    FarString& operator=(const FarString&) = delete;
    LPARAM lp() const { return static_cast<LPARAM>(ptr_.value()); }
    SEGPTR ptr() const { return ptr_.value(); }
    // The text now in the block (a control may have written it).
    std::string text() const {
        std::string out(size_, '\0');
        std::memcpy(out.data(), win16::FarResolve(ptr_.value(), size_, win16::Access::Read), size_);
        return out.substr(0, out.find('\0'));
    }

  private:
    HGLOBAL block_ = 0;
    FarPtr<char> ptr_;
    DWORD size_ = 0;
};

} // namespace controlstest
