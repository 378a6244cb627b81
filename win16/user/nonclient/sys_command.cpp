#include "user/nonclient/sys_command.h"

#include <algorithm>

#include "kernel/kernel.h"
#include "user/input/input_routing.h"
#include "user/input/tracking_loop.h"
#include "user/messages/notice_hooks.h"
#include "user/nonclient/desktop_window.h"
#include "user/nonclient/frame_painter.h"
#include "user/nonclient/move_size.h"
#include "user/nonclient/nonclient.h"
#include "user/nonclient/switch_box.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/tasks.h"

namespace win16::user {
namespace {

LPARAM PointParam(POINT pt) {
    return MAKELPARAM(pt.x, pt.y);
}

POINT PointOf(LPARAM lParam) {
    return POINT{static_cast<INT>(static_cast<SHORT>(LOWORD(lParam))),
                 static_cast<INT>(static_cast<SHORT>(HIWORD(lParam)))};
}

bool MayClose(const Window& w) {
    return !(w.cls && (w.cls->style & CS_NOCLOSE));
}

// A caption button works like a push button: held down while the pointer stays on it, and its command
// goes when the button comes up over it.
bool TrackCaptionButton(User& u, HWND hwnd, INT hit) {
    Window* w = u.windows().find(hwnd);
    if (!w) return false;
    RECT box{0, 0, static_cast<INT>(w->windowRect.right - w->windowRect.left),
             static_cast<INT>(w->windowRect.bottom - w->windowRect.top)};
    FrameLayout f = LayoutFrame(*w, box);
    RECT button = hit == HTMINBUTTON ? f.minButton : f.maxButton;
    CaptionButton kind = ButtonAt(*w, hit);
    auto paint = [&](ButtonFace face) {
        if (HDC dc = GetWindowDC(hwnd)) {
            PaintCaptionButton(dc, button, kind, face);
            ReleaseDC(hwnd, dc);
        }
    };
    auto over = [&](POINT screen) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        return InRect(button, POINT{static_cast<INT>(screen.x - r.left), static_cast<INT>(screen.y - r.top)});
    };
    SetCapture(hwnd);
    bool pressed = true;
    paint(ButtonFace::Pressed);
    bool released = false;
    // No WH_MSGFILTER code names this loop (MSGF_MAINLOOP is the program's own), so the filters skip it.
    RunTrackingLoop(hwnd, std::nullopt, [&](const MSG& msg) {
        switch (msg.message) {
        case WM_MOUSEMOVE:
            if (bool now = over(msg.pt); now != pressed) {
                pressed = now;
                paint(pressed ? ButtonFace::Pressed : ButtonFace::Raised);
            }
            return TrackStep::Handled;
        case WM_LBUTTONUP: released = over(msg.pt); return TrackStep::Done;
        default:
            return msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST ? TrackStep::Handled
                                                                           : TrackStep::Pass;
        }
    });
    if (GetCapture() == hwnd) ReleaseCapture();
    if (IsWindow(hwnd)) paint(ButtonFace::Raised);
    return released;
}

HWND Top(User& u, HWND hwnd) {
    return TopLevelOf(u, hwnd);
}

constexpr UINT kDoubleClickTimer = 0x7F02;

// Presses and keys; the pointer moving a little between two clicks does not count.
bool IsInput(UINT message) {
    if (message == WM_MOUSEMOVE || message == WM_NCMOUSEMOVE) return false;
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
           (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK);
}

// Waits out the double-click time after a click on hwnd; true when the click turned out to be the first
// of a double click (whose message is left in the queue), false when the time passed or other input came.
bool DoubleClickFollows(HWND hwnd) {
    SetTimer(hwnd, kDoubleClickTimer, GetDoubleClickTime(), nullptr);
    bool follows = false;
    MSG msg;
    while (IsWindow(hwnd)) {
        if (PeekMessage(&msg, hwnd, WM_NCLBUTTONDBLCLK, WM_NCLBUTTONDBLCLK, PM_NOREMOVE)) {
            follows = true;
            break;
        }
        if (PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_NOREMOVE) && msg.wParam == kDoubleClickTimer) {
            PeekMessage(&msg, hwnd, WM_TIMER, WM_TIMER, PM_REMOVE);
            break;
        }
        if (!PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE)) {
            // Nor does the timer: the clock stands while the host waits here.
            if (HostHasNothingToWaitFor()) break;
            WaitMessage();
            continue;
        }
        if (IsInput(msg.message) || msg.message == WM_QUIT) break;
        PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
    KillTimer(hwnd, kDoubleClickTimer);
    return follows;
}

