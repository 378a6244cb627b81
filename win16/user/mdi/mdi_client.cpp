#include "user/mdi/mdi_client.h"

#include <algorithm>

#include "user/controls/far_text.h"
#include "user/mdi/mdi_arrange.h"
#include "user/nonclient/nonclient.h"
#include "user/windows/user_layer.h"
#include "win16/farptr.h"
#include "windows.h"

namespace win16::user::mdi {

namespace {

constexpr std::size_t kMaxText = 255;
constexpr DWORD kChildStyle =
    WS_CHILD | WS_CLIPSIBLINGS | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

// How far cascaded and newly placed children step: one caption and its frame.
INT CascadeStep() {
    return static_cast<INT>(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME));
}

RECT ClientArea(HWND client) {
    RECT area{};
    GetClientRect(client, &area);
    return area;
}

// A document's system menu names the keys TranslateMDISysAccel gives it: Ctrl+F4 closes it, and in place
// of the task list Ctrl+F6 goes to the next document.
void DocumentSystemMenu(HWND child) {
    HMENU menu = GetSystemMenu(child, FALSE);
    if (!menu) return;
    ModifyMenu(menu, SC_CLOSE, MF_BYCOMMAND | MF_STRING, SC_CLOSE, "&Close\tCtrl+F4");
    ModifyMenu(menu, SC_TASKLIST, MF_BYCOMMAND | MF_STRING, SC_NEXTWINDOW, "Nex&t\tCtrl+F6");
}

} // namespace

MdiClient::MdiClient(HWND client, HWND frame, const CLIENTCREATESTRUCT& ccs)
    : client_(client), frame_(frame), list_(ccs.hWindowMenu, ccs.idFirstChild), maximized_(frame) {}

bool MdiClient::owns(HWND hwnd) const {
    return hwnd && std::find(children_.begin(), children_.end(), hwnd) != children_.end();
}

HWND MdiClient::childWithId(UINT id) const {
    if (id < list_.firstId() || id >= list_.firstId() + children_.size()) return 0;
    return children_[id - list_.firstId()];
}

