// CreateWindow and DestroyWindow, with the messages Windows 3.1 sends on the way:
//   creation:    WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
//                WM_PARENTNOTIFY to the parents, then the show sequence for WS_VISIBLE;
//   destruction: the owned windows, the hide sequence, WM_PARENTNOTIFY, WM_DESTROY from the window down,
//                WM_NCDESTROY from the innermost child up.
#include <algorithm>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/messages/notice_hooks.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

MINMAXINFO DefaultMinMax(User& u, const Window& w) {
    INT fx = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXBORDER);
    INT fy = (w.style & WS_THICKFRAME) ? GetSystemMetrics(SM_CYFRAME) : GetSystemMetrics(SM_CYBORDER);
    MINMAXINFO mmi{};
    mmi.ptMaxSize =
        POINT{static_cast<INT>(u.screenWidth() + 2 * fx), static_cast<INT>(u.screenHeight() + 2 * fy)};
    mmi.ptMaxPosition = POINT{static_cast<INT>(-fx), static_cast<INT>(-fy)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    return mmi;
}

void NotifyParents(User& u, HWND hwnd, UINT event) {
    Window* w = u.windows().find(hwnd);
    if (!w || !w->isChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    LPARAM lParam = MAKELPARAM(hwnd, w->id);
    // Up the chain of parents while each is itself a child that wants to hear of it.
    HWND p = w->parent;
    for (int depth = 0; depth < 256; ++depth) {
        Window* parent = u.windows().find(p);
        if (!parent || parent->hwnd == u.desktop()) break;
        SendMessage(p, WM_PARENTNOTIFY, static_cast<WPARAM>(event), lParam);
        parent = u.windows().find(p);
        if (!parent || !parent->isChild() || (parent->exStyle & WS_EX_NOPARENTNOTIFY)) break;
        p = parent->parent;
    }
}

void FreeWindow(User& u, HWND hwnd) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    for (HWND c : std::vector<HWND>(w->children)) {
        SendMessage(c, WM_NCDESTROY, 0, 0);
        FreeWindow(u, c);
    }
    if (!(w = u.windows().find(hwnd))) return;
    u.timers().removeWindow(hwnd);
    u.notifyWindowFreed(hwnd);
    if (MessageQueue* q = u.queueOf(w->task)) q->removeWindow(hwnd);
    if (!w->isChild() && w->id && u.seams().destroyMenu) u.seams().destroyMenu(w->id);
    ForgetPaint(u, *w);
    if (u.focus == hwnd) u.focus = 0;
    if (u.capture == hwnd) u.capture = 0;
    if (u.active == hwnd) u.active = 0;
    if (u.lastClick.hwnd == hwnd) u.lastClick = {};
    // Owned windows that outlived their owner (a failed creation) lose it.
    for (HWND h : u.windows().find(u.desktop())->children)
        if (Window* o = u.windows().find(h); o && o->owner == hwnd) o->owner = 0;
    u.windows().unlink(*w);
    w->cls->windows--;
    u.windows().release(hwnd);
}

// A window whose creation failed goes without the destruction messages it never had a chance to expect.
HWND AbandonCreation(User& u, HWND hwnd, bool sendDestroy) {
    if (!u.windows().find(hwnd)) return 0;
    if (sendDestroy) {
        DestroyWindow(hwnd);
        return 0;
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    FreeWindow(u, hwnd);
    ScreenChanged(u);
    return 0;
}

} // namespace

} // namespace win16::user

using namespace win16;
using namespace win16::user;

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width, INT height,
                  HWND parent, HMENU menu, HINSTANCE instance, SEGPTR params) {
    return CreateWindowEx(0, className, windowName, style, x, y, width, height, parent, menu, instance,
                          params);
}