void TrackMenu(HWND hwnd, UINT command, LPARAM lParam) {
    if (Desktop* d = Desktop::tryCurrent(); d && d->menus().trackMenuBar)
        d->menus().trackMenuBar(hwnd, command, lParam);
}

void OpenSystemMenu(HWND hwnd) {
    if (Desktop* d = Desktop::tryCurrent(); d && d->menus().trackSystemMenu) d->menus().trackSystemMenu(hwnd);
}

} // namespace

LRESULT DefSysCommand(User& u, HWND hwnd, WPARAM wParam, LPARAM lParam) {
    if (!CbtAllows(u, HCBT_SYSCOMMAND, wParam, lParam)) return 0;
    Window* w = u.windows().find(hwnd);
    if (!w) return 0;
    switch (wParam & 0xFFF0) {
    case SC_MOVE:
        // A click on an icon that does not move it opens its system menu, unless it is the first of a
        // double click, which restores the icon instead.
        if ((w->style & WS_MINIMIZE) && (wParam & 0x000F) == HTCAPTION) {
            if (!TrackMoveSize(u, hwnd, wParam, PointOf(lParam)) && !DoubleClickFollows(hwnd))
                OpenSystemMenu(hwnd);
            return 0;
        }
        TrackMoveSize(u, hwnd, wParam, PointOf(lParam));
        return 0;
    case SC_SIZE: TrackMoveSize(u, hwnd, wParam, PointOf(lParam)); return 0;
    case SC_MINIMIZE:
        if (!(w->style & WS_MINIMIZE)) ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case SC_MAXIMIZE:
        if (!(w->style & WS_MAXIMIZE)) ShowWindow(hwnd, SW_SHOWMAXIMIZED);
        return 0;
    // Restoring an icon asks it first (WM_QUERYOPEN, sent by ShowWindow).
    case SC_RESTORE:
        if (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) ShowWindow(hwnd, SW_RESTORE);
        return 0;
    case SC_CLOSE:
        if (MayClose(*w)) SendMessage(hwnd, WM_CLOSE, 0, 0);
        return 0;
    case SC_VSCROLL:
    case SC_HSCROLL:
        if (u.seams().trackScrollBar)
            u.seams().trackScrollBar(hwnd, (wParam & 0xFFF0) == SC_VSCROLL, PointOf(lParam));
        return 0;
    case SC_MOUSEMENU:
        if ((wParam & 0x000F) == HTSYSMENU)
            OpenSystemMenu(hwnd);
        else
            TrackMenu(hwnd, SC_MOUSEMENU, lParam);
        return 0;
    case SC_KEYMENU:
        // Alt+Space opens the system menu; Alt, F10 and Alt+letter go to the menu bar.
        if (lParam == ' ')
            OpenSystemMenu(hwnd);
        else
            TrackMenu(hwnd, SC_KEYMENU, lParam);
        return 0;
    case SC_NEXTWINDOW: SwitchWindows(u, SwitchOrder::SendToBack); return 0;
    case SC_PREVWINDOW: SwitchWindows(u, SwitchOrder::Previous); return 0;
    case SC_ARRANGE: ArrangeIcons(u); return 0;
    case SC_HOTKEY:
        if (Window* target = u.windows().find(static_cast<HWND>(LOWORD(lParam)));
            target && !target->isChild())
            BringWindowToTop(target->hwnd);
        return 0;
    case SC_TASKLIST: OpenTaskList(); return 0;
    // No screen saver comes with this system.
    case SC_SCREENSAVE:
    default: return 0;
    }
}

