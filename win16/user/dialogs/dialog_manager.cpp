// The dialog manager's keyboard: Tab and Shift+Tab through the WS_TABSTOP controls in template order,
// arrows within a WS_GROUP group, Enter for the default button, Esc for IDCANCEL and mnemonics.
#include "user/dialogs/dialog_manager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "gdi/mnemonic.h"
#include "kernel/far_stack.h"
#include "user/dialogs/dialog.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace win16::user {

namespace {

// The dialog's direct children in window order, which for a dialog is the template's.
std::vector<HWND> Controls(HWND dialog) {
    std::vector<HWND> list;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        list.push_back(h);
    return list;
}

DWORD StyleOf(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

bool Usable(HWND hwnd) {
    DWORD style = StyleOf(hwnd);
    return (style & WS_VISIBLE) && !(style & WS_DISABLED);
}

// The control hwnd belongs to among the dialog's direct children.
HWND DirectChild(HWND dialog, HWND hwnd) {
    while (hwnd && GetParent(hwnd) != dialog) {
        hwnd = GetParent(hwnd);
        if (!(StyleOf(hwnd) & WS_CHILD)) return 0;
    }
    return hwnd;
}

// The keys the dialog manager moves the focus or presses a button with.
bool IsNavigationKey(WPARAM vk) {
    switch (vk) {
    case VK_TAB:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_RETURN:
    case VK_EXECUTE:
    case VK_ESCAPE:
    case VK_CANCEL: return true;
    default: return false;
    }
}

UINT CodeOf(HWND control, const MSG* msg) {
    if (!msg) return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, 0));
    kernel::FarStackFrame frame;
    FarPtr<MSG> record = frame.push(*msg);
    return static_cast<UINT>(SendMessage(control, WM_GETDLGCODE, 0, static_cast<LPARAM>(record.value())));
}

void SetDefaultLook(HWND button, bool heavy) {
    UINT code = CodeOf(button, nullptr);
    if (heavy && (code & DLGC_UNDEFPUSHBUTTON)) SendMessage(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    if (!heavy && (code & DLGC_DEFPUSHBUTTON)) SendMessage(button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
}

std::string TextOf(HWND hwnd) {
    char buffer[256] = {};
    GetWindowText(hwnd, buffer, sizeof buffer);
    return buffer;
}

void Command(HWND dialog, WORD id, HWND control) {
    SendMessage(dialog, WM_COMMAND, id, MAKELPARAM(control, BN_CLICKED));
}

// Enter: the focused push button, else the default button (DM_GETDEFID), else IDOK.
void PressDefault(HWND dialog, HWND focus) {
    if (focus && (CodeOf(focus, nullptr) & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON))) {
        if (IsWindowEnabled(focus)) Command(dialog, static_cast<WORD>(GetDlgCtrlID(focus)), focus);
        return;
    }
    LRESULT def = SendMessage(dialog, DM_GETDEFID, 0, 0);
    WORD id = HIWORD(def) == DC_HASDEFID ? LOWORD(def) : IDOK;
    HWND button = GetDlgItem(dialog, id);
    if (button && !IsWindowEnabled(button)) {
        MessageBeep(0);
        return;
    }
    Command(dialog, id, button);
}

// A mnemonic reached: a static passes the focus to the next control that takes it; a button is
// pressed; anything else takes the focus.
void ActivateMnemonic(HWND dialog, HWND control) {
    UINT code = CodeOf(control, nullptr);
    if (code & DLGC_STATIC) {
        std::vector<HWND> list = Controls(dialog);
        auto it = std::find(list.begin(), list.end(), control);
        for (++it; it != list.end(); ++it) {
            if (!Usable(*it) || (CodeOf(*it, nullptr) & DLGC_STATIC)) continue;
            DialogSetFocus(dialog, *it);
            return;
        }
        return;
    }
    if (code & DLGC_BUTTON) {
        if (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) {
            Command(dialog, static_cast<WORD>(GetDlgCtrlID(control)), control);
            return;
        }
        DialogSetFocus(dialog, control);
        if (GetFocus() == control && !(code & DLGC_RADIOBUTTON)) {
            // The button clicks itself as it does for the space bar.
            SendMessage(control, WM_KEYDOWN, VK_SPACE, 0);
            SendMessage(control, WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0000000L));
        }
        return;
    }
    DialogSetFocus(dialog, control);
}

