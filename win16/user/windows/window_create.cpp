// CreateWindow and DestroyWindow, with the messages Windows 3.1 sends on the way:
//   creation:    WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_SIZE, WM_MOVE,
//                WM_PARENTNOTIFY to the parents, then the show sequence for WS_VISIBLE;
//   destruction: the owned windows, the hide sequence, WM_PARENTNOTIFY, WM_DESTROY from the window down,
//                WM_NCDESTROY from the innermost child up.
#include <algorithm>
#include <cassert>
#include <memory>
#include <optional>

#include "kernel/far_stack.h"
#include "user/input/input_routing.h"
#include "user/messages/notice_hooks.h"
#include "user/windows/window_manager.h"
#include "win16/constants.h"
#include "win16/gdi.h"

namespace win16::user {

namespace {

void NotifyParents(User& u, HWND hwnd, UINT event) {
    Window* w = u.windows().find(hwnd);
    if (!w || !w->isChild() || (w->exStyle & WS_EX_NOPARENTNOTIFY)) return;
    LPARAM lParam = MAKELPARAM(hwnd, w->id);
    // Up the chain of parents while each is itself a child that wants to hear of it.
    for (Window& parent : u.windows().upward(w->parent)) {
        HWND p = parent.hwnd;
        if (p == u.desktop()) break;
        SendMessage(p, WM_PARENTNOTIFY, static_cast<WPARAM>(event), lParam);
        Window* again = u.windows().find(p);
        if (!again || !again->isChild() || (again->exStyle & WS_EX_NOPARENTNOTIFY)) break;
    }
}

// Whether the children hear WM_NCDESTROY before their handles go.
enum class LastWords : bool { NcDestroy, None };

void FreeWindow(User& u, HWND hwnd, LastWords children = LastWords::NcDestroy) {
    Window* w = u.windows().find(hwnd);
    if (!w) return;
    for (HWND c : std::vector<HWND>(w->children)) {
        if (children == LastWords::NcDestroy) SendMessage(c, WM_NCDESTROY, 0, 0);
        FreeWindow(u, c, children);
    }
    if (!(w = u.windows().find(hwnd))) return;
    u.timers().removeWindow(hwnd);
    u.notifyWindowFreed(hwnd);
    if (MessageQueue* q = u.queueOf(w->task)) q->removeWindow(hwnd);
    if (!w->isChild() && w->id && u.seams().destroyMenu) u.seams().destroyMenu(w->id);
    ForgetPaint(u, *w);
    assert(!w->counted && "a window leaves the paint count before its handle goes");
    u.focusState().windowGone(hwnd);
    if (u.lastClick.hwnd == hwnd) u.lastClick = {};
    // Owned windows that outlived their owner (a failed creation) lose it.
    for (HWND h : u.windows().find(u.desktop())->children)
        if (Window* o = u.windows().find(h); o && o->owner == hwnd) o->owner = 0;
    u.windows().unlink(*w);
    w->cls->windows--;
    u.windows().release(hwnd);
}

// A window whose creation failed goes without the destruction messages it never had a chance to expect:
// one that refused WM_NCCREATE hears only WM_NCDESTROY, one that failed WM_CREATE is destroyed.
enum class Abandon { Quietly, Destroy };

HWND AbandonCreation(User& u, HWND hwnd, Abandon how) {
    if (!u.windows().find(hwnd)) return 0;
    if (how == Abandon::Destroy) {
        DestroyWindow(hwnd);
        return 0;
    }
    SendMessage(hwnd, WM_NCDESTROY, 0, 0);
    FreeWindow(u, hwnd);
    ScreenChanged(u);
    return 0;
}

// What CreateWindowEx was asked for; the steps fill in the defaults as creation goes.
struct Creation {
    DWORD exStyle;
    LPCSTR className;
    LPCSTR windowName;
    DWORD style;
    INT x, y, width, height;
    HWND parentHandle;
    HMENU menu;
    HINSTANCE instance;
    SEGPTR params;
    // WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE, which the window takes only once it exists.
    DWORD showStyle = 0;

