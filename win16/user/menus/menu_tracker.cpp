#include "user/menus/menu_tracker.h"

#include <cctype>

#include "user/menus/menu_bar.h"
#include "user/menus/popup_menu.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "win16/user.h"
#include "windows.h"

namespace win16::user {

namespace {

Menu* Find(HMENU h) {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui && h ? ui->menus().find(h) : nullptr;
}

bool IsMouse(UINT m) {
    return m >= WM_MOUSEFIRST && m <= WM_MOUSELAST;
}

int FirstSelectable(const Menu& menu, int from, int step) {
    int n = static_cast<int>(menu.items.size());
    if (n == 0) return -1;
    for (int k = 1; k <= n; ++k) {
        int i = ((from + step * k) % n + n) % n;
        if (!menu.items[static_cast<std::size_t>(i)].isSeparator()) return i;
    }
    return -1;
}

int ByMnemonic(const Menu& menu, char ch) {
    // A maximized document's system menu in its frame's bar answers to Alt+minus, as on its own caption.
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        if (menu.items[i].mnemonic() == ch || (ch == '-' && menu.items[i].glyph == BarGlyph::SystemMenu))
            return static_cast<int>(i);
    return -1;
}

} // namespace

MenuTracker::MenuTracker(HWND owner) : owner_(owner) {}

HMENU MenuTracker::currentMenu() const {
    return popups_.empty() ? bar_ : popups_.back().menu;
}

bool MenuTracker::begin(HMENU first) {
    UiLayer* ui = UiLayer::tryCurrent();
    if (!ui || ui->trackingDepth > 0 || !Find(first) || !IsWindow(owner_)) return false;
    ++ui->trackingDepth;
    SetCapture(owner_);
    SendMessage(owner_, WM_INITMENU, first, 0);
    return true;
}

void MenuTracker::finish() {
    closePopupsFrom(0);
    if (bar_ && barSelected_ >= 0) {
        setHilite(bar_, barSelected_, false);
        RepaintMenuBar(owner_);
    }
    barSelected_ = -1;
    if (GetCapture() == owner_) ReleaseCapture();
    if (IsWindow(owner_)) SendMessage(owner_, WM_MENUSELECT, 0, MAKELPARAM(0xFFFF, 0));
    if (UiLayer* ui = UiLayer::tryCurrent()) --ui->trackingDepth;
    if (chosen_ && IsWindow(owner_)) PostMessage(owner_, system_ ? WM_SYSCOMMAND : WM_COMMAND, command_, 0);
}

void MenuTracker::setHilite(HMENU h, int index, bool on) {
    Menu* menu = Find(h);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
    UINT& flags = menu->items[static_cast<std::size_t>(index)].flags;
    flags = on ? (flags | MF_HILITE) : (flags & ~MF_HILITE);
}

void MenuTracker::sendSelect(HMENU h, int index, bool mouse) {
    Menu* menu = Find(h);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    UINT flags = (item.flags & ~MF_HILITE) | MF_HILITE | (item.popup ? MF_POPUP : 0) |
                 (mouse ? MF_MOUSESELECT : 0) | (system_ ? MF_SYSMENU : 0);
    SendMessage(owner_, WM_MENUSELECT, item.popup ? item.popup : item.id, MAKELPARAM(flags, h));
}

void MenuTracker::selectBar(int index, bool mouse) {
    if (index == barSelected_) return;
    closePopupsFrom(0);
    if (barSelected_ >= 0) setHilite(bar_, barSelected_, false);
    barSelected_ = index;
    if (index >= 0) setHilite(bar_, index, true);
    RepaintMenuBar(owner_);
    if (index >= 0) sendSelect(bar_, index, mouse);
}

void MenuTracker::openBarPopup(bool selectFirst) {
    Menu* bar = Find(bar_);
    if (!bar || barSelected_ < 0 || !popups_.empty()) return;
    const MenuItem& item = bar->items[static_cast<std::size_t>(barSelected_)];
    if (!item.popup || !item.selectable()) return;
    RECT r = MenuBarItemScreenRect(owner_, static_cast<std::size_t>(barSelected_));
    INT x = r.left;
    // Right-aligned drops (SPI_SETMENUDROPALIGNMENT) end under the item's right edge.
    if (GetSystemMetrics(SM_MENUDROPALIGNMENT))
        if (Menu* popup = Find(item.popup))
            x = static_cast<INT>(r.right - PopupWindowSize(*popup, owner_).cx);
    openPopup(item.popup, barSelected_, POINT{x, static_cast<INT>(r.bottom + 1)}, selectFirst, r.top);
}

void MenuTracker::openPopup(HMENU menu, int indexInParent, POINT at, bool selectFirst,
                            std::optional<INT> aboveY) {
    if (popups_.size() >= 16) return;
    SendMessage(owner_, WM_INITMENUPOPUP, menu, MAKELPARAM(indexInParent, system_ ? 1 : 0));
    if (done_ || !Find(menu)) return;
    HWND window = OpenPopupWindow(menu, owner_, at, aboveY);
    if (!window) return;
    popups_.push_back(Level{menu, window, -1});
    if (selectFirst)
        if (Menu* m = Find(menu)) selectInPopup(popups_.size() - 1, FirstSelectable(*m, -1, 1), false);
}

void MenuTracker::closePopupsFrom(std::size_t level) {
    while (popups_.size() > level) {
        Level l = popups_.back();
        popups_.pop_back();
        if (l.selected >= 0) setHilite(l.menu, l.selected, false);
        if (IsWindow(l.window)) DestroyWindow(l.window);
    }
}

void MenuTracker::selectInPopup(std::size_t level, int index, bool mouse) {
    if (level >= popups_.size()) return;
    closePopupsFrom(level + 1);
    Level& l = popups_[level];
    if (l.selected == index) return;
    if (l.selected >= 0) setHilite(l.menu, l.selected, false);
    l.selected = index;
    if (index >= 0) setHilite(l.menu, index, true);
    RepaintPopup(l.window);
    if (index >= 0) sendSelect(l.menu, index, mouse);
}

void MenuTracker::moveInPopup(int step) {
    if (popups_.empty()) return;
    Menu* m = Find(popups_.back().menu);
    if (!m) return;
    int from = popups_.back().selected;
    if (from < 0) from = step > 0 ? -1 : static_cast<int>(m->items.size());
    selectInPopup(popups_.size() - 1, FirstSelectable(*m, from, step), false);
}

void MenuTracker::moveBar(int step) {
    Menu* bar = Find(bar_);
    if (!bar || bar->items.empty()) return;
    bool reopen = !popups_.empty();
    int n = static_cast<int>(bar->items.size());
    int next = ((barSelected_ + step) % n + n) % n;
    selectBar(next, false);
    if (reopen) openBarPopup(true);
}

void MenuTracker::choose(HMENU h, int index, bool mouse) {
    Menu* menu = Find(h);
    if (!menu || index < 0 || static_cast<std::size_t>(index) >= menu->items.size()) return;
    const MenuItem& item = menu->items[static_cast<std::size_t>(index)];
    if (!item.selectable()) return;
    if (item.popup) {
        // Opening a popup: from the bar below its item, from a popup beside it.
        if (h == bar_) {
            selectBar(index, mouse);
            openBarPopup(!mouse);
            return;
        }
        for (std::size_t k = 0; k < popups_.size(); ++k) {
            if (popups_[k].menu != h) continue;
            selectInPopup(k, index, mouse);
            if (popups_.size() == k + 1) {
                RECT r = PopupItemScreenRect(popups_[k].window, static_cast<std::size_t>(index));
                RECT w{};
                GetWindowRect(popups_[k].window, &w);
                openPopup(item.popup, index, POINT{w.right, r.top}, !mouse);
            }
            return;
        }
        return;
    }
    chosen_ = true;
    command_ = item.id;
    done_ = true;
}

MenuTracker::Hit MenuTracker::hitTest(POINT screen) {
    for (std::size_t k = popups_.size(); k-- > 0;) {
        RECT w{};
        GetWindowRect(popups_[k].window, &w);
        if (screen.x >= w.left && screen.x < w.right && screen.y >= w.top && screen.y < w.bottom)
            return Hit{Target::Popup, k, PopupItemAt(popups_[k].window, screen)};
    }
    if (bar_) {
        int i = MenuBarItemAt(owner_, screen);
        if (i >= 0) return Hit{Target::Bar, 0, i};
    }
    return {};
}

void MenuTracker::onMouse(const MSG& msg) {
    bool down = msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONDBLCLK ||
                (rightButton_ && (msg.message == WM_RBUTTONDOWN || msg.message == WM_RBUTTONDBLCLK));
    bool up = msg.message == WM_LBUTTONUP || (rightButton_ && msg.message == WM_RBUTTONUP);
    Hit hit = hitTest(msg.pt);
    if (msg.message == WM_MOUSEMOVE) {
        if (hit.target == Target::None) return;
        sawMouse_ = true;
        if (hit.target == Target::Bar && (buttonHeld_ || !popups_.empty()) && hit.index != barSelected_) {
            selectBar(hit.index, true);
            openBarPopup(false);
        } else if (hit.target == Target::Popup && hit.index >= 0 &&
                   hit.index != popups_[hit.level].selected) {
            selectInPopup(hit.level, hit.index, true);
            if (Menu* m = Find(popups_[hit.level].menu);
                m && m->items[static_cast<std::size_t>(hit.index)].popup)
                choose(popups_[hit.level].menu, hit.index, true);
        }
        return;
    }
    if (down) {
        sawMouse_ = true;
        buttonHeld_ = true;
        if (hit.target == Target::None) {
            done_ = true;
            return;
        }
        if (hit.target == Target::Bar) {
            if (hit.index == barSelected_ && !popups_.empty()) {
                closePopupsFrom(0);
                return;
            }
            selectBar(hit.index, true);
            openBarPopup(false);
        } else if (hit.index >= 0) {
            selectInPopup(hit.level, hit.index, true);
        }
        return;
    }
    if (up) {
        buttonHeld_ = false;
        if (!sawMouse_) return;
        if (hit.target == Target::Popup && hit.index >= 0) {
            choose(popups_[hit.level].menu, hit.index, true);
        } else if (hit.target == Target::Bar) {
            Menu* bar = Find(bar_);
            if (bar && !bar->items[static_cast<std::size_t>(hit.index)].popup) choose(bar_, hit.index, true);
        } else if (hit.target == Target::None) {
            done_ = true;
        }
    }
}

bool MenuTracker::onChar(char raw) {
    HMENU h = currentMenu();
    Menu* menu = Find(h);
    if (!menu) return false;
    char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
    int index = ByMnemonic(*menu, ch);
    if (index < 0) {
        UINT kind = (popups_.empty() ? 0 : MF_POPUP) | (system_ ? MF_SYSMENU : 0);
        LRESULT r = SendMessage(owner_, WM_MENUCHAR, static_cast<BYTE>(raw), MAKELPARAM(kind, h));
        switch (HIWORD(r)) {
        case 2: index = static_cast<int>(LOWORD(r)); break;
        case 1: done_ = true; return false;
        default: MessageBeep(0); return false;
        }
        if (!(menu = Find(h)) || static_cast<std::size_t>(index) >= menu->items.size()) return false;
    }
    if (h == bar_)
        selectBar(index, false);
    else
        selectInPopup(popups_.size() - 1, index, false);
    choose(h, index, false);
    return true;
}

void MenuTracker::onKey(MSG& msg) {
    switch (msg.wParam) {
    case VK_MENU:
    case VK_F10: done_ = true; return;
    case VK_ESCAPE:
        if (!popups_.empty() && (bar_ || popups_.size() > 1))
            closePopupsFrom(popups_.size() - 1);
        else
            done_ = true;
        return;
    case VK_LEFT:
        if (popups_.size() > 1)
            closePopupsFrom(popups_.size() - 1);
        else if (bar_)
            moveBar(-1);
        return;
    case VK_RIGHT:
        if (!popups_.empty()) {
            Level& l = popups_.back();
            Menu* m = Find(l.menu);
            if (m && l.selected >= 0 && m->items[static_cast<std::size_t>(l.selected)].popup) {
                choose(l.menu, l.selected, false);
                return;
            }
        }
        if (bar_) moveBar(1);
        return;
    case VK_UP:
    case VK_DOWN:
        if (!popups_.empty())
            moveInPopup(msg.wParam == VK_DOWN ? 1 : -1);
        else if (bar_ && barSelected_ >= 0)
            openBarPopup(true);
        return;
    case VK_RETURN:
        if (!popups_.empty()) {
            if (popups_.back().selected >= 0) choose(popups_.back().menu, popups_.back().selected, false);
        } else if (bar_ && barSelected_ >= 0) {
            choose(bar_, barSelected_, false);
        }
        return;
    default: TranslateMessage(&msg); return;
    }
}

void MenuTracker::loop() {
    User& u = User::current();
    bool idleTold = false; // the owner hears WM_ENTERIDLE once until a message is retrieved again
    while (!done_) {
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (!idleTold) SendMessage(owner_, WM_ENTERIDLE, MSGF_MENU, static_cast<LPARAM>(owner_));
            idleTold = true;
            // The owner may have put up a box meanwhile, whose WM_CANCELMODE took the capture back.
            if (done_ || !IsWindow(owner_) || GetCapture() != owner_) break;
            if (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) continue;
            // The host with every task asleep has nothing left to wait for.
            if (u.currentTask() == 0 && u.scheduler().idle()) break;
            WaitMessage();
            continue;
        }
        idleTold = false;
        if (msg.message == WM_QUIT) {
            PostQuitMessage(static_cast<INT>(msg.wParam));
            break;
        }
        if (CallMsgFilter(&msg, MSGF_MENU)) continue;
        if (IsMouse(msg.message)) {
            onMouse(msg);
        } else if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            onKey(msg);
        } else if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
            onChar(static_cast<char>(msg.wParam));
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
            // The ends of keys already acted on.
        } else {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
        if (!IsWindow(owner_) || GetCapture() != owner_) break;
    }
    finish();
}

