// The MDICLIENT window procedure and the MDI functions programs call: DefFrameProc, DefMDIChildProc and
// TranslateMDISysAccel.
#include <cstring>

#include "user/controls/far_text.h"
#include "user/mdi/mdi_client.h"
#include "user/mdi/more_windows.h"
#include "user/nonclient/icon_titles.h"
#include "user/ui/ui_layer.h"
#include "win16/farptr.h"
#include "windows.h"

using namespace win16;
using namespace win16::user;
using namespace win16::user::mdi;

namespace {

MdiClients* Clients() {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui ? &ui->mdiClients() : nullptr;
}

MdiClient* ClientOf(HWND client) {
    MdiClients* all = Clients();
    return all ? all->find(client) : nullptr;
}

CLIENTCREATESTRUCT ClientRecord(LPARAM createStruct) {
    const CREATESTRUCT cs = FarPtr<CREATESTRUCT>(static_cast<SEGPTR>(createStruct)).read();
    if (!cs.lpCreateParams) return CLIENTCREATESTRUCT{0, 0};
    return FarPtr<CLIENTCREATESTRUCT>(cs.lpCreateParams).read();
}

// The titles of the documents that are icons, which lie in the client outside their own windows.
void PaintIconTitles(HWND hwnd, const MdiClient& c) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    if (User* u = User::tryCurrent()) {
        POINT origin{0, 0};
        ClientToScreen(hwnd, &origin);
        for (IconTitle t : LayOutIconTitles(*u, hwnd, c.active())) {
            OffsetRect(&t.rect, -origin.x, -origin.y);
            DrawIconTitle(dc, t);
        }
    }
    EndPaint(hwnd, &ps);
}

bool IsButtonDown(UINT event) {
    return event == WM_LBUTTONDOWN || event == WM_RBUTTONDOWN || event == WM_MBUTTONDOWN;
}

LRESULT CALLBACK MdiClientProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CREATE) {
        MdiClients* all = Clients();
        if (!all) return -1;
        all->add(hwnd, GetParent(hwnd), ClientRecord(lParam));
        return 0;
    }
    MdiClient* c = ClientOf(hwnd);
    if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_MDICREATE: return MAKELONG(c->create(static_cast<SEGPTR>(lParam)), 0);
    case WM_MDIDESTROY: c->destroy(static_cast<HWND>(wParam)); return 0;
    case WM_MDIACTIVATE: c->activate(static_cast<HWND>(wParam)); return 0;
    case WM_MDIRESTORE: c->restore(static_cast<HWND>(wParam)); return 0;
    case WM_MDINEXT:
        c->next(static_cast<HWND>(wParam), lParam ? Direction::Previous : Direction::Next);
        return 0;
    case WM_MDIMAXIMIZE: c->maximize(static_cast<HWND>(wParam)); return 0;
    case WM_MDITILE: c->tile(wParam); return TRUE;
    case WM_MDICASCADE: c->cascade(wParam); return TRUE;
    case WM_MDIICONARRANGE: c->arrangeIcons(); return 0;
    case WM_MDIGETACTIVE: return MAKELONG(c->active(), c->activeMaximized() ? TRUE : FALSE);
    case WM_MDISETMENU: return c->setMenu(wParam != 0, LOWORD(lParam), HIWORD(lParam));
    case WM_SETFOCUS:
        if (c->active()) SetFocus(c->active());
        return 0;
    case WM_SIZE: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        c->clientSized();
        return r;
    }
    case WM_PAINT: PaintIconTitles(hwnd, *c); return 0;
    case WM_PARENTNOTIFY:
        // A press in a child, or in a window inside it, activates that child.
        if (IsButtonDown(wParam)) {
            POINT pt{static_cast<INT>(static_cast<SHORT>(LOWORD(lParam))),
                     static_cast<INT>(static_cast<SHORT>(HIWORD(lParam)))};
            HWND child = ChildWindowFromPoint(hwnd, pt);
            if (c->owns(child)) c->activate(child);
        }
        return 0;
    case WM_NCDESTROY:
        if (MdiClients* all = Clients()) all->remove(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

namespace win16::user::mdi {

void RegisterMdiClientClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS;
    wc.lpfnWndProc = MdiClientProc;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "MDICLIENT";
    RegisterClass(&wc);
}

} // namespace win16::user::mdi

LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClient* c = ClientOf(hwndMDIClient);
    if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_COMMAND: {
        // The maximized child's system menu and restore button sit in this frame's bar.
        if (wParam >= 0xF000) {
            if (c->activeMaximized()) SendMessage(c->active(), WM_SYSCOMMAND, wParam, lParam);
            return 0;
        }
        // The tenth document's id is the one "More Windows..." has once the list is full.
        const bool more =
            wParam == c->windowMenu().moreWindowsId() && c->children().size() > WindowMenuList::kListed;
        HWND child = more ? ChooseDocument(*c) : c->childWithId(wParam);
        if (child) {
            SendMessage(hwndMDIClient, WM_MDIACTIVATE, child, 0);
            if (IsIconic(child)) SendMessage(hwndMDIClient, WM_MDIRESTORE, child, 0);
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_NCACTIVATE:
        // The active child's caption follows the frame's.
        if (c->active()) SendMessage(c->active(), WM_NCACTIVATE, wParam, lParam);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
        // Alt+minus from inside a document that passed it up: the document's own system menu, which a
        // maximized document keeps in this frame's bar.
        if ((wParam & 0xFFF0) == SC_KEYMENU && lParam == '-' && c->active() && !IsZoomed(c->active())) {
            SendMessage(c->active(), WM_SYSCOMMAND, SC_KEYMENU, '-');
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SETFOCUS: SetFocus(hwndMDIClient); return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED) MoveWindow(hwndMDIClient, 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETTEXT: {
        auto text = controls::ReadFarText(static_cast<SEGPTR>(lParam), 255);
        c->maximizedFrame().setFrameTitle(text.value_or(std::string()));
        return TRUE;
    }
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT DefMDIChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    MdiClients* all = Clients();
    MdiClient* c = all ? all->ofChild(hwnd) : nullptr;
    if (!c) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_SETTEXT: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        c->childRenamed(hwnd);
        return r;
    }
    case WM_CLOSE: SendMessage(c->handle(), WM_MDIDESTROY, hwnd, 0); return 0;
    case WM_CHILDACTIVATE: c->activate(hwnd); return 0;
    case WM_SETFOCUS:
        if (c->active() != hwnd) c->activate(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        c->activate(hwnd);
        if (!IsWindow(hwnd)) return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_GETMINMAXINFO: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        FarPtr<MINMAXINFO> record(static_cast<SEGPTR>(lParam));
        MINMAXINFO mmi = record.read();
        const RECT full = c->maximizedRect(hwnd);
        mmi.ptMaxPosition = POINT{full.left, full.top};
        mmi.ptMaxSize =
            POINT{static_cast<INT>(full.right - full.left), static_cast<INT>(full.bottom - full.top)};
        mmi.ptMaxTrackSize.x = std::max(mmi.ptMaxTrackSize.x, mmi.ptMaxSize.x);
        mmi.ptMaxTrackSize.y = std::max(mmi.ptMaxTrackSize.y, mmi.ptMaxSize.y);
        record.write(mmi);
        return r;
    }
    case WM_SIZE: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        c->childPlaced(hwnd);
        return r;
    }
    case WM_MOVE: {
        LRESULT r = DefWindowProc(hwnd, message, wParam, lParam);
        c->iconTitlesMayHaveMoved();
        return r;
    }
    case WM_SYSCHAR:
        // Alt+minus opens the document's own system menu; the other Alt keys go to the frame's bar.
        if (wParam == '-') {
            SendMessage(hwnd, WM_SYSCOMMAND, SC_KEYMENU, '-');
            return 0;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_SYSCOMMAND:
        switch (wParam & 0xFFF0) {
        case SC_KEYMENU:
            if (lParam == '-' && IsZoomed(hwnd))
                return SendMessage(GetParent(c->handle()), WM_SYSCOMMAND, SC_KEYMENU, '-');
            if (lParam == '-') return DefWindowProc(hwnd, WM_SYSCOMMAND, SC_KEYMENU, ' ');
            break;
        case SC_NEXTWINDOW: SendMessage(c->handle(), WM_MDINEXT, hwnd, 0); return 0;
        case SC_PREVWINDOW: SendMessage(c->handle(), WM_MDINEXT, hwnd, 1); return 0;
        case SC_MAXIMIZE: SendMessage(c->handle(), WM_MDIMAXIMIZE, hwnd, 0); return 0;
        case SC_MOVE:
        case SC_SIZE:
            // A maximized child's frame is out of sight; it does not move.
            if (IsZoomed(hwnd)) return 0;
            break;
        default: break;
        }
        return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

BOOL TranslateMDISysAccel(HWND hwndClient, MSG* msg) {
    if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
    MdiClient* c = ClientOf(hwndClient);
    if (!c || !c->active() || !IsWindowEnabled(c->active())) return FALSE;
    if (GetKeyState(VK_CONTROL) >= 0) return FALSE;
    UINT command;
    switch (msg->wParam) {
    case VK_F4: command = SC_CLOSE; break;
    case VK_F6:
    case VK_TAB: command = GetKeyState(VK_SHIFT) < 0 ? SC_PREVWINDOW : SC_NEXTWINDOW; break;
    default: return FALSE;
    }
    SendMessage(c->active(), WM_SYSCOMMAND, command, MAKELONG(msg->wParam, 0));
    return TRUE;
}