HWND CreateWindowEx(DWORD exStyle, LPCSTR className, LPCSTR windowName, DWORD style, INT x, INT y, INT width,
                    INT height, HWND parentHandle, HMENU menu, HINSTANCE instance, SEGPTR params) {
    User* pu = User::tryCurrent();
    if (!pu) return 0;
    User& u = *pu;
    auto cls = u.classes().find(className, instance);
    if (!cls) return 0;
    bool child = (style & WS_CHILD) != 0;
    Window* parent;
    HWND owner = 0;
    if (child) {
        parent = u.windows().find(parentHandle);
        if (!parent) return 0;
    } else {
        if (parentHandle && !u.windows().find(parentHandle)) return 0;
        owner = parentHandle ? TopLevelOf(u, parentHandle) : 0;
        if (owner == u.desktop()) owner = 0;
        parent = u.windows().find(u.desktop());
    }
    Window* w = u.windows().create();
    if (!w) return 0;
    HWND hwnd = w->hwnd;
    DWORD showStyle = style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    // Overlapped windows always have a caption and never draw over their siblings.
    if (!(style & (WS_POPUP | WS_CHILD))) style |= WS_CAPTION | WS_CLIPSIBLINGS;
    w->cls = cls;
    cls->windows++;
    w->task = u.currentTask();
    w->instance = instance;
    w->style = style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = exStyle;
    w->owner = owner;
    // A class registered by one instance of a program runs, for another instance's window, in that
    // instance's own copy of the program (with its data).
    w->proc = reinterpret_cast<WNDPROC>(const_cast<void*>(
        u.kernel().modules().instanceCode(reinterpret_cast<const void*>(cls->proc), instance)));
    w->extra.assign(static_cast<std::size_t>(cls->wndExtraBytes), 0);
    w->id = menu;
    if (!child && !menu && !cls->menuName.empty()) {
        w->menuName = cls->menuName;
        if (u.seams().loadMenu) w->id = u.seams().loadMenu(instance, cls->menuName);
    }
    u.windows().link(*w, *parent, HWND_TOP);

    if (!child) {
        bool overlapped = !(style & WS_POPUP);
        if (x == CW_USEDEFAULT) {
            if (overlapped) {
                int step = (u.defaultPositions++ % 8) *
                           (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
                x = static_cast<INT>(step);
                y = static_cast<INT>(step);
            } else {
                x = y = 0;
            }
        }
        if (width == CW_USEDEFAULT) {
            width = overlapped ? static_cast<INT>(u.screenWidth() * 3 / 4) : 0;
            height = overlapped ? static_cast<INT>(u.screenHeight() * 3 / 4) : 0;
        }
    } else {
        if (x == CW_USEDEFAULT) x = y = 0;
        if (width == CW_USEDEFAULT) width = height = 0;
    }

    if ((style & WS_THICKFRAME) || !(style & (WS_POPUP | WS_CHILD))) {
        kernel::FarStackFrame frame;
        FarPtr<MINMAXINFO> mmi = frame.push(DefaultMinMax(u, *w));
        SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(mmi.value()));
        MINMAXINFO got = mmi.read();
        width = std::clamp<INT>(width, std::min(got.ptMinTrackSize.x, got.ptMaxTrackSize.x),
                                got.ptMaxTrackSize.x);
        height = std::clamp<INT>(height, std::min(got.ptMinTrackSize.y, got.ptMaxTrackSize.y),
                                 got.ptMaxTrackSize.y);
        if (!(w = u.windows().find(hwnd))) return 0;
    }
    if (width < 0) width = 0;
    if (height < 0) height = 0;
    POINT origin = ParentOrigin(u, *w);
    w->windowRect = RECT{static_cast<INT>(origin.x + x), static_cast<INT>(origin.y + y),
                         static_cast<INT>(origin.x + x + width), static_cast<INT>(origin.y + y + height)};
    w->clientRect = w->windowRect;

    {
        kernel::FarStackFrame frame;
        CREATESTRUCT cs{};
        cs.lpCreateParams = params;
        cs.hInstance = instance;
        cs.hMenu = w->id;
        cs.hwndParent = parentHandle;
        cs.cx = width;
        cs.cy = height;
        cs.x = x;
        cs.y = y;
        cs.style = static_cast<LONG>(style | showStyle);
        cs.lpszName = windowName ? frame.pushText(windowName).value() : 0;
        cs.lpszClass = IS_INTRESOURCE(className) ? static_cast<SEGPTR>(reinterpret_cast<uintptr_t>(className))
                                                 : frame.pushText(className).value();
        cs.dwExStyle = exStyle;
        FarPtr<CREATESTRUCT> record = frame.push(cs);
        LPARAM lp = static_cast<LPARAM>(record.value());

        if (!CbtAllowsCreate(u, hwnd, record.value(), HWND_TOP)) return AbandonCreation(u, hwnd, false);
        if (!(w = u.windows().find(hwnd))) return 0;
        if (!SendMessage(hwnd, WM_NCCREATE, 0, lp)) return AbandonCreation(u, hwnd, false);
        if (!(w = u.windows().find(hwnd))) return 0;
        FarPtr<RECT> rc = frame.push(ToParent(u, *w, w->windowRect));
        SendMessage(hwnd, WM_NCCALCSIZE, FALSE, static_cast<LPARAM>(rc.value()));
        if (!(w = u.windows().find(hwnd))) return 0;
        RECT client = rc.read();
        POINT o = ParentOrigin(u, *w);
        OffsetRect(&client, o.x, o.y);
        w->clientRect = client;
        if (SendMessage(hwnd, WM_CREATE, 0, lp) == -1) return AbandonCreation(u, hwnd, true);
    }
    if (!(w = u.windows().find(hwnd))) return 0;
    w->life = WindowLife::Alive;
    SendSizeAndMove(u, hwnd);
    NotifyParents(u, hwnd, WM_CREATE);
    if (!(w = u.windows().find(hwnd))) return 0;

    if (showStyle & WS_VISIBLE) {
        INT cmd = (showStyle & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                  : (showStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                              : SW_SHOW;
        ShowWindow(hwnd, cmd);
    } else if (showStyle & (WS_MAXIMIZE | WS_MINIMIZE)) {
        w->restoreRect = ToParent(u, *w, w->windowRect);
        w->style |= showStyle & (WS_MAXIMIZE | WS_MINIMIZE);
    }
    if (Window* made = u.windows().find(hwnd)) TellShell(u, HSHELL_WINDOWCREATED, *made);
    return u.windows().find(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    User* pu = User::tryCurrent();
    if (!pu) return FALSE;
    User& u = *pu;
    Window* w = u.windows().find(hwnd);
    if (!w || hwnd == u.desktop() || w->life == WindowLife::Destroying) return FALSE;
    if (!CbtAllows(u, HCBT_DESTROYWND, hwnd, 0)) return FALSE;
    if (!(w = u.windows().find(hwnd)) || w->life == WindowLife::Destroying) return FALSE;
    TellShell(u, HSHELL_WINDOWDESTROYED, *w);
    if (!(w = u.windows().find(hwnd)) || w->life == WindowLife::Destroying) return FALSE;
    w->life = WindowLife::Destroying;

    // Owned windows go first.
    for (HWND h : std::vector<HWND>(u.windows().find(u.desktop())->children))
        if (Window* o = u.windows().find(h); o && o->owner == hwnd) DestroyWindow(h);

    if ((w = u.windows().find(hwnd)) && w->visibleFlag()) {
        UINT flags = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER;
        if (u.active != hwnd) flags |= SWP_NOACTIVATE;
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, flags);
    }
    if (!u.windows().find(hwnd)) return TRUE;
    if (u.active == hwnd) ActivateOther(u, hwnd);
    LoseFocusAndCapture(u, hwnd);

    NotifyParents(u, hwnd, WM_DESTROY);
    if (!(w = u.windows().find(hwnd))) return TRUE;
    std::vector<HWND> below = u.windows().descendants(*w);
    for (HWND h : below)
        if (Window* d = u.windows().find(h)) d->life = WindowLife::Destroying;
    SendMessage(hwnd, WM_DESTROY, 0, 0);
    for (HWND h : below)
        if (u.windows().find(h)) SendMessage(h, WM_DESTROY, 0, 0);

    if (!u.windows().find(hwnd)) return TRUE;
    // WM_NCDESTROY from the innermost children outwards, the window itself last.
    std::function<void(HWND)> finish = [&](HWND h) {
        Window* x = u.windows().find(h);
        if (!x) return;
        for (HWND c : std::vector<HWND>(x->children))
            finish(c);
        SendMessage(h, WM_NCDESTROY, 0, 0);
        Window* y = u.windows().find(h);
        if (!y) return;
        for (HWND c : std::vector<HWND>(y->children))
            FreeWindow(u, c);
        FreeWindow(u, h);
    };
    finish(hwnd);
    ScreenChanged(u);
    return TRUE;
}
