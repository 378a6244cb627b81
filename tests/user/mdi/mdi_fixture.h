// A frame with an MDI client made on the host over a kernel, GDI, user and UI layer of the test's own,
// documents made with WM_MDICREATE, and the recording hooks of the user tests.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "../user_fixture.h"
#include "kernel/far_stack.h"
#include "user/controls/control_layer.h"
#include "user/ui/ui_layer.h"

namespace mditest {

inline HWND client = 0;
// What each document's WM_CREATE found behind lpCreateParams.
inline MDICREATESTRUCT lastCreateRecord{};
inline std::string lastCreateClass, lastCreateTitle;

// Run once when a modal loop over the frame next waits for input.
inline std::function<void()> whenIdle;

inline LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ENTERIDLE && whenIdle) {
        auto step = std::move(whenIdle);
        whenIdle = nullptr;
        step();
    }
    return DefFrameProc(hwnd, client, message, wParam, lParam);
}

inline std::string FarText(SEGPTR p) {
    char text[256] = "";
    if (p) win16::FarReadText(p, text, sizeof text - 1);
    return text;
}

inline LRESULT CALLBACK DocumentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        CREATESTRUCT cs = FarPtr<CREATESTRUCT>(static_cast<SEGPTR>(lParam)).read();
        lastCreateRecord = FarPtr<MDICREATESTRUCT>(cs.lpCreateParams).read();
        lastCreateClass = FarText(lastCreateRecord.szClass);
        lastCreateTitle = FarText(lastCreateRecord.szTitle);
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// WM_MDICREATE with the record and its texts on the far stack.
inline HWND NewDocument(const char* title, LONG style = 0, LPARAM data = 0, INT x = CW_USEDEFAULT,
                        INT y = CW_USEDEFAULT, INT cx = CW_USEDEFAULT, INT cy = CW_USEDEFAULT) {
    win16::kernel::FarStackFrame stack;
    MDICREATESTRUCT mcs{};
    mcs.szClass = stack.pushText("MdiDoc").value();
    mcs.szTitle = stack.pushText(title).value();
    mcs.x = x;
    mcs.y = y;
    mcs.cx = cx;
    mcs.cy = cy;
    mcs.style = style;
    mcs.lParam = data;
    auto record = stack.push(mcs);
    return static_cast<HWND>(
        LOWORD(SendMessage(client, WM_MDICREATE, 0, static_cast<LPARAM>(record.value()))));
}

inline HWND Active() {
    return static_cast<HWND>(LOWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)));
}
inline bool ActiveMaximized() {
    return HIWORD(SendMessage(client, WM_MDIGETACTIVE, 0, 0)) != 0;
}

inline std::string Text(HWND hwnd) {
    char t[128] = "";
    GetWindowText(hwnd, t, sizeof t);
    return t;
}
inline std::string ItemText(HMENU menu, UINT pos) {
    char t[128] = "";
    GetMenuString(menu, pos, t, sizeof t, MF_BYPOSITION);
    return t;
}
// A child's rectangle in the client's coordinates.
inline RECT PlaceOf(HWND child) {
    RECT r;
    GetWindowRect(child, &r);
    POINT tl{r.left, r.top}, br{r.right, r.bottom};
    ScreenToClient(client, &tl);
    ScreenToClient(client, &br);
    return RECT{tl.x, tl.y, br.x, br.y};
}

class MdiTest : public usertest::UserTest {
  protected:
    win16::user::controls::ControlLayer controls;
    std::unique_ptr<win16::user::UiLayer> ui = std::make_unique<win16::user::UiLayer>();
    HWND frame = 0;
    HMENU frameMenu = 0, windowMenu = 0;

    static constexpr UINT kFirstChild = 500;

    void SetUp() override {
        usertest::UserTest::SetUp();
        registerClass("MdiFrame", FrameProc);
        registerClass("MdiDoc", DocumentProc);
        client = 0;
    }
    void TearDown() override {
        if (IsWindow(frame)) DestroyWindow(frame);
        client = 0;
        usertest::UserTest::TearDown();
    }

    // A shown frame "Frame" with the menu bar File, Window and a client filling it.
    void makeFrame(DWORD clientStyle = 0) {
        frameMenu = CreateMenu();
        HMENU file = CreatePopupMenu();
        AppendMenu(file, MF_STRING, 1, "&New");
        windowMenu = CreatePopupMenu();
        AppendMenu(windowMenu, MF_STRING, 2, "&Tile");
        AppendMenu(frameMenu, MF_POPUP, file, "&File");
        AppendMenu(frameMenu, MF_POPUP, windowMenu, "&Window");
        frame = CreateWindow("MdiFrame", "Frame", WS_OVERLAPPEDWINDOW, 10, 10, 500, 380, 0, frameMenu, 0, 0);
        ShowWindow(frame, SW_SHOWNORMAL);
        win16::kernel::FarStackFrame stack;
        auto ccs = stack.push(CLIENTCREATESTRUCT{windowMenu, kFirstChild});
        RECT rc;
        GetClientRect(frame, &rc);
        client = CreateWindow("MDICLIENT", nullptr, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE | clientStyle, 0,
                              0, rc.right, rc.bottom, frame, 1, 0, ccs.value());
    }
};

} // namespace mditest