// Tabbing into a group of radio buttons lands on the one that is checked, so that arriving never
// changes the choice; a group with none checked keeps its tab stop.
HWND CheckedRadioOfGroup(HWND dialog, HWND arrived) {
    if (!(CodeOf(arrived, nullptr) & DLGC_RADIOBUTTON)) return arrived;
    HWND h = arrived;
    do {
        if ((CodeOf(h, nullptr) & DLGC_RADIOBUTTON) && SendMessage(h, BM_GETCHECK, 0, 0)) return h;
        h = GetNextDlgGroupItem(dialog, h, FALSE);
    } while (h && h != arrived);
    return arrived;
}

// Where Tab or Shift+Tab goes from control: the next tab stop, or the checked button of its group,
// passing over the group that control itself belongs to.
HWND NextTabTarget(HWND dialog, HWND control, bool back) {
    HWND from = control;
    for (std::size_t n = Controls(dialog).size(); n > 0; --n) {
        HWND next = GetNextDlgTabItem(dialog, from, back);
        if (!next || next == from) return next;
        HWND target = CheckedRadioOfGroup(dialog, next);
        if (target != control) return target;
        from = next;
    }
    return 0;
}

} // namespace

HWND FirstTabItem(HWND dialog) {
    for (HWND h : Controls(dialog))
        if (Usable(h) && (StyleOf(h) & WS_TABSTOP)) return h;
    return 0;
}

