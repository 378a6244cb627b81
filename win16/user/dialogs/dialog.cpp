// Dialog windows: DefDlgProc, making a dialog from a template, the modal loop and the dialog functions.
#include "user/dialogs/dialog.h"

#include <algorithm>

#include "kernel/far_stack.h"
#include "user/dialogs/dialog_manager.h"
#include "user/nonclient/nonclient.h"
#include "user/ui/template_reader.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"
#include "win16/user.h"
#include "windows.h"

namespace win16::user {

DialogState* DialogTable::find(HWND hwnd) {
    auto it = states_.find(hwnd);
    return it == states_.end() ? nullptr : it->second.get();
}

DialogState& DialogTable::attach(HWND hwnd) {
    auto& slot = states_[hwnd];
    slot = std::make_unique<DialogState>();
    return *slot;
}

void DialogTable::detach(HWND hwnd) {
    auto it = states_.find(hwnd);
    if (it == states_.end()) return;
    if (it->second->ownsFont && it->second->font) DeleteObject(it->second->font);
    states_.erase(it);
}

namespace {

DialogState* StateOf(HWND hwnd) {
    UiLayer* ui = UiLayer::tryCurrent();
    return ui ? ui->dialogs().find(hwnd) : nullptr;
}

// Messages whose answer is the dialog procedure's own return value rather than DWL_MSGRESULT.
bool AnswersDirectly(UINT message) {
    switch (message) {
    case WM_CTLCOLOR:
    case WM_COMPAREITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_QUERYDRAGICON:
    case WM_INITDIALOG: return true;
    default: return false;
    }
}

void PaintBackground(HWND hwnd, HDC dc) {
    HBRUSH brush = static_cast<HBRUSH>(
        SendMessage(hwnd, WM_CTLCOLOR, static_cast<WPARAM>(dc), MAKELPARAM(hwnd, CTLCOLOR_DLG)));
    if (!brush) brush = static_cast<HBRUSH>(COLOR_WINDOW + 1);
    RECT r;
    GetClientRect(hwnd, &r);
    FillRect(dc, &r, brush);
}

LRESULT DefaultDialogMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* s = StateOf(hwnd);
    switch (message) {
    case WM_ERASEBKGND: PaintBackground(hwnd, static_cast<HDC>(wParam)); return 1;
    case WM_ACTIVATE:
        if (!s) break;
        if (wParam == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd, focus)) s->lastFocus = focus;
        } else if (!IsIconic(hwnd)) {
            HWND target = s->lastFocus && IsWindow(s->lastFocus) && IsChild(hwnd, s->lastFocus)
                              ? s->lastFocus
                              : FirstTabItem(hwnd);
            if (target)
                DialogSetFocus(hwnd, target);
            else
                SetFocus(hwnd);
        }
        return 0;
    case WM_SETFOCUS:
        if (s && s->lastFocus && IsWindow(s->lastFocus) && IsChild(hwnd, s->lastFocus))
            DialogSetFocus(hwnd, s->lastFocus);
        return 0;
    case WM_CLOSE: {
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (cancel && !IsWindowEnabled(cancel)) {
            MessageBeep(0);
            return 0;
        }
        PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(cancel, BN_CLICKED));
        return 0;
    }
    case WM_NEXTDLGCTL: NextDialogControl(hwnd, wParam, lParam); return 0;
    case DM_GETDEFID:
        if (s && s->defId) return MAKELONG(s->defId, DC_HASDEFID);
        return 0;
    case DM_SETDEFID: {
        if (!s) return FALSE;
        // The old default button loses its heavy border, the new one gets it.
        if (HWND old = s->defId ? GetDlgItem(hwnd, s->defId) : 0;
            old && (SendMessage(old, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
            SendMessage(old, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
        s->defId = wParam;
        if (HWND now = GetDlgItem(hwnd, wParam);
            now && (SendMessage(now, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
            SendMessage(now, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        return TRUE;
    }
    case WM_GETFONT: return s ? s->font : 0;
    case WM_NCDESTROY:
        if (UiLayer* ui = UiLayer::tryCurrent()) ui->dialogs().detach(hwnd);
        break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

LRESULT DialogClassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefDlgProc(hwnd, message, wParam, lParam);
}

HFONT MakeDialogFont(const DialogTemplate& t) {
    INT pixels = static_cast<INT>(-((static_cast<LONG>(t.pointSize) * 96 + 36) / 72));
    return CreateFont(pixels, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, VARIABLE_PITCH | FF_SWISS,
                      t.faceName.c_str());
}

// The window rectangle whose client area is client (screen coordinates) for a window of this style.
RECT WindowForClient(DWORD style, DWORD exStyle, bool menu, const RECT& client) {
    Window probe;
    probe.style = style & ~WS_CHILD;
    probe.exStyle = exStyle;
    probe.id = menu ? 1 : 0;
    RECT big{0, 0, 2000, 2000};
    RECT inner = LayoutFrame(probe, big).client;
    return RECT{static_cast<INT>(client.left - inner.left), static_cast<INT>(client.top - inner.top),
                static_cast<INT>(client.right + (big.right - inner.right)),
                static_cast<INT>(client.bottom + (big.bottom - inner.bottom))};
}

HWND TopOwner(HWND owner) {
    while (owner && (GetWindowLong(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    return owner;
}

HMENU LoadTemplateMenu(HINSTANCE instance, const TemplateName& name) {
    if (name.empty()) return 0;
    return name.isOrdinal ? LoadMenu(instance, MAKEINTRESOURCE(name.ordinal))
                          : LoadMenu(instance, name.text.c_str());
}

} // namespace

void RegisterDialogClass() {
    WNDCLASS wc{};
    wc.style = CS_GLOBALCLASS | CS_SAVEBITS | CS_DBLCLKS;
    wc.lpfnWndProc = DialogClassProc;
    wc.cbWndExtra = DLGWINDOWEXTRA;
    wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(IDC_ARROW));
    wc.lpszClassName = kDialogClass;
    RegisterClass(&wc);
}

HWND CreateDialogFromTemplate(HINSTANCE instance, const DialogTemplate& t, HWND ownerIn, DLGPROC proc,
                              LPARAM init, bool modal) {
    UiLayer* ui = UiLayer::tryCurrent();
    if (!ui) return 0;
    HWND owner = TopOwner(ownerIn);
    const HWND focusBefore = GetFocus(); // before WM_INITDIALOG can move it into the dialog
    HFONT font = 0;
    bool ownsFont = false;
    if ((t.style & DS_SETFONT) && t.pointSize) {
        font = MakeDialogFont(t);
        ownsFont = font != 0;
    }
    DialogUnits units = UnitsOfFont(font);

    DWORD style = t.style & ~(WS_VISIBLE | DS_SETFONT);
    DWORD exStyle = (t.style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0;
    HMENU menu = LoadTemplateMenu(instance, t.menu);
    RECT client{units.toPixelsX(t.x), units.toPixelsY(t.y), units.toPixelsX(static_cast<INT>(t.x + t.cx)),
                units.toPixelsY(static_cast<INT>(t.y + t.cy))};
    bool child = (t.style & WS_CHILD) != 0;
    if (!child && owner && !(t.style & DS_ABSALIGN)) {
        POINT origin{0, 0};
        ClientToScreen(owner, &origin);
        OffsetRect(&client, origin.x, origin.y);
    }
    RECT frame = child ? client : WindowForClient(style, exStyle, menu != 0, client);
    if (!child) {
        // A dialog stays on the screen.
        INT w = static_cast<INT>(frame.right - frame.left), h = static_cast<INT>(frame.bottom - frame.top);
        INT x = std::clamp<INT>(frame.left, 0,
                                std::max<INT>(0, static_cast<INT>(GetSystemMetrics(SM_CXSCREEN) - w)));
        INT y = std::clamp<INT>(frame.top, 0,
                                std::max<INT>(0, static_cast<INT>(GetSystemMetrics(SM_CYSCREEN) - h)));
        OffsetRect(&frame, static_cast<INT>(x - frame.left), static_cast<INT>(y - frame.top));
    }
    const char* cls = t.className.empty() ? kDialogClass : t.className.c_str();
    HWND dialog =
        CreateWindowEx(exStyle, cls, t.caption.c_str(), style, frame.left, frame.top,
                       static_cast<INT>(frame.right - frame.left), static_cast<INT>(frame.bottom - frame.top),
                       child ? ownerIn : owner, child ? 0 : menu, instance, 0);
    if (!dialog) {
        if (menu) DestroyMenu(menu);
        if (ownsFont) DeleteObject(font);
        return 0;
    }
    DialogState& s = ui->dialogs().attach(dialog);
    s.proc = proc;
    s.font = font;
    s.ownsFont = ownsFont;
    s.units = units;
    s.modal = modal;
    s.owner = owner;
    if (modal) s.focusBefore = focusBefore;
    SetWindowLong(dialog, DWL_DLGPROC, static_cast<LONG>(User::current().procs().valueOf(proc)));
    if (font) SendMessage(dialog, WM_SETFONT, font, FALSE);

    for (const DialogItemTemplate& item : t.items) {
        RECT r{units.toPixelsX(item.x), units.toPixelsY(item.y),
               units.toPixelsX(static_cast<INT>(item.x + item.cx)),
               units.toPixelsY(static_cast<INT>(item.y + item.cy))};
        std::string text = item.text.isOrdinal ? "#" + std::to_string(item.text.ordinal) : item.text.text;
        HWND control = CreateWindowEx(0, item.className.c_str(), text.c_str(), item.style | WS_CHILD, r.left,
                                      r.top, static_cast<INT>(r.right - r.left),
                                      static_cast<INT>(r.bottom - r.top), dialog, item.id, instance, 0);
        if (!control) {
            DestroyWindow(dialog);
            return 0;
        }
        // The tab order is the window order: each control goes below the ones made before it.
        if (Window* c = User::current().windows().find(control); c && c->parent == dialog) {
            if (Window* d = User::current().windows().find(dialog)) {
                User::current().windows().unlink(*c);
                User::current().windows().link(*c, *d, HWND_BOTTOM);
            }
        }
        if (font) SendMessage(control, WM_SETFONT, font, FALSE);
        // The first default push button in the template is the dialog's default.
        if (!s.defId && (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON)) s.defId = item.id;
    }

    HWND first = FirstTabItem(dialog);
    LRESULT focusIt = SendMessage(dialog, WM_INITDIALOG, first, init);
    if (!IsWindow(dialog)) return 0;
    if (DialogState* again = ui->dialogs().find(dialog)) {
        HWND focus = GetFocus();
        if (focusIt && first)
            again->lastFocus = first;
        else if (focus && IsChild(dialog, focus))
            again->lastFocus = focus;
        if (t.style & WS_VISIBLE && !modal) {
            ShowWindow(dialog, SW_SHOWNORMAL);
            if (IsWindow(dialog) && again->lastFocus && IsWindow(again->lastFocus))
                DialogSetFocus(dialog, again->lastFocus);
        }
    }
    return IsWindow(dialog) ? dialog : 0;
}

INT RunModalDialog(HWND dialog, INT filterCode) {
    User& u = User::current();
    UiLayer& ui = UiLayer::current();
    DialogState* s = ui.dialogs().find(dialog);
    if (!s) return -1;
    HWND owner = s->owner;
    s->ownerWasEnabled = owner && IsWindowEnabled(owner);
    // The focus window hears WM_CANCELMODE once as the box comes up, so a capture or a menu it runs ends.
    // Disabling an owner that holds the focus or the capture already tells it.
    HWND focus = s->focusBefore;
    bool toldByDisabling =
        focus == owner && s->ownerWasEnabled && (GetFocus() == owner || GetCapture() == owner);
    if (focus && IsWindow(focus) && focus != dialog && !IsChild(dialog, focus) && !toldByDisabling)
        SendMessage(focus, WM_CANCELMODE, 0, 0);
    if (!(s = ui.dialogs().find(dialog))) return -1;
    if (s->ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, FALSE);
    bool idleMessages = !(GetWindowLong(dialog, GWL_STYLE) & DS_NOIDLEMSG);
    if (!s->ended) ShowWindow(dialog, SW_SHOWNORMAL);
    bool quit = false;
    WPARAM quitCode = 0;
    bool giveUp = false;
    bool idleTold = false; // the owner hears WM_ENTERIDLE once until a message is retrieved again
    for (;;) {
        s = ui.dialogs().find(dialog);
        if (!s || s->ended) break;
        MSG msg;
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
            if (idleMessages && !idleTold && owner && IsWindow(owner))
                SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, static_cast<LPARAM>(dialog));
            idleTold = true;
            if (!(s = ui.dialogs().find(dialog)) || s->ended) break;
            if (PeekMessage(&msg, 0, 0, 0, PM_NOREMOVE | PM_NOYIELD)) continue;
            // The host with every task asleep has nothing left to wait for.
            if (u.currentTask() == 0 && u.scheduler().idle()) {
                giveUp = true;
                break;
            }
            WaitMessage();
            continue;
        }
        idleTold = false;
        if (msg.message == WM_QUIT) {
            quit = true;
            quitCode = msg.wParam;
            break;
        }
        if (CallMsgFilter(&msg, filterCode)) continue;
        if (!DialogMessage(dialog, msg, false)) {
            TranslateMessage(&msg);
            DispatchMessage(&msg);
        }
    }
    INT result = -1;
    if ((s = ui.dialogs().find(dialog))) {
        result = giveUp && !s->ended ? -1 : s->result;
        // The owner comes back before the dialog goes, so that it is the one activated.
        if (s->ownerWasEnabled && IsWindow(owner)) EnableWindow(owner, TRUE);
        DestroyWindow(dialog);
    } else if (owner && IsWindow(owner) && !IsWindowEnabled(owner)) {
        EnableWindow(owner, TRUE);
    }
    if (quit) PostQuitMessage(static_cast<INT>(quitCode));
    return result;
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

namespace {

std::optional<DialogTemplate> TemplateOf(HINSTANCE instance, LPCSTR name) {
    std::span<const BYTE> bytes = ResourceBytes(instance, name, RT_DIALOG);
    if (bytes.empty()) return std::nullopt;
    return ReadDialogTemplate(bytes);
}

std::optional<DialogTemplate> TemplateAt(SEGPTR at) {
    // The template may reach to the end of its segment, no further.
    std::span<const BYTE> bytes = FarTemplateBytes(at);
    if (bytes.empty()) return std::nullopt;
    return ReadDialogTemplate(bytes);
}

INT RunFrom(const std::optional<DialogTemplate>& t, HINSTANCE instance, HWND owner, DLGPROC proc,
            LPARAM init) {
    if (!t || !UiLayer::tryCurrent()) return -1;
    HWND dialog = CreateDialogFromTemplate(instance, *t, owner, proc, init, true);
    if (!dialog) return -1;
    return RunModalDialog(dialog);
}

} // namespace

INT DialogBox(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return DialogBoxParam(instance, name, owner, proc, 0);
}

INT DialogBoxParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    return RunFrom(TemplateOf(instance, name), instance, owner, proc, init);
}

INT DialogBoxIndirect(HINSTANCE instance, HGLOBAL block, HWND owner, DLGPROC proc) {
    return DialogBoxIndirectParam(instance, block, owner, proc, 0);
}

INT DialogBoxIndirectParam(HINSTANCE instance, HGLOBAL block, HWND owner, DLGPROC proc, LPARAM init) {
    FarPtr<void> p = GlobalLock(block);
    if (!p.value()) return -1;
    std::optional<DialogTemplate> t = TemplateAt(p.value());
    GlobalUnlock(block);
    return RunFrom(t, instance, owner, proc, init);
}

HWND CreateDialog(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc) {
    return CreateDialogParam(instance, name, owner, proc, 0);
}

HWND CreateDialogParam(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM init) {
    auto t = TemplateOf(instance, name);
    if (!t || !UiLayer::tryCurrent()) return 0;
    return CreateDialogFromTemplate(instance, *t, owner, proc, init, false);
}

HWND CreateDialogIndirect(HINSTANCE instance, SEGPTR at, HWND owner, DLGPROC proc) {
    return CreateDialogIndirectParam(instance, at, owner, proc, 0);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, SEGPTR at, HWND owner, DLGPROC proc, LPARAM init) {
    auto t = TemplateAt(at);
    if (!t || !UiLayer::tryCurrent()) return 0;
    return CreateDialogFromTemplate(instance, *t, owner, proc, init, false);
}

void EndDialog(HWND dialog, INT result) {
    UiLayer* ui = UiLayer::tryCurrent();
    DialogState* s = ui ? ui->dialogs().find(dialog) : nullptr;
    if (!s) return;
    s->ended = true;
    s->result = result;
    // A modal dialog's loop sees the flag and ends; a modeless one is put out of sight.
    if (!s->modal) ShowWindow(dialog, SW_HIDE);
}

LRESULT DefDlgProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    DialogState* s = StateOf(hwnd);
    if (s && s->proc) {
        DLGPROC proc = s->proc;
        SetWindowLong(hwnd, DWL_MSGRESULT, 0);
        BOOL handled = proc(hwnd, message, wParam, lParam);
        if (AnswersDirectly(message)) {
            if (handled || message == WM_INITDIALOG) return handled;
        } else if (handled) {
            return IsWindow(hwnd) ? GetWindowLong(hwnd, DWL_MSGRESULT) : 0;
        }
        if (!IsWindow(hwnd)) return 0;
    }
    return DefaultDialogMessage(hwnd, message, wParam, lParam);
}

LONG GetDialogBaseUnits() {
    DialogUnits u = UnitsOfFont(0);
    return MAKELONG(u.baseX, u.baseY);
}

void MapDialogRect(HWND dialog, RECT* rect) {
    if (!rect) return;
    UiLayer* ui = UiLayer::tryCurrent();
    DialogState* s = ui ? ui->dialogs().find(dialog) : nullptr;
    DialogUnits u = s ? s->units : UnitsOfFont(0);
    *rect = u.toPixels(*rect);
}