HWND MdiClient::create(SEGPTR record) {
    const MDICREATESTRUCT mcs = FarPtr<MDICREATESTRUCT>(record).read();
    std::string className;
    LPCSTR classArg;
    if (HIWORD(mcs.szClass) == 0) {
        classArg = MAKEINTRESOURCE(LOWORD(mcs.szClass));
    } else {
        auto text = controls::ReadFarText(mcs.szClass, kMaxText);
        if (!text) return 0;
        className = *text;
        classArg = className.c_str();
    }
    const std::string title =
        mcs.szTitle ? controls::ReadFarText(mcs.szTitle, kMaxText).value_or(std::string()) : std::string();

    DWORD style = static_cast<DWORD>(mcs.style);
    if (GetWindowLong(client_, GWL_STYLE) & MDIS_ALLCHILDSTYLES)
        style |= WS_CHILD;
    else
        style = kChildStyle | (style & (WS_MINIMIZE | WS_MAXIMIZE | WS_HSCROLL | WS_VSCROLL));
    // A new child is maximized when the active one is: the frame keeps its maximized look.
    const bool maximize = (style & WS_MAXIMIZE) || activeMaximized();
    const bool minimize = !maximize && (style & WS_MINIMIZE);
    style &= ~(WS_VISIBLE | WS_POPUP | WS_MINIMIZE | WS_MAXIMIZE);

    const RECT place =
        CascadeRects(ClientArea(client_), static_cast<int>(children_.size() + 1), CascadeStep()).back();
    const INT x = mcs.x == CW_USEDEFAULT ? place.left : mcs.x;
    const INT y = mcs.x == CW_USEDEFAULT ? place.top : mcs.y;
    const INT cx = mcs.cx == CW_USEDEFAULT ? static_cast<INT>(place.right - place.left) : mcs.cx;
    const INT cy = mcs.cx == CW_USEDEFAULT ? static_cast<INT>(place.bottom - place.top) : mcs.cy;
    const UINT id = list_.firstId() + static_cast<UINT>(children_.size());
    // The child's CREATESTRUCT carries the MDICREATESTRUCT as its lpCreateParams.
    HWND child = CreateWindow(classArg, title.c_str(), style, x, y, cx, cy, client_, static_cast<HMENU>(id),
                              mcs.hOwner, record);
    if (!child) return 0;
    children_.push_back(child);
    DocumentSystemMenu(child);
    if (minimize) {
        ShowWindow(child, SW_SHOWMINNOACTIVE);
    } else if (maximize && activeMaximized()) {
        ShowWindow(child, SW_SHOW); // the activation below carries the maximized look over
    } else {
        ShowWindow(child, maximize ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
    if (!IsWindow(child)) return 0;
    activate(child);
    refreshList();
    return child;
}

void MdiClient::destroy(HWND child) {
    if (!owns(child)) return;
    if (child == active_) {
        HWND next = nextInZOrder(child, Direction::Next);
        if (next && next != child) {
            activate(next);
        } else {
            maximized_.show(0);
            active_ = 0;
            SendMessage(child, WM_NCACTIVATE, FALSE, 0);
            SendMessage(child, WM_MDIACTIVATE, FALSE, MAKELONG(0, child));
        }
    }
    if (maximized_.child() == child) maximized_.show(0);
    DestroyWindow(child);
    forget(child);
    if (!active_ && GetActiveWindow() == frame_) SetFocus(client_);
}

void MdiClient::activate(HWND child) {
    if (!owns(child) || child == active_ || activating_) return;
    activating_ = true;
    const HWND old = active_;
    const bool carryMaximized = old && maximized_.child() == old && IsZoomed(old);
    active_ = child;
    if (carryMaximized) {
        ShowWindow(child, SW_SHOWMAXIMIZED);
        if (IsWindow(old)) ShowWindow(old, SW_SHOWNOACTIVATE);
    }
    if (old && IsWindow(old)) {
        SendMessage(old, WM_NCACTIVATE, FALSE, 0);
        SendMessage(old, WM_MDIACTIVATE, FALSE, MAKELONG(child, old));
    }
    // To the front, with the WM_CHILDACTIVATE a spy expects (the document's own one returns at once).
    SetWindowPos(child, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    const bool frameActive = GetActiveWindow() == frame_;
    if (IsWindow(child)) {
        SendMessage(child, WM_NCACTIVATE, frameActive ? TRUE : FALSE, 0);
        SendMessage(child, WM_MDIACTIVATE, TRUE, MAKELONG(child, old));
    }
    childPlaced(child);
    refreshList();
    iconTitlesMayHaveMoved();
    activating_ = false;
    if (frameActive && IsWindow(child) && active_ == child) SetFocus(child);
}

HWND MdiClient::nextInZOrder(HWND from, Direction direction) const {
    std::vector<HWND> order;
    for (HWND h = GetWindow(client_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (owns(h) && (h == from || (IsWindowVisible(h) && IsWindowEnabled(h)))) order.push_back(h);
    if (order.empty()) return 0;
    auto at = std::find(order.begin(), order.end(), from);
    if (direction == Direction::Previous) return order.back() != from ? order.back() : order.front();
    if (at == order.end() || at + 1 == order.end()) return order.front();
    return *(at + 1);
}

void MdiClient::next(HWND from, Direction direction) {
    if (!from) from = active_;
    if (!owns(from)) return;
    HWND target = nextInZOrder(from, direction);
    if (!target || target == from) return;
    activate(target);
    // Going forward sends the window that was active to the back, so that repeating cycles through all.
    if (direction == Direction::Next)
        SetWindowPos(from, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void MdiClient::maximize(HWND child) {
    if (!owns(child)) return;
    if (child != active_) activate(child);
    ShowWindow(child, SW_SHOWMAXIMIZED);
    childPlaced(child);
}

void MdiClient::restore(HWND child) {
    if (!owns(child)) return;
    ShowWindow(child, SW_RESTORE);
    childPlaced(child);
}

std::vector<HWND> MdiClient::arranged(bool skipDisabled) const {
    std::vector<HWND> out;
    for (HWND h = GetWindow(client_, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        if (owns(h) && IsWindowVisible(h) && !IsIconic(h) && !(skipDisabled && !IsWindowEnabled(h)))
            out.push_back(h);
    return out;
}

namespace {

// The area tiling and cascading use: the client without the row of icons when there are any.
RECT ArrangeArea(HWND client, const std::vector<HWND>& children) {
    RECT area = ClientArea(client);
    for (HWND h : children)
        if (IsWindowVisible(h) && IsIconic(h)) {
            area.bottom =
                std::max<INT>(area.top, static_cast<INT>(area.bottom - GetSystemMetrics(SM_CYICONSPACING)));
            break;
        }
    return area;
}

void Place(HWND child, const RECT& r) {
    SetWindowPos(child, 0, r.left, r.top, static_cast<INT>(r.right - r.left),
                 static_cast<INT>(r.bottom - r.top), SWP_NOZORDER | SWP_NOACTIVATE);
}

} // namespace

void MdiClient::tile(UINT how) {
    if (activeMaximized()) restore(active_);
    const std::vector<HWND> windows = arranged((how & MDITILE_SKIPDISABLED) != 0);
    const std::vector<RECT> rects =
        TileRects(ArrangeArea(client_, children_), static_cast<int>(windows.size()),
                  (how & MDITILE_HORIZONTAL) ? TileDirection::Horizontal : TileDirection::Vertical);
    for (std::size_t i = 0; i < windows.size(); ++i)
        Place(windows[i], rects[i]);
}

void MdiClient::cascade(UINT how) {
    if (activeMaximized()) restore(active_);
    std::vector<HWND> windows = arranged((how & MDITILE_SKIPDISABLED) != 0);
    // The window at the back takes the corner; the active one, in front, the last step.
    std::reverse(windows.begin(), windows.end());
    const std::vector<RECT> rects =
        CascadeRects(ArrangeArea(client_, children_), static_cast<int>(windows.size()), CascadeStep());
    for (std::size_t i = 0; i < windows.size(); ++i)
        Place(windows[i], rects[i]);
}

void MdiClient::arrangeIcons() {
    ArrangeIconicWindows(client_);
}

HMENU MdiClient::setMenu(bool refresh, HMENU frameMenu, HMENU windowMenu) {
    const HMENU old = GetMenu(frame_);
    if (refresh) {
        refreshList();
        return old;
    }
    if (frameMenu && frameMenu != old && IsMenu(frameMenu)) {
        maximized_.menuReplaced(frameMenu);
        SetMenu(frame_, frameMenu);
    }
    if (windowMenu && IsMenu(windowMenu)) list_.moveTo(windowMenu, children_, active_);
    return old;
}

RECT MdiClient::maximizedRect(HWND child) const {
    RECT area = ClientArea(client_);
    User* u = User::tryCurrent();
    const Window* w = u ? u->windows().find(child) : nullptr;
    if (!w) return area;
    // The frame the child has when it is neither an icon nor maximized lies just outside the client.
    Window normal;
    normal.style = w->style & ~(WS_MINIMIZE | WS_MAXIMIZE);
    normal.exStyle = w->exStyle;
    const RECT probe{0, 0, 1000, 1000};
    const FrameLayout f = LayoutFrame(normal, probe);
    return RECT{static_cast<INT>(area.left - f.client.left), static_cast<INT>(area.top - f.client.top),
                static_cast<INT>(area.right + (probe.right - f.client.right)),
                static_cast<INT>(area.bottom + (probe.bottom - f.client.bottom))};
}

void MdiClient::clientSized() {
    if (!activeMaximized()) return;
    const RECT r = maximizedRect(active_);
    Place(active_, r);
}

void MdiClient::childPlaced(HWND child) {
    iconTitlesMayHaveMoved();
    if (child != active_ && child != maximized_.child()) return;
    maximized_.show(active_ && IsZoomed(active_) ? active_ : 0);
}

void MdiClient::iconTitlesMayHaveMoved() {
    User* u = User::tryCurrent();
    if (!u || !IsWindow(client_)) return;
    std::vector<IconTitle> now = LayOutIconTitles(*u, client_, active_);
    if (now == titles_) return;
    POINT origin{0, 0};
    ClientToScreen(client_, &origin);
    auto invalidate = [&](const std::vector<IconTitle>& titles, const std::vector<IconTitle>& other) {
        for (const IconTitle& t : titles) {
            if (std::find(other.begin(), other.end(), t) != other.end()) continue;
            RECT r = t.rect;
            OffsetRect(&r, -origin.x, -origin.y);
            InvalidateRect(client_, &r, TRUE);
        }
    };
    invalidate(titles_, now);
    invalidate(now, titles_);
    titles_ = std::move(now);
}

void MdiClient::childRenamed(HWND child) {
    if (!owns(child)) return;
    refreshList();
    iconTitlesMayHaveMoved();
    if (child == maximized_.child()) maximized_.childRenamed();
}

void MdiClient::forget(HWND child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    if (active_ == child) active_ = 0;
    if (maximized_.child() == child) maximized_.show(0);
    renumber();
    refreshList();
    iconTitlesMayHaveMoved();
}

void MdiClient::renumber() {
    for (std::size_t i = 0; i < children_.size(); ++i)
        SetWindowWord(children_[i], GWW_ID, static_cast<WORD>(list_.firstId() + i));
}

void MdiClient::refreshList() {
    list_.show(children_, active_);
}

MdiClient* MdiClients::find(HWND client) {
    auto it = clients_.find(client);
    return it == clients_.end() ? nullptr : it->second.get();
}

MdiClient* MdiClients::ofChild(HWND child) {
    MdiClient* c = find(GetParent(child));
    return c && c->owns(child) ? c : nullptr;
}

MdiClient& MdiClients::add(HWND client, HWND frame, const CLIENTCREATESTRUCT& ccs) {
    auto& slot = clients_[client];
    slot = std::make_unique<MdiClient>(client, frame, ccs);
    return *slot;
}

void MdiClients::remove(HWND client) {
    clients_.erase(client);
}

void MdiClients::windowFreed(HWND hwnd) {
    clients_.erase(hwnd);
    for (auto& [handle, client] : clients_)
        client->forget(hwnd);
}

} // namespace win16::user::mdi
