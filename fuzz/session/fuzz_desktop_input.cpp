// Arbitrary raw input for a desktop of windows with every kind of frame: pointer moves anywhere (far
// off the screen too), presses and releases of every button, keys with Alt, Shift and Ctrl, and time
// passing. Moving, sizing, the caption buttons, the scroll bars, icons and the system keys see it all;
// the windows' geometry must stay sane and nothing may crash or hang.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "session/system.h"
#include "win16/constants.h"
#include "win16/user.h"

namespace {

constexpr UINT kRecreate = WM_USER + 1;
constexpr const char* kClass = "FuzzFrame";

struct Frame {
    DWORD style, exStyle;
    INT x, y, cx, cy;
};
constexpr Frame kFrames[] = {
    {WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_HSCROLL, 0, 20, 20, 260, 200},
    {WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 300, 40, 200, 120},
    {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0, 340, 220, 240, 100},
    {WS_POPUP | WS_BORDER, 0, 100, 300, 120, 80},
};
HWND frames[std::size(kFrames)];

LRESULT CALLBACK FrameProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DESTROY) {
        for (HWND& h : frames)
            if (h == hwnd) h = 0;
        return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

void MakeMissingFrames() {
    for (std::size_t i = 0; i < std::size(kFrames); ++i) {
        if (frames[i] && IsWindow(frames[i])) continue;
        const Frame& f = kFrames[i];
        frames[i] = CreateWindowEx(f.exStyle, kClass, "Frame", f.style, f.x, f.y, f.cx, f.cy, 0, 0, 0, 0);
        ShowWindow(frames[i], SW_SHOWNORMAL);
    }
}

// The task that owns the windows: a plain message loop, which the tracking loops nest in.
int FrameTask() {
    WNDCLASS wc{};
    wc.lpfnWndProc = FrameProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
    wc.lpszClassName = kClass;
    RegisterClass(&wc);
    MakeMissingFrames();
    MSG msg;
    while (GetMessage(&msg, 0, 0, 0)) {
        if (msg.hwnd == 0 && msg.message == kRecreate) {
            MakeMissingFrames();
            continue;
        }
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    return 0;
}

struct Desktop {
    win16::session::System system;
    HTASK task = 0;
    Desktop() {
        task = system.kernel().scheduler().createTask(win16::kernel::TaskSpec{"FUZZ"}, FrameTask);
        system.settle();
    }
};

Desktop& TheDesktop() {
    static Desktop* desktop = new Desktop; // one system for the whole run
    return *desktop;
}

int16_t Read16(const uint8_t*& p, const uint8_t* end) {
    if (end - p < 2) {
        p = end;
        return 0;
    }
    int16_t v = static_cast<int16_t>(p[0] | (p[1] << 8));
    p += 2;
    return v;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Desktop& d = TheDesktop();
    win16::user::User& u = d.system.user();
    const uint8_t* p = data;
    const uint8_t* end = data + std::min<size_t>(size, 512);
    while (p < end) {
        uint8_t op = *p++;
        switch (op % 6) {
        case 0: {
            int16_t x = Read16(p, end), y = Read16(p, end);
            u.postMouseMove(x, y);
            break;
        }
        case 1:
        case 2: {
            uint8_t b = p < end ? *p++ : 0;
            u.postButton(static_cast<win16::user::MouseButton>(b % 3), op % 6 == 1);
            break;
        }
        case 3: {
            // Keys the frames care about most, with and without Alt.
            static constexpr BYTE kKeys[] = {VK_MENU,   VK_SHIFT,  VK_CONTROL, VK_F4,    VK_TAB,
                                             VK_ESCAPE, VK_RETURN, VK_LEFT,    VK_RIGHT, VK_UP,
                                             VK_DOWN,   VK_SPACE,  VK_F10,     'A'};
            uint8_t k = p < end ? *p++ : 0;
            u.postKey(kKeys[(k & 0x7F) % std::size(kKeys)], 0, (k & 0x80) == 0);
            break;
        }
        case 4: d.system.pass(p < end ? *p++ : 1); break;
        case 5: PostAppMessage(d.task, kRecreate, 0, 0); break;
        }
        d.system.settle();
    }
    // Let go of everything, so that the next input starts with no tracking loop running.
    for (auto b :
         {win16::user::MouseButton::Left, win16::user::MouseButton::Right, win16::user::MouseButton::Middle})
        u.postButton(b, false);
    for (BYTE k : {VK_MENU, VK_SHIFT, VK_CONTROL})
        u.postKey(k, 0, false);
    u.postKey(VK_ESCAPE, 0, true);
    u.postKey(VK_ESCAPE, 0, false);
    d.system.settle();
    PostAppMessage(d.task, kRecreate, 0, 0);
    d.system.settle();
    for (HWND h : frames) {
        if (!h || !IsWindow(h)) continue;
        RECT r;
        GetWindowRect(h, &r);
        if (r.right < r.left || r.bottom < r.top) std::abort();
    }
    return 0;
}