void MenuTracker::trackBar(UINT command, LPARAM lParam) {
    HMENU bar = GetMenu(owner_);
    if (!bar) {
        // Without a menu bar, Alt and F10 go to the system menu.
        if (command == SC_KEYMENU && lParam == 0 && (GetWindowLong(owner_, GWL_STYLE) & WS_SYSMENU))
            trackSystemMenu();
        else if (command == SC_KEYMENU)
            MessageBeep(0);
        return;
    }
    bar_ = bar;
    if (!begin(bar)) return;
    if (command == SC_MOUSEMENU) {
        POINT pt{static_cast<INT>(static_cast<SHORT>(LOWORD(lParam))),
                 static_cast<INT>(static_cast<SHORT>(HIWORD(lParam)))};
        buttonHeld_ = GetKeyState(VK_LBUTTON) < 0;
        sawMouse_ = true;
        int index = MenuBarItemAt(owner_, pt);
        if (index >= 0) {
            selectBar(index, true);
            openBarPopup(false);
        }
    } else if (lParam == 0) {
        if (Menu* m = Find(bar); m && !m->items.empty()) selectBar(0, false);
    } else if (!onChar(static_cast<char>(lParam))) {
        // An Alt+letter that names nothing leaves menu mode at once, so the next key reaches the window.
        done_ = true;
    }
    loop();
}