    bool child() const { return (style & WS_CHILD) != 0; }
};

// Where a new window goes in the tree: a child under its parent, any other window under the desktop,
// owned by the top-level window of the one it names.
struct Family {
    Window* parent;
    HWND owner;
};

std::optional<Family> FamilyOf(User& u, const Creation& c) {
    if (c.child()) {
        Window* parent = u.windows().find(c.parentHandle);
        if (!parent) return std::nullopt;
        return Family{parent, 0};
    }
    if (c.parentHandle && !u.windows().find(c.parentHandle)) return std::nullopt;
    HWND owner = c.parentHandle ? TopLevelOf(u, c.parentHandle) : 0;
    if (owner == u.desktop()) owner = 0;
    return Family{u.windows().find(u.desktop()), owner};
}

void SplitShowStyle(Creation& c) {
    c.showStyle = c.style & (WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    // Overlapped windows always have a caption and never draw over their siblings.
    if (!(c.style & (WS_POPUP | WS_CHILD))) c.style |= WS_CAPTION | WS_CLIPSIBLINGS;
}

// The window in the table and at the top of its parent's children, before any message; nullptr when no
// handle is left.
Window* NewWindow(User& u, const Creation& c, const std::shared_ptr<WindowClass>& cls, const Family& family) {
    Window* w = u.windows().create();
    if (!w) return nullptr;
    w->cls = cls;
    cls->windows++;
    w->task = u.currentTask();
    w->instance = c.instance;
    w->style = c.style & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    w->exStyle = c.exStyle;
    w->owner = family.owner;
    // A class registered by one instance of a program runs, for another instance's window, in that
    // instance's own copy of the program (with its data).
    w->proc = reinterpret_cast<WNDPROC>(const_cast<void*>(
        u.kernel().modules().instanceCode(reinterpret_cast<const void*>(cls->proc), c.instance)));
    w->extra.assign(static_cast<std::size_t>(cls->wndExtraBytes), 0);
    w->id = c.menu;
    if (!c.child() && !c.menu && !cls->menuName.empty()) {
        w->menuName = cls->menuName;
        if (u.seams().loadMenu) w->id = u.seams().loadMenu(c.instance, cls->menuName);
    }
    u.windows().link(*w, *family.parent, HWND_TOP);
    return w;
}

// CW_USEDEFAULT: overlapped windows step down the screen at three quarters of its size, popups and
// children start empty at their parent's origin.
void ChooseDefaultPlace(User& u, Creation& c) {
    if (c.child()) {
        if (c.x == CW_USEDEFAULT) c.x = c.y = 0;
        if (c.width == CW_USEDEFAULT) c.width = c.height = 0;
        return;
    }
    bool overlapped = !(c.style & WS_POPUP);
    if (c.x == CW_USEDEFAULT) {
        if (overlapped) {
            int step =
                (u.defaultPositions++ % 8) * (GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
            c.x = static_cast<INT>(step);
            c.y = static_cast<INT>(step);
        } else {
            c.x = c.y = 0;
        }
    }
    if (c.width == CW_USEDEFAULT) {
        c.width = overlapped ? static_cast<INT>(u.screenWidth() * 3 / 4) : 0;
        c.height = overlapped ? static_cast<INT>(u.screenHeight() * 3 / 4) : 0;
    }
}

// A window that may be sized by hand (or an overlapped one) keeps within the sizes its WM_GETMINMAXINFO
// allows. False when the window went meanwhile.
bool AskMinMax(User& u, HWND hwnd, Creation& c) {
    if (!(c.style & WS_THICKFRAME) && (c.style & (WS_POPUP | WS_CHILD))) return true;
    kernel::FarStackFrame frame;
    FarPtr<MINMAXINFO> mmi = frame.push(DefaultMinMax(u, *u.windows().find(hwnd)));
    SendMessage(hwnd, WM_GETMINMAXINFO, 0, static_cast<LPARAM>(mmi.value()));
    MINMAXINFO got = mmi.read();
    c.width =
        std::clamp<INT>(c.width, std::min(got.ptMinTrackSize.x, got.ptMaxTrackSize.x), got.ptMaxTrackSize.x);
    c.height =
        std::clamp<INT>(c.height, std::min(got.ptMinTrackSize.y, got.ptMaxTrackSize.y), got.ptMaxTrackSize.y);
    return u.windows().find(hwnd) != nullptr;
}

// The frame where it was asked for; the client area fills it until WM_NCCALCSIZE answers.
void SetFirstRect(User& u, HWND hwnd, Creation& c) {
    if (c.width < 0) c.width = 0;
    if (c.height < 0) c.height = 0;
    Window* w = u.windows().find(hwnd);
    POINT origin = ParentOrigin(u, *w);
    w->windowRect =
        RECT{static_cast<INT>(origin.x + c.x), static_cast<INT>(origin.y + c.y),
             static_cast<INT>(origin.x + c.x + c.width), static_cast<INT>(origin.y + c.y + c.height)};
    w->clientRect = w->windowRect;
}

enum class CreateOutcome { Created, Refused, Failed, Gone };

// WM_NCCREATE, WM_NCCALCSIZE and WM_CREATE, with the CREATESTRUCT in far memory for their life.
CreateOutcome SendCreateMessages(User& u, HWND hwnd, const Creation& c) {
    kernel::FarStackFrame frame;
    CREATESTRUCT cs{};
    cs.lpCreateParams = c.params;
    cs.hInstance = c.instance;
    cs.hMenu = u.windows().find(hwnd)->id;
    cs.hwndParent = c.parentHandle;
    cs.cx = c.width;
    cs.cy = c.height;
    cs.x = c.x;
    cs.y = c.y;
    cs.style = static_cast<LONG>(c.style | c.showStyle);
    cs.lpszName = c.windowName ? frame.pushText(c.windowName).value() : 0;
    cs.lpszClass = IS_INTRESOURCE(c.className) ? static_cast<SEGPTR>(reinterpret_cast<uintptr_t>(c.className))
                                               : frame.pushText(c.className).value();
    cs.dwExStyle = c.exStyle;
    FarPtr<CREATESTRUCT> record = frame.push(cs);
    LPARAM lp = static_cast<LPARAM>(record.value());

    if (!CbtAllowsCreate(u, hwnd, record.value(), HWND_TOP)) return CreateOutcome::Refused;
    if (!u.windows().find(hwnd)) return CreateOutcome::Gone;
    if (!SendMessage(hwnd, WM_NCCREATE, 0, lp)) return CreateOutcome::Refused;
    Window* w = u.windows().find(hwnd);
    if (!w) return CreateOutcome::Gone;
    FarPtr<RECT> rc = frame.push(ToParent(u, *w, w->windowRect));
    SendMessage(hwnd, WM_NCCALCSIZE, FALSE, static_cast<LPARAM>(rc.value()));
    if (!(w = u.windows().find(hwnd))) return CreateOutcome::Gone;
    RECT client = rc.read();
    POINT o = ParentOrigin(u, *w);
    OffsetRect(&client, o.x, o.y);
    w->clientRect = client;
    if (SendMessage(hwnd, WM_CREATE, 0, lp) == -1) return CreateOutcome::Failed;
    return CreateOutcome::Created;
}

// A window created visible goes through ShowWindow; a hidden one created minimized or maximized only
// takes the state, to show in it later.
void ShowFirstTime(User& u, HWND hwnd, DWORD showStyle) {
    if (showStyle & WS_VISIBLE) {
        INT cmd = (showStyle & WS_MAXIMIZE)   ? SW_SHOWMAXIMIZED
                  : (showStyle & WS_MINIMIZE) ? SW_SHOWMINIMIZED
                                              : SW_SHOW;
        ShowWindow(hwnd, cmd);
    } else if (showStyle & (WS_MAXIMIZE | WS_MINIMIZE)) {
        Window* w = u.windows().find(hwnd);
        w->restoreRect = ToParent(u, *w, w->windowRect);
        w->style |= showStyle & (WS_MAXIMIZE | WS_MINIMIZE);
    }
}

// DestroyWindow's sequence; the window may go at any message on the way, which ends it early.
BOOL DestroyTree(User& u, HWND hwnd) {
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
        if (u.focusState().active() != hwnd) flags |= SWP_NOACTIVATE;
        SetWindowPos(hwnd, 0, 0, 0, 0, 0, flags);
    }
    if (!u.windows().find(hwnd)) return TRUE;
    if (u.focusState().active() == hwnd) ActivateOther(u, hwnd);
    LoseFocusAndCapture(u, hwnd);
    if (u.seams().windowDestroying) {
        u.seams().windowDestroying(hwnd);
        if (!u.windows().find(hwnd)) return TRUE;
    }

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

} // namespace

void FreeWithoutMessages(User& u, HWND hwnd) {
    FreeWindow(u, hwnd, LastWords::None);
    ScreenChanged(u);
}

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
    Creation c{exStyle, className, windowName,   style, x,        y,
               width,   height,    parentHandle, menu,  instance, params};
    std::optional<Family> family = FamilyOf(u, c);
    if (!family) return 0;
    SplitShowStyle(c);
    Window* w = NewWindow(u, c, cls, *family);
    if (!w) return 0;
    HWND hwnd = w->hwnd;
    ChooseDefaultPlace(u, c);
    if (!AskMinMax(u, hwnd, c)) return 0;
    SetFirstRect(u, hwnd, c);
    switch (SendCreateMessages(u, hwnd, c)) {
    case CreateOutcome::Created: break;
    case CreateOutcome::Refused: return AbandonCreation(u, hwnd, Abandon::Quietly);
    case CreateOutcome::Failed: return AbandonCreation(u, hwnd, Abandon::Destroy);
    case CreateOutcome::Gone: return 0;
    }
    if (!(w = u.windows().find(hwnd))) return 0;
    w->life = WindowLife::Alive;
    SendSizeAndMove(u, hwnd);
    NotifyParents(u, hwnd, WM_CREATE);
    if (!u.windows().find(hwnd)) return 0;
    ShowFirstTime(u, hwnd, c.showStyle);
    if (Window* made = u.windows().find(hwnd)) TellShell(u, HSHELL_WINDOWCREATED, *made);
    return u.windows().find(hwnd) ? hwnd : 0;
}

BOOL DestroyWindow(HWND hwnd) {
    User* pu = User::tryCurrent();
    if (!pu) return FALSE;
    BOOL destroyed = DestroyTree(*pu, hwnd);
    assert(pu->windows().consistent());
    return destroyed;
}
