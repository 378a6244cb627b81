#include "user/nonclient/switch_box.h"

#include <algorithm>

#include "user/input/tracking_loop.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

namespace win16::user {

namespace {

constexpr const char* kSwitchBoxClass = "#32771";
constexpr INT kMargin = 12;

HWND TargetOf(HWND box) {
    return static_cast<HWND>(GetWindowWord(box, 0));
}

void PaintBox(HWND box) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(box, &ps);
    RECT client;
    GetClientRect(box, &client);
    HWND target = TargetOf(box);
    if (IsWindow(target)) {
        HICON icon = static_cast<HICON>(GetClassWord(target, GCW_HICON));
        if (!icon) icon = LoadIcon(0, IDI_APPLICATION);
        const INT iconSize = static_cast<INT>(GetSystemMetrics(SM_CYICON));
        DrawIcon(dc, kMargin, static_cast<INT>((client.bottom - iconSize) / 2), icon);
        char title[128] = {};
        GetWindowText(box, title, sizeof title);
        HGDIOBJ oldFont = SelectObject(dc, GetStockObject(SYSTEM_FONT));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        RECT text{static_cast<INT>(kMargin * 2 + GetSystemMetrics(SM_CXICON)), 0,
                  static_cast<INT>(client.right - kMargin), client.bottom};
        DrawText(dc, title, -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        SelectObject(dc, oldFont);
    }
    EndPaint(box, &ps);
}

LRESULT SwitchBoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: PaintBox(hwnd); return 0;
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The box on the screen for as long as it lives.
class SwitchBox {
  public:
    SwitchBox() {
        const INT sw = static_cast<INT>(GetSystemMetrics(SM_CXSCREEN)),
                  sh = static_cast<INT>(GetSystemMetrics(SM_CYSCREEN));
        const INT w = std::min<INT>(static_cast<INT>(sw - 2 * kMargin), 360),
                  h = static_cast<INT>(GetSystemMetrics(SM_CYICON) + 2 * kMargin);
        box_ =
            CreateWindowEx(WS_EX_TOPMOST, kSwitchBoxClass, "", WS_POPUP | WS_DLGFRAME,
                           static_cast<INT>((sw - w) / 2), static_cast<INT>((sh - h) / 2), w, h, 0, 0, 0, 0);
    }
    ~SwitchBox() {
        if (IsWindow(box_)) DestroyWindow(box_);
    }
    SwitchBox(const SwitchBox&) = delete;
    SwitchBox& operator=(const SwitchBox&) = delete;

    void show(HWND target) {
        if (!IsWindow(box_)) return;
        SetWindowWord(box_, 0, target);
        char title[128] = {};
        GetWindowText(target, title, sizeof title);
        SetWindowText(box_, title);
        InvalidateRect(box_, nullptr, FALSE);
        SetWindowPos(box_, HWND_TOPMOST, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        UpdateWindow(box_);
    }

  private:
    HWND box_ = 0;
};

bool IsAlt(const MSG& msg) {
    return msg.wParam == VK_MENU;
}

} // namespace

void RegisterSwitchBoxClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS;
    wc.lpfnWndProc = SwitchBoxProc;
    wc.cbWndExtra = 2; // the window the box shows
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_WINDOW + 1); // follows a change of the system colours
    wc.lpszClassName = kSwitchBoxClass;
    RegisterClass(&wc);
}

SwitchWalk::SwitchWalk(std::vector<HWND> order, HWND active, bool backwards) : order_(std::move(order)) {
    if (order_.empty()) return;
    auto it = std::find(order_.begin(), order_.end(), active);
    at_ = it == order_.end() ? 0 : static_cast<std::size_t>(it - order_.begin());
    if (it == order_.end() && !backwards) return;
    step(backwards);
}

void SwitchWalk::step(bool backwards) {
    if (order_.empty()) return;
    at_ = backwards ? (at_ + order_.size() - 1) % order_.size() : (at_ + 1) % order_.size();
}

std::optional<HWND> ChooseWithSwitchBox(HWND from, SwitchWalk walk) {
    SwitchBox box;
    box.show(walk.current());
    bool chosen = false;
    RunTrackingLoop(from, MSGF_NEXTWINDOW, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            if (msg.wParam == VK_TAB) {
                walk.step(GetKeyState(VK_SHIFT) < 0);
                box.show(walk.current());
            } else if (msg.wParam == VK_ESCAPE) {
                return TrackStep::Done;
            }
            return TrackStep::Handled;
        case WM_KEYUP:
        case WM_SYSKEYUP:
            if (!IsAlt(msg)) return TrackStep::Handled;
            chosen = true;
            return TrackStep::Done;
        case WM_CHAR:
        case WM_SYSCHAR: return TrackStep::Handled;
        default: return TrackStep::Pass;
        }
    });
    if (!chosen) return std::nullopt;
    return walk.current();
}

} // namespace win16::user