void MenuTracker::trackSystemMenu() {
    UiLayer* ui = UiLayer::tryCurrent();
    HMENU menu = ui ? ui->systemMenuOf(owner_, true) : 0;
    if (!menu) return;
    system_ = true;
    if (!begin(menu)) return;
    GraySystemMenu(owner_, menu);
    RECT w{};
    GetWindowRect(owner_, &w);
    INT edge = (GetWindowLong(owner_, GWL_STYLE) & WS_THICKFRAME)
                   ? static_cast<INT>(GetSystemMetrics(SM_CXFRAME))
                   : static_cast<INT>(GetSystemMetrics(SM_CXDLGFRAME));
    POINT at{static_cast<INT>(w.left + edge),
             static_cast<INT>(w.top + edge + GetSystemMetrics(SM_CYCAPTION) - 1)};
    std::optional<INT> aboveY;
    if (IsIconic(owner_)) {
        at = POINT{w.left, w.bottom};
        aboveY = w.top;
    }
    SendMessage(owner_, WM_MENUSELECT, menu, MAKELPARAM(MF_POPUP | MF_HILITE | MF_SYSMENU, menu));
    openPopup(menu, 0, at, GetKeyState(VK_LBUTTON) >= 0, aboveY);
    loop();
}

bool MenuTracker::trackPopup(HMENU menu, POINT at, bool rightButton) {
    rightButton_ = rightButton;
    if (!begin(menu)) return false;
    buttonHeld_ = GetKeyState(VK_LBUTTON) < 0 || (rightButton && GetKeyState(VK_RBUTTON) < 0);
    openPopup(menu, 0, at, false);
    loop();
    return true;
}