void DialogSetFocus(HWND dialog, HWND control) {
    UiLayer* ui = UiLayer::tryCurrent();
    DialogState* s = ui ? ui->dialogs().find(dialog) : nullptr;
    HWND old = GetFocus();
    UINT code = CodeOf(control, nullptr);
    // The heavy border follows the focus between push buttons and goes back to the default after.
    bool toPush = (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0;
    HWND def = s && s->defId ? GetDlgItem(dialog, s->defId) : 0;
    if (old && old != control && IsChild(dialog, old) && (CodeOf(old, nullptr) & DLGC_DEFPUSHBUTTON) &&
        (toPush || old != def))
        SetDefaultLook(old, false);
    if (toPush)
        SetDefaultLook(control, true);
    else if (def && def != control)
        SetDefaultLook(def, true);
    SetFocus(control);
    if (s && GetFocus() == control) s->lastFocus = control;
    if ((code & DLGC_HASSETSEL) && GetFocus() == control)
        SendMessage(control, EM_SETSEL, 0, MAKELONG(0, 0xFFFF));
}

void NextDialogControl(HWND dialog, WPARAM wParam, LPARAM lParam) {
    HWND target = 0;
    if (LOWORD(lParam)) {
        target = static_cast<HWND>(wParam);
    } else {
        target = GetNextDlgTabItem(dialog, DirectChild(dialog, GetFocus()), wParam != 0);
    }
    if (target && IsChild(dialog, target)) DialogSetFocus(dialog, target);
}

HWND ControlWithMnemonic(HWND dialog, HWND from, char ch) {
    std::vector<HWND> list = Controls(dialog);
    if (list.empty()) return 0;
    std::size_t start = 0;
    if (auto it = std::find(list.begin(), list.end(), from); it != list.end())
        start = static_cast<std::size_t>(it - list.begin()) + 1;
    for (std::size_t n = 0; n < list.size(); ++n) {
        HWND h = list[(start + n) % list.size()];
        if (!Usable(h)) continue;
        UINT code = CodeOf(h, nullptr);
        if ((code & DLGC_STATIC) && (StyleOf(h) & SS_NOPREFIX)) continue;
        if (!(code & (DLGC_STATIC | DLGC_BUTTON))) continue;
        if (gdi::MnemonicOf(TextOf(h)) == ch) return h;
    }
    return 0;
}

bool DialogMessage(HWND dialog, MSG& msg, bool callFilter) {
    if (!IsWindow(dialog) || (msg.hwnd != dialog && !IsChild(dialog, msg.hwnd))) return false;
    if (callFilter && CallMsgFilter(&msg, MSGF_DIALOGBOX)) return true;
    HWND focus = GetFocus();
    HWND control = focus && IsChild(dialog, focus) ? focus : 0;
    // The focus is asked what it wants only about the keys the dialog would act on.
    auto codeOfFocus = [&] { return control ? CodeOf(control, &msg) : 0u; };
    switch (msg.message) {
    case WM_KEYDOWN: {
        if (!IsNavigationKey(msg.wParam)) break;
        const UINT code = codeOfFocus();
        if (code & DLGC_WANTMESSAGE) break;
        switch (msg.wParam) {
        case VK_TAB: {
            if (code & DLGC_WANTTAB) break;
            bool back = GetKeyState(VK_SHIFT) < 0;
            if (HWND next = NextTabTarget(dialog, DirectChild(dialog, control), back))
                DialogSetFocus(dialog, next);
            return true;
        }
        case VK_LEFT:
        case VK_UP:
        case VK_RIGHT:
        case VK_DOWN: {
            if (code & DLGC_WANTARROWS) break;
            bool back = msg.wParam == VK_LEFT || msg.wParam == VK_UP;
            if (HWND next = GetNextDlgGroupItem(dialog, DirectChild(dialog, control), back))
                DialogSetFocus(dialog, next);
            return true;
        }
        case VK_RETURN:
        case VK_EXECUTE: PressDefault(dialog, control); return true;
        case VK_ESCAPE:
        case VK_CANCEL: Command(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL)); return true;
        default: break;
        }
        break;
    }
    case WM_CHAR:
        if (codeOfFocus() & (DLGC_WANTCHARS | DLGC_WANTMESSAGE)) break;
        [[fallthrough]];
    case WM_SYSCHAR: {
        char ch = static_cast<char>(std::toupper(static_cast<unsigned char>(msg.wParam)));
        if (HWND target = ch ? ControlWithMnemonic(dialog, DirectChild(dialog, control), ch) : 0) {
            ActivateMnemonic(dialog, target);
            return true;
        }
        if (msg.message == WM_CHAR) {
            // A letter no control answers to is swallowed with a beep, as a dialog has no use for it.
            if (msg.wParam >= ' ') MessageBeep(0);
            return true;
        }
        break;
    }
    default: break;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

} // namespace win16::user

using namespace win16;
using namespace win16::user;

namespace {

DWORD StyleBits(HWND hwnd) {
    return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
}

std::vector<HWND> ChildrenInOrder(HWND dialog) {
    std::vector<HWND> list;
    for (HWND h = GetWindow(dialog, GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
        list.push_back(h);
    return list;
}

} // namespace

HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = ChildrenInOrder(dialog);
    if (list.empty()) return 0;
    auto it = std::find(list.begin(), list.end(), control);
    std::size_t at =
        it == list.end() ? (previous ? 0 : list.size() - 1) : static_cast<std::size_t>(it - list.begin());
    for (std::size_t n = 1; n <= list.size(); ++n) {
        std::size_t i = previous ? (at + list.size() - n) % list.size() : (at + n) % list.size();
        DWORD style = StyleBits(list[i]);
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED)) return list[i];
    }
    return control;
}

HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous) {
    std::vector<HWND> list = ChildrenInOrder(dialog);
    auto it = std::find(list.begin(), list.end(), control);
    if (it == list.end()) return 0;
    // The group: from the control with WS_GROUP at or before this one to the one before the next WS_GROUP.
    std::size_t at = static_cast<std::size_t>(it - list.begin());
    std::size_t first = at;
    while (first > 0 && !(StyleBits(list[first]) & WS_GROUP))
        --first;
    std::size_t last = at + 1;
    while (last < list.size() && !(StyleBits(list[last]) & WS_GROUP))
        ++last;
    std::size_t count = last - first;
    for (std::size_t n = 1; n <= count; ++n) {
        std::size_t offset = previous ? (at - first + count - n) % count : (at - first + n) % count;
        HWND h = list[first + offset];
        DWORD style = StyleBits(h);
        if ((style & WS_VISIBLE) && !(style & WS_DISABLED)) return h;
    }
    return control;
}

BOOL IsDialogMessage(HWND dialog, MSG* msg) {
    if (!msg) return FALSE;
    return DialogMessage(dialog, *msg, true) ? TRUE : FALSE;
}
