// What a program may hand the standard controls: their messages with any wParam and an lParam that
// points anywhere into (or past the end of) a segment of arbitrary bytes (texts without their NUL,
// buffers too small, records cut short), mixed with raw input and the messages it becomes. A far access
// outside a segment is the defined outcome (GeneralProtectionFault); anything else must leave memory
// sound and every control answering.
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "user/controls/control_layer.h"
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

LRESULT CALLBACK Parent(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

struct Control {
    const char* cls;
    DWORD style;
};
const Control kControls[] = {
    {"ListBox", LBS_NOTIFY | LBS_SORT | WS_VSCROLL},
    {"ListBox", LBS_OWNERDRAWVARIABLE | LBS_MULTIPLESEL},
    {"ListBox", LBS_OWNERDRAWFIXED | LBS_SORT | LBS_WANTKEYBOARDINPUT},
    {"Edit", ES_AUTOHSCROLL},
    {"Edit", ES_MULTILINE | WS_VSCROLL | WS_HSCROLL},
    {"Edit", ES_PASSWORD | ES_UPPERCASE},
    {"ComboBox", CBS_DROPDOWN | CBS_SORT | WS_VSCROLL},
    {"ComboBox", CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED},
    {"ComboBox", CBS_SIMPLE},
    {"Button", BS_AUTORADIOBUTTON},
    {"Button", BS_OWNERDRAW},
    {"Static", SS_ICON},
    {"ScrollBar", SBS_VERT},
};

UINT PickMessage(Bytes& in) {
    static const UINT kWindowMessages[] = {
        WM_SETTEXT,   WM_GETTEXT,     WM_GETTEXTLENGTH, WM_CHAR,      WM_KEYDOWN,   WM_KEYUP,
        WM_CUT,       WM_COPY,        WM_PASTE,         WM_CLEAR,     WM_UNDO,      WM_SETFOCUS,
        WM_KILLFOCUS, WM_VSCROLL,     WM_HSCROLL,       WM_SETFONT,   WM_ENABLE,    WM_PAINT,
        WM_SIZE,      WM_LBUTTONDOWN, WM_MOUSEMOVE,     WM_LBUTTONUP, WM_SETREDRAW, WM_GETDLGCODE};
    BYTE pick = in.byte();
    if (pick < 128) return kWindowMessages[pick % std::size(kWindowMessages)];
    // The control messages all lie from WM_USER up.
    return static_cast<UINT>(WM_USER + pick % 40);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // Fonts take long to load: one screen serves every input.
    static win16::gdi::Gdi gdi(320, 240);
    win16::kernel::Kernel kernel;
    win16::user::User user(kernel);
    win16::user::controls::ControlLayer controls;
    WNDCLASS wc{};
    wc.lpfnWndProc = Parent;
    wc.lpszClassName = "FuzzParent";
    RegisterClass(&wc);
    HWND parent = CreateWindow("FuzzParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 320, 240, 0, 0, 0, 0);

    Bytes in(data, size);
    HWND windows[4];
    for (HWND& h : windows) {
        const Control& c = kControls[in.byte() % std::size(kControls)];
        h = CreateWindow(c.cls, "text", WS_CHILD | WS_VISIBLE | c.style, in.byte() % 200, in.byte() % 200,
                         20 + in.byte() % 150, 20 + in.byte() % 150, parent, static_cast<HMENU>(in.byte()), 0,
                         0);
    }
    // A segment of the input's own bytes for lParam to point into.
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, 256);
    FarPtr<BYTE> seg = GlobalLock(block);
    for (int i = 0; i < 256; ++i)
        seg[i] = in.byte();

    for (int steps = 0; steps < 64 && !in.empty(); ++steps) {
        try {
            switch (in.byte() % 5) {
            case 0:
                user.postMouseMove(static_cast<INT>(in.word() % 320), static_cast<INT>(in.word() % 240));
                break;
            case 1: user.postButton(win16::user::MouseButton::Left, in.byte() & 1); break;
            case 2: user.postKey(in.byte(), 0, in.byte() & 1, false); break;
            case 3: {
                HWND h = windows[in.byte() % std::size(windows)];
                UINT m = PickMessage(in);
                WPARAM w = in.word();
                BYTE how = in.byte() % 3;
                LPARAM l = how == 0   ? static_cast<LPARAM>(MAKELONG(in.byte(), seg.selector()))
                           : how == 1 ? static_cast<LPARAM>(MAKELONG(in.word(), in.word()))
                                      : static_cast<LPARAM>(in.byte());
                SendMessage(h, m, w, l);
                break;
            }
            case 4: {
                MSG msg;
                for (int n = 0; n < 32 && PeekMessage(&msg, 0, 0, 0, PM_REMOVE | PM_NOYIELD); ++n) {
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
    DestroyWindow(parent);
    GlobalUnlock(block);
    GlobalFree(block);
    kernel.scheduler().shutdown();
    return 0;
}