void FillSystemMenu(HMENU menu) {
    struct Entry {
        const char* text;
        UINT id;
    };
    static constexpr Entry kItems[] = {
        {"&Restore", SC_RESTORE},
        {"&Move", SC_MOVE},
        {"&Size", SC_SIZE},
        {"Mi&nimize", SC_MINIMIZE},
        {"Ma&ximize", SC_MAXIMIZE},
        {nullptr, 0},
        {"&Close\tAlt+F4", SC_CLOSE},
        {nullptr, 0},
        {"S&witch To...\tCtrl+Esc", SC_TASKLIST},
    };
    for (const Entry& e : kItems) {
        if (e.text)
            AppendMenu(menu, MF_STRING, e.id, e.text);
        else
            AppendMenu(menu, MF_SEPARATOR, 0, static_cast<LPCSTR>(nullptr));
    }
}

void GraySystemMenu(HWND hwnd, HMENU menu) {
    DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
    bool iconic = style & WS_MINIMIZE, zoomed = style & WS_MAXIMIZE;
    auto set = [&](UINT id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    set(SC_RESTORE, iconic || zoomed);
    set(SC_MOVE, !zoomed);
    set(SC_SIZE, (style & WS_THICKFRAME) && !iconic && !zoomed);
    set(SC_MINIMIZE, (style & WS_MINIMIZEBOX) && !iconic);
    set(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) && !zoomed);
}

} // namespace win16::user

BOOL TrackPopupMenu(HMENU menu, UINT flags, INT x, INT y, INT, HWND hwnd, const RECT*) {
    using namespace win16::user;
    UiLayer* ui = UiLayer::tryCurrent();
    Menu* m = ui ? ui->menus().find(menu) : nullptr;
    if (!m || !IsWindow(hwnd)) return FALSE;
    // Only an alignment other than the left needs the width before the popup opens (and measures).
    if (flags & (TPM_CENTERALIGN | TPM_RIGHTALIGN)) {
        SIZE size = PopupWindowSize(*m, hwnd);
        x = static_cast<INT>((flags & TPM_CENTERALIGN) ? x - size.cx / 2 : x - size.cx);
    }
    MenuTracker tracker(hwnd);
    return tracker.trackPopup(menu, POINT{x, y}, (flags & TPM_RIGHTBUTTON) != 0) ? TRUE : FALSE;
}
