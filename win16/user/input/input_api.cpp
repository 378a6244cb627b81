// Key state, the cursor and the pointer position.
#include <cstring>

#include "gdi/gdi_layer.h"
#include "user/windows/user_layer.h"
#include "win16/constants.h"
#include "win16/user.h"

using namespace win16;
using namespace win16::user;

namespace {

// Cursors are numbered by their standard ids; the display draws their shapes.
constexpr WORD kCursorBase = 0x7F00;
constexpr UINT kCursorIds[] = {IDC_ARROW, IDC_IBEAM,    IDC_WAIT,     IDC_CROSS,  IDC_UPARROW, IDC_SIZE,
                               IDC_ICON,  IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS,  IDC_HAND};

} // namespace

INT GetKeyState(INT vk) {
    User* u = User::tryCurrent();
    if (!u || vk < 0 || vk > 255) return 0;
    BYTE s = u->input().keyState(static_cast<BYTE>(vk));
    return static_cast<INT>(((s & 0x80) ? 0x8000 : 0) | (s & 0x01));
}

INT GetAsyncKeyState(INT vk) {
    User* u = User::tryCurrent();
    if (!u || vk < 0 || vk > 255) return 0;
    bool down = u->input().asyncDown(static_cast<BYTE>(vk));
    bool pressed = u->input().asyncPressedSinceLast(static_cast<BYTE>(vk));
    return static_cast<INT>((down ? 0x8000 : 0) | (pressed ? 1 : 0));
}

void GetKeyboardState(BYTE* state) {
    User* u = User::tryCurrent();
    if (!u || !state) return;
    std::memcpy(state, u->input().keys().data(), 256);
}

void SetKeyboardState(const BYTE* state) {
    User* u = User::tryCurrent();
    if (!u || !state) return;
    std::memcpy(u->input().keys().data(), state, 256);
}

void GetCursorPos(POINT* pt) {
    User* u = User::tryCurrent();
    if (!pt) return;
    *pt = u ? u->input().cursor() : POINT{};
}

void SetCursorPos(INT x, INT y) {
    if (User* u = User::tryCurrent()) u->postMouseMove(x, y);
}

HCURSOR SetCursor(HCURSOR cursor) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    HCURSOR old = u->cursor;
    u->cursor = cursor;
    return old;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
    if (instance != 0 || !IS_INTRESOURCE(name)) return 0; // program cursors come with the resources
    UINT id = static_cast<UINT>(reinterpret_cast<uintptr_t>(name));
    for (std::size_t i = 0; i < std::size(kCursorIds); ++i)
        if (kCursorIds[i] == id) return static_cast<HCURSOR>(kCursorBase + i);
    return 0;
}

HCURSOR LoadCursor(HINSTANCE instance, int id) {
    return LoadCursor(instance, MAKEINTRESOURCE(id));
}

INT ShowCursor(BOOL show) {
    User* u = User::tryCurrent();
    if (!u) return 0;
    u->cursorShowCount = static_cast<INT>(u->cursorShowCount + (show ? 1 : -1));
    return u->cursorShowCount;
}

UINT GetDoubleClickTime() {
    User* u = User::tryCurrent();
    return u ? u->doubleClickTime : 0;
}

void SetDoubleClickTime(UINT ms) {
    if (User* u = User::tryCurrent()) u->doubleClickTime = ms ? ms : 500;
}

BOOL SwapMouseButton(BOOL swap) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    if (!g) return FALSE;
    const BOOL was = g->metricSettings().swapButtons ? TRUE : FALSE;
    g->metricSettings().swapButtons = swap != 0;
    return was;
}

void MessageBeep(UINT) {}