void NonClientButtonDown(User& u, HWND hwnd, INT hit, POINT pt) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    switch (hit) {
    case HTCAPTION: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOVE | HTCAPTION, PointParam(pt)); return;
    case HTSYSMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU | HTSYSMENU, PointParam(pt)); return;
    case HTMENU: SendMessage(hwnd, WM_SYSCOMMAND, SC_MOUSEMENU, PointParam(pt)); return;
    case HTMINBUTTON:
        if (TrackCaptionButton(u, hwnd, hit)) SendMessage(hwnd, WM_SYSCOMMAND, SC_MINIMIZE, PointParam(pt));
        return;
    case HTMAXBUTTON:
        if (TrackCaptionButton(u, hwnd, hit)) {
            bool zoomed = (w = u.windows().find(hwnd)) && (w->style & WS_MAXIMIZE);
            SendMessage(hwnd, WM_SYSCOMMAND, zoomed ? SC_RESTORE : SC_MAXIMIZE, PointParam(pt));
        }
        return;
    case HTVSCROLL: SendMessage(hwnd, WM_SYSCOMMAND, SC_VSCROLL | HTVSCROLL, PointParam(pt)); return;
    case HTHSCROLL: SendMessage(hwnd, WM_SYSCOMMAND, SC_HSCROLL | HTHSCROLL, PointParam(pt)); return;
    case HTGROWBOX: SendMessage(hwnd, WM_SYSCOMMAND, SC_SIZE | 8, PointParam(pt)); return;
    default:
        if (hit >= HTSIZEFIRST && hit <= HTSIZELAST)
            SendMessage(hwnd, WM_SYSCOMMAND, static_cast<WPARAM>(SC_SIZE | (hit - HTSIZEFIRST + 1)),
                        PointParam(pt));
        return;
    }
}

void NonClientDoubleClick(User& u, HWND hwnd, INT hit, LPARAM lParam) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    if (hit == HTCAPTION && (w->style & WS_MINIMIZE)) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_RESTORE, lParam);
    } else if (hit == HTCAPTION && (w->style & WS_MAXIMIZEBOX)) {
        SendMessage(hwnd, WM_SYSCOMMAND, (w->style & WS_MAXIMIZE) ? SC_RESTORE : SC_MAXIMIZE, lParam);
    } else if (hit == HTSYSMENU && MayClose(*w)) {
        SendMessage(hwnd, WM_SYSCOMMAND, SC_CLOSE, lParam);
    }
}

