// Whatever a program hands the window manager: raw input in any order, and messages whose lParam
// points anywhere into (or past the end of) a segment of arbitrary bytes, sent to windows whose own
// procedure passes everything to DefWindowProc. A far access outside a segment is the defined outcome
// (GeneralProtectionFault); anything else must leave memory sound.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace {

class Bytes {
  public:
    Bytes(const uint8_t* data, size_t size) : p_(data), end_(data + size) {}
    bool empty() const { return p_ == end_; }
    uint8_t byte() { return p_ < end_ ? *p_++ : 0; }
    uint16_t word() { return static_cast<uint16_t>(byte() | (byte() << 8)); }

  private:
    const uint8_t* p_;
    const uint8_t* end_;
};

LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const UINT kMessages[] = {WM_NCCREATE,      WM_NCCALCSIZE,      WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED,
                          WM_SETTEXT,       WM_GETTEXT,         WM_GETMINMAXINFO,     WM_SYSCOMMAND,
                          WM_SETCURSOR,     WM_MOUSEACTIVATE,   WM_NCHITTEST,         WM_ACTIVATE,
                          WM_CLOSE,         WM_PAINT,           WM_NCPAINT,           WM_ERASEBKGND,
                          WM_SHOWWINDOW,    WM_NCACTIVATE,      WM_SYSKEYDOWN,        WM_CTLCOLOR,
                          WM_NCLBUTTONDOWN, WM_NCLBUTTONDBLCLK, WM_GETTEXTLENGTH,     WM_CREATE};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // Fonts take long to load: one screen serves every input.
    static win16::gdi::Gdi gdi(320, 240);
    win16::kernel::Kernel kernel;
    win16::user::User user(kernel);
    WNDCLASS wc{};
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = Proc;
    wc.lpszClassName = "Fuzz";
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClass(&wc);
    HWND windows[3];
    windows[0] = CreateWindow("Fuzz", "a", WS_OVERLAPPEDWINDOW | WS_VSCROLL | WS_VISIBLE, 10, 10, 200, 150, 0,
                              0, 0, 0);
    windows[1] =
        CreateWindow("Fuzz", "b", WS_CHILD | WS_VISIBLE | WS_BORDER, 5, 5, 50, 50, windows[0], 1, 0, 0);
    windows[2] =
        CreateWindow("Fuzz", "c", WS_POPUP | WS_VISIBLE | WS_DLGFRAME, 100, 100, 80, 60, windows[0], 0, 0, 0);

    Bytes in(data, size);
    // A segment of the input's own bytes for lParam to point into.
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, 256);
    FarPtr<BYTE> seg = GlobalLock(block);
    for (int i = 0; i < 256; ++i)
        seg[i] = in.byte();

    for (int steps = 0; steps < 64 && !in.empty(); ++steps) {
        try {
            switch (in.byte() % 6) {
            case 0:
                user.postMouseMove(static_cast<INT>(in.word() % 400), static_cast<INT>(in.word() % 300));
                break;
            case 1:
                user.postButton(static_cast<win16::user::MouseButton>(in.byte() % 3), in.byte() & 1);
                break;
            case 2: user.postKey(in.byte(), in.byte(), in.byte() & 1, false); break;
            case 3: {
                HWND h = windows[in.byte() % 3];
                UINT m = kMessages[in.byte() % std::size(kMessages)];
                WPARAM w = in.word();
                LPARAM l = (in.byte() & 1) ? static_cast<LPARAM>(MAKELONG(in.byte(), seg.selector()))
                                           : static_cast<LPARAM>(MAKELONG(in.word(), in.word()));
                SendMessage(h, m, w, l);
                break;
            }
            case 4: {
                HWND h = windows[in.byte() % 3];
                SetWindowPos(h, static_cast<HWND>(in.byte() % 3), static_cast<INT>(in.byte()),
                             static_cast<INT>(in.byte()), static_cast<INT>(in.byte()),
                             static_cast<INT>(in.byte()), in.word());
                ShowWindow(h, in.byte() % 12);
                break;
            }
            case 5: {
                MSG msg;
                for (int n = 0; n < 16 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++n) {
                    TranslateMessage(&msg);
                    DispatchMessage(&msg);
                }
                break;
            }
            }
        } catch (const win16::GeneralProtectionFault&) {
            // What a program's bad pointer earns it.
        }
    }
    GlobalUnlock(block);
    GlobalFree(block);
    return 0;
}