bool DefSysKeyDown(User& u, HWND hwnd, WPARAM vk, LPARAM lParam) {
    if (Desktop* d = Desktop::tryCurrent()) d->altAlone = vk == VK_MENU && !(lParam & (1L << 30));
    bool alt = (lParam & (1L << 29)) != 0;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (vk) {
    case VK_F4: {
        if (!alt) return false;
        HWND top = Top(u, hwnd);
        if (Window* t = u.windows().find(top); t && MayClose(*t))
            PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
        return true;
    }
    case VK_TAB:
        if (!alt) return false;
        // Alt held on the keyboard shows the box and switches when it goes up; a program's own
        // WM_SYSKEYDOWN, with no Alt held, switches at once, as every Alt+Tab does with fast switching
        // turned off (SPI_SETFASTTASKSWITCH).
        if (GetKeyState(VK_MENU) < 0 && u.parameters().fastTaskSwitch) {
            HWND active = u.focusState().active() ? TopLevelOf(u, u.focusState().active()) : 0;
            if (auto target =
                    ChooseWithSwitchBox(Top(u, hwnd), SwitchWalk(SwitchableWindows(u), active, shift)))
                SwitchTo(u, *target, SwitchOrder::Next);
            return true;
        }
        SwitchWindows(u, shift ? SwitchOrder::Previous : SwitchOrder::Next);
        return true;
    case VK_ESCAPE:
        if (!alt) return false;
        SwitchWindows(u, shift ? SwitchOrder::Previous : SwitchOrder::SendToBack);
        return true;
    case VK_F10: SendMessage(Top(u, hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0); return true;
    default: return false;
    }
}

void DefSysKeyUp(User& u, HWND hwnd, WPARAM vk) {
    Desktop* d = Desktop::tryCurrent();
    if (!d) return;
    bool alone = d->altAlone && vk == VK_MENU;
    d->altAlone = false;
    if (vk == VK_MENU) d->tabOrder.clear();
    if (alone) SendMessage(Top(u, hwnd), WM_SYSCOMMAND, SC_KEYMENU, 0);
}

std::vector<HWND> SwitchableWindows(User& u) {
    std::vector<HWND> list;
    Window* desktop = u.windows().find(u.desktop());
    if (!desktop) return list;
    for (HWND h : desktop->children)
        if (Window* w = u.windows().find(h);
            w && w->visibleFlag() && !w->disabledFlag() && !w->owner && w->life == WindowLife::Alive)
            list.push_back(h);
    return list;
}

void SwitchWindows(User& u, SwitchOrder order) {
    std::vector<HWND> list = SwitchableWindows(u);
    if (list.empty()) return;
    HWND active = u.focusState().active() ? TopLevelOf(u, u.focusState().active()) : 0;
    HWND target = 0;
    switch (order) {
    case SwitchOrder::Next: {
        Desktop* d = Desktop::tryCurrent();
        if (d && !d->tabOrder.empty()) {
            // Alt is still down from the last Alt+Tab: one further down the order found then.
            for (std::size_t tries = 0; tries < d->tabOrder.size() && !target; ++tries) {
                HWND h = d->tabOrder[++d->tabStep % d->tabOrder.size()];
                if (std::find(list.begin(), list.end(), h) != list.end()) target = h;
            }
            break;
        }
        auto it = std::find(list.begin(), list.end(), active);
        target = (it == list.end() || it + 1 == list.end()) ? list.front() : *(it + 1);
        if (d) {
            d->tabOrder = list;
            d->tabStep = static_cast<std::size_t>(std::find(list.begin(), list.end(), target) - list.begin());
        }
        break;
    }
    case SwitchOrder::Previous: target = list.back(); break;
    case SwitchOrder::SendToBack:
        if (active) SetWindowPos(active, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        list = SwitchableWindows(u);
        target = list.empty() ? 0 : list.front();
        break;
    }
    SwitchTo(u, target, order);
}

void SwitchTo(User& u, HWND target, SwitchOrder order) {
    HWND active = u.focusState().active() ? TopLevelOf(u, u.focusState().active()) : 0;
    if (!target || target == active || !u.windows().find(target)) return;
    // Switching to an icon with Alt+Tab opens it; Alt+Esc only activates it.
    if (order != SwitchOrder::SendToBack && IsIconic(target)) {
        ShowWindow(target, SW_RESTORE);
        if (u.focusState().active() == target) return;
    }
    SetWindowPos(target, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    if (u.focusState().active() != target) SetActiveWindow(target);
}

void OpenTaskList() {
    // The Task List is a program of its own; one already running brings its window up itself. A system
    // without one only beeps: the loader's box about a missing program would answer a key or a double
    // click that asked for nothing of the kind.
    const auto names = kernel::Kernel::current().modules().loader().available();
    if (std::find(names.begin(), names.end(), "TASKMAN") == names.end()) {
        MessageBeep(0);
        return;
    }
    WinExec("TASKMAN", SW_SHOWNORMAL);
}

void TaskListKey(User& u) {
    // The active program hears it as a system command it may take over; with none, the list opens.
    if (HWND top = u.focusState().active() ? TopLevelOf(u, u.focusState().active()) : 0)
        PostMessage(top, WM_SYSCOMMAND, SC_TASKLIST, 0);
    else
        OpenTaskList();
}

void ArrangeIcons(User& u) {
    Window* desktop = u.windows().find(u.desktop());
    if (!desktop) return;
    INT cx = static_cast<INT>(GetSystemMetrics(SM_CXICON)),
        cy = static_cast<INT>(GetSystemMetrics(SM_CYICON));
    INT spacing =
        std::max<INT>(static_cast<INT>(GetSystemMetrics(SM_CXICONSPACING)), static_cast<INT>(cx + 8));
    std::vector<HWND> icons;
    for (auto it = desktop->children.rbegin(); it != desktop->children.rend(); ++it)
        if (Window* w = u.windows().find(*it); w && (w->style & WS_MINIMIZE) && w->visibleFlag())
            icons.push_back(*it);
    INT perRow = std::max<INT>(1, static_cast<INT>(u.screenWidth() / spacing));
    INT rowHeight = static_cast<INT>(GetSystemMetrics(SM_CYICONSPACING));
    for (std::size_t i = 0; i < icons.size(); ++i) {
        INT column = static_cast<INT>(i % perRow), row = static_cast<INT>(i / perRow);
        INT left = static_cast<INT>(column * spacing + (spacing - cx) / 2);
        INT top = static_cast<INT>(u.screenHeight() - cy - 24 - row * rowHeight);
        SetWindowPos(icons[i], 0, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

} // namespace win16::user
