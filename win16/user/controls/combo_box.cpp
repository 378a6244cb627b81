#include "user/controls/combo_box.h"

#include <algorithm>
#include <string>

#include "user/controls/list_model.h"
#include "user/controls/control_font.h"
#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/face_painter.h"
#include "user/controls/far_text.h"
#include "user/controls/geometry.h"
#include "user/controls/list_box.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

struct ComboState : ControlState {
    HWND edit = 0;
    HWND list = 0;
    bool dropped = false;
    bool focused = false;
    bool extendedUI = false;
    bool quiet = false; // the combo box itself is changing the edit field
    HFONT font = 0;
    INT fieldHeight = 20;
    INT dropHeight = 100;
    INT totalHeight = 120; // the height it was made with: field and dropped list together
    DWORD listScroll = 0;  // WS_VSCROLL/WS_HSCROLL given to the combo box are its list's
};

using StatePtr = std::shared_ptr<ComboState>;

DWORD Style(HWND hwnd) {
    return StyleOf(hwnd);
}
UINT Kind(HWND hwnd) {
    return static_cast<UINT>(Style(hwnd) & 0x03);
}
bool Simple(HWND hwnd) {
    return Kind(hwnd) == CBS_SIMPLE;
}
bool HasEdit(HWND hwnd) {
    return Kind(hwnd) != CBS_DROPDOWNLIST;
}
bool OwnerDraw(HWND hwnd) {
    return (Style(hwnd) & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) != 0;
}
bool HasStrings(HWND hwnd) {
    return !OwnerDraw(hwnd) || (Style(hwnd) & CBS_HASSTRINGS);
}

void Notify(HWND hwnd, WORD code) {
    NotifyCommand(hwnd, code);
}

RECT ClientOf(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return r;
}

RECT ButtonRect(HWND hwnd, const ComboState& s) {
    RECT c = ClientOf(hwnd);
    if (Simple(hwnd)) return RECT{};
    return Rect(c.right - GetSystemMetrics(SM_CXVSCROLL), 0, c.right, s.fieldHeight);
}

RECT FieldRect(HWND hwnd, const ComboState& s) {
    RECT c = ClientOf(hwnd);
    RECT b = ButtonRect(hwnd, s);
    return Rect(0, 0, Simple(hwnd) ? c.right : b.left, s.fieldHeight);
}

LRESULT ToList(const ComboState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    return s.list ? SendMessage(s.list, message, wParam, lParam) : CB_ERR;
}

// What the list holds, read in place; nullptr before the list is made or after it went.
const ListModel* Items(const ComboState& s) {
    return s.list ? ListModelOf(s.list) : nullptr;
}

INT CurSel(const ComboState& s) {
    const ListModel* items = Items(s);
    return items ? items->cur() : CB_ERR;
}

INT ItemCount(const ComboState& s) {
    const ListModel* items = Items(s);
    return items ? items->count() : 0;
}

// An item's text; a list of values without texts has the value's bytes up to a zero one, as LB_GETTEXT
// writes them.
std::string ItemText(HWND hwnd, const ComboState& s, INT index) {
    const ListModel* items = Items(s);
    if (!items || !items->valid(index)) return {};
    if (HasStrings(hwnd)) return items->at(index).text;
    std::string bytes;
    for (DWORD value = items->at(index).data; value & 0xFF; value >>= 8)
        bytes.push_back(static_cast<char>(value & 0xFF));
    return bytes;
}

// Painted in its turn, after its parent: a combo box that takes the focus while its dialog comes up
// would otherwise draw itself before the dialog erases its background over it.
void Repaint(HWND hwnd) {
    InvalidateRect(hwnd, nullptr, TRUE);
}

// The field follows the list's selection.
void ShowSelection(HWND hwnd, const StatePtr& s) {
    INT sel = CurSel(*s);
    if (s->edit && HasStrings(hwnd)) {
        s->quiet = true;
        SetWindowText(s->edit, sel >= 0 ? ItemText(hwnd, *s, sel).c_str() : "");
        if (s->alive) SendMessage(s->edit, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
        if (s->alive) s->quiet = false;
    } else {
        Repaint(hwnd);
    }
}

// A dropped list is as tall as its items and its frame, never taller than what the combo box was made
// with leaves below the field; an empty one keeps room for one item.
INT DroppedHeight(const ComboState& s) {
    INT frame = static_cast<INT>(2 * GetSystemMetrics(SM_CYBORDER));
    if (s.listScroll & WS_HSCROLL) frame = static_cast<INT>(frame + GetSystemMetrics(SM_CYHSCROLL));
    const INT count = ItemCount(s);
    INT items = 0;
    for (INT i = 0; i < std::max<INT>(count, 1) && frame + items < s.dropHeight; ++i) {
        const LRESULT height = ToList(s, LB_GETITEMHEIGHT, static_cast<WPARAM>(i), 0);
        items = static_cast<INT>(items + (height > 0 ? height : s.fieldHeight));
    }
    return std::min<INT>(static_cast<INT>(frame + items), s.dropHeight);
}

void PlaceList(HWND hwnd, const ComboState& s) {
    if (!s.list) return;
    if (Simple(hwnd)) {
        RECT c = ClientOf(hwnd);
        MoveWindow(s.list, 0, s.fieldHeight, c.right,
                   std::max<INT>(0, static_cast<INT>(c.bottom - s.fieldHeight)), TRUE);
        return;
    }
    RECT w{};
    GetWindowRect(hwnd, &w);
    SetWindowPos(s.list, HWND_TOP, w.left, w.bottom, static_cast<INT>(w.right - w.left), DroppedHeight(s),
                 SWP_NOACTIVATE);
}

// The field takes `height`; a drop-down combo box is only as tall as its field, a simple one keeps its size
// and its list fills what the field leaves.
void FitField(HWND hwnd, ComboState& s, INT height) {
    s.fieldHeight = height;
    s.dropHeight = std::max<INT>(static_cast<INT>(s.totalHeight - height), height);
    RECT w{};
    GetWindowRect(hwnd, &w);
    if (!Simple(hwnd))
        SetWindowPos(hwnd, 0, 0, 0, static_cast<INT>(w.right - w.left), height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (s.edit) {
        RECT field = FieldRect(hwnd, s);
        MoveWindow(s.edit, 2, 2, static_cast<INT>(field.right - 4), static_cast<INT>(height - 4), TRUE);
    }
    if (Simple(hwnd)) PlaceList(hwnd, s);
    InvalidateRect(hwnd, nullptr, TRUE);
}

void OpenList(HWND hwnd, const StatePtr& s) {
    if (Simple(hwnd) || !s->list || s->dropped) return;
    Notify(hwnd, CBN_DROPDOWN);
    if (!s->alive) return;
    s->dropped = true;
    PlaceList(hwnd, *s);
    ShowWindow(s->list, SW_SHOWNA);
    SendMessage(s->list, kListStartTracking, 0, 0);
    Repaint(hwnd);
}

// How a dropped list closes: with the item under the highlight chosen, or with the choice cancelled.
enum class ListEnd : bool { Cancelled, Chosen };

void CloseList(HWND hwnd, const StatePtr& s, ListEnd end) {
    if (Simple(hwnd) || !s->list || !s->dropped) return;
    s->dropped = false;
    if (GetCapture() == s->list) ReleaseCapture();
    ShowWindow(s->list, SW_HIDE);
    Notify(hwnd, end == ListEnd::Chosen ? CBN_SELENDOK : CBN_SELENDCANCEL);
    if (s->alive) Notify(hwnd, CBN_CLOSEUP);
    if (s->alive) Repaint(hwnd);
}

void MoveSelection(HWND hwnd, const StatePtr& s, INT to) {
    INT count = ItemCount(*s);
    if (count <= 0) return;
    to = std::clamp<INT>(to, 0, static_cast<INT>(count - 1));
    if (to == CurSel(*s)) return;
    ToList(*s, LB_SETCURSEL, static_cast<WPARAM>(to), 0);
    if (!s->alive) return;
    ShowSelection(hwnd, s);
    if (s->alive) Notify(hwnd, CBN_SELCHANGE);
}

// Keys the combo box answers, whether they reach it or its edit field; true when it used the key.
bool ComboKey(HWND hwnd, const StatePtr& s, UINT message, WORD vk) {
    bool alt = message == WM_SYSKEYDOWN;
    if (vk == VK_F4 || (alt && (vk == VK_DOWN || vk == VK_UP))) {
        if (Simple(hwnd)) return false;
        s->dropped ? CloseList(hwnd, s, ListEnd::Chosen) : OpenList(hwnd, s);
        return true;
    }
    if (message != WM_KEYDOWN) return false;
    if (s->dropped && (vk == VK_RETURN || vk == VK_ESCAPE)) {
        CloseList(hwnd, s, vk == VK_RETURN ? ListEnd::Chosen : ListEnd::Cancelled);
        return true;
    }
    INT sel = CurSel(*s);
    INT count = ItemCount(*s);
    switch (vk) {
    case VK_UP:
    case VK_LEFT:
        if (vk == VK_LEFT && HasEdit(hwnd)) return false;
        MoveSelection(hwnd, s, sel < 0 ? 0 : static_cast<INT>(sel - 1));
        return true;
    case VK_DOWN:
    case VK_RIGHT:
        if (vk == VK_RIGHT && HasEdit(hwnd)) return false;
        MoveSelection(hwnd, s, sel < 0 ? 0 : static_cast<INT>(sel + 1));
        return true;
    case VK_PRIOR: MoveSelection(hwnd, s, static_cast<INT>(sel - 8)); return true;
    case VK_NEXT: MoveSelection(hwnd, s, static_cast<INT>(sel + 8)); return true;
    case VK_HOME:
        if (HasEdit(hwnd)) return false;
        MoveSelection(hwnd, s, 0);
        return true;
    case VK_END:
        if (HasEdit(hwnd)) return false;
        MoveSelection(hwnd, s, static_cast<INT>(count - 1));
        return true;
    default: return false;
    }
}

// While the list is down, Enter and Esc are the combo box's, to close it, not the dialog's buttons'.
// lParam is the far MSG the dialog manager asks about.
LRESULT DialogCode(const ComboState& s, LPARAM lParam) {
    constexpr LRESULT kAlways = DLGC_WANTARROWS | DLGC_WANTCHARS;
    FarPtr<MSG> asked(static_cast<SEGPTR>(lParam));
    if (!s.dropped || !lParam || IsBadReadPtr(asked, sizeof(MSG))) return kAlways;
    const MSG m = asked.read();
    const bool closes = m.message == WM_KEYDOWN && (m.wParam == VK_RETURN || m.wParam == VK_ESCAPE);
    return closes ? kAlways | DLGC_WANTMESSAGE : kAlways;
}

void Paint(HWND hwnd, ComboState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    RECT c = ClientOf(hwnd);
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_EDIT);
    RECT field = FieldRect(hwnd, s);
    if (Simple(hwnd)) {
        FillRect(dc, &field, brush);
        EndPaint(hwnd, &ps);
        return;
    }
    FillRect(dc, &c, brush);
    FrameBox(dc, field, GetSysColor(COLOR_WINDOWFRAME));
    DrawArrowButton(dc, ButtonRect(hwnd, s), ArrowDirection::Down, false, IsWindowEnabled(hwnd) != 0);
    if (!HasEdit(hwnd)) {
        RECT inner = Inset(field, 2);
        INT sel = CurSel(s);
        if (OwnerDraw(hwnd)) {
            DRAWITEMSTRUCT di{};
            di.CtlType = ODT_COMBOBOX;
            di.CtlID = ControlId(hwnd);
            di.itemID = static_cast<UINT>(sel);
            di.itemAction = ODA_DRAWENTIRE;
            di.itemState = static_cast<UINT>((s.focused && !s.dropped ? ODS_SELECTED | ODS_FOCUS : 0) |
                                             (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
            di.hwndItem = hwnd;
            di.hDC = dc;
            di.rcItem = inner;
            di.itemData =
                sel >= 0 ? static_cast<DWORD>(ToList(s, LB_GETITEMDATA, static_cast<WPARAM>(sel), 0)) : 0;
            SendDrawItem(NotifyTarget(hwnd), di);
        } else {
            std::string text = sel >= 0 ? ItemText(hwnd, s, sel) : std::string();
            bool highlight = s.focused && !s.dropped;
            COLORREF oldText = GetTextColor(dc);
            if (highlight) {
                FillRect(dc, &inner, SysColorBrush(COLOR_HIGHLIGHT));
                SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
            }
            HGDIOBJ oldFont = SelectObject(dc, FontOrSystem(s.font));
            INT oldMode = SetBkMode(dc, TRANSPARENT);
            RECT label = Rect(inner.left + 1, inner.top, inner.right, inner.bottom);
            DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &label,
                     DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
            SetBkMode(dc, oldMode);
            SelectObject(dc, oldFont);
            SetTextColor(dc, oldText);
            if (highlight) DrawFocusDots(dc, inner);
        }
    }
    EndPaint(hwnd, &ps);
}

void Create(HWND hwnd, const StatePtr& s, LPARAM lParam) {
    CREATESTRUCT cs = FarPtr<CREATESTRUCT>(static_cast<SEGPTR>(lParam)).read();
    DWORD style = Style(hwnd);
    s->fieldHeight = static_cast<INT>(MeasureFont(s->font).height + 8);
    if (OwnerDraw(hwnd)) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = ODT_COMBOBOX;
        mi.CtlID = ControlId(hwnd);
        mi.itemID = 0xFFFF; // the selection field
        mi.itemWidth = static_cast<UINT>(cs.cx);
        mi.itemHeight = static_cast<UINT>(s->fieldHeight - 6);
        s->fieldHeight = static_cast<INT>(
            std::clamp<UINT>(SendMeasureItem(NotifyTarget(hwnd), mi).itemHeight, 1, 255) + 6);
        if (!s->alive) return;
    }
    s->totalHeight = cs.cy;
    s->dropHeight = std::max<INT>(static_cast<INT>(cs.cy - s->fieldHeight), s->fieldHeight);
    HINSTANCE instance = GetWindowWord(hwnd, GWW_HINSTANCE);
    DWORD listStyle = LBS_NOTIFY | s->listScroll | WS_BORDER | LBS_NOINTEGRALHEIGHT;
    if (style & CBS_SORT) listStyle |= LBS_SORT;
    if (style & CBS_OWNERDRAWFIXED) listStyle |= LBS_OWNERDRAWFIXED;
    if (style & CBS_OWNERDRAWVARIABLE) listStyle |= LBS_OWNERDRAWVARIABLE;
    if (style & CBS_HASSTRINGS) listStyle |= LBS_HASSTRINGS;
    if (style & CBS_DISABLENOSCROLL) listStyle |= LBS_DISABLENOSCROLL;
    RECT c = ClientOf(hwnd);
    if (HasEdit(hwnd)) {
        DWORD editStyle = WS_CHILD | WS_VISIBLE | ((style & CBS_AUTOHSCROLL) ? ES_AUTOHSCROLL : 0);
        RECT field = FieldRect(hwnd, *s);
        s->edit = CreateWindow("Edit", "", editStyle, 2, 2, static_cast<INT>(field.right - 4),
                               static_cast<INT>(s->fieldHeight - 4), hwnd, kComboEditId, instance, 0);
        if (!s->alive) return;
    }
    SEGPTR self = static_cast<SEGPTR>(hwnd);
    if (Simple(hwnd)) {
        s->list = CreateWindow("ComboLBox", "", listStyle | WS_CHILD | WS_VISIBLE, 0, s->fieldHeight, c.right,
                               std::max<INT>(0, static_cast<INT>(c.bottom - s->fieldHeight)), hwnd,
                               kComboListId, instance, self);
    } else {
        // A popup's hMenu is its menu bar, so the dropped list gets none: an id there would put an empty
        // bar above its items.
        s->list = CreateWindow("ComboLBox", "", listStyle | WS_POPUP, 0, 0, c.right, s->dropHeight, hwnd, 0,
                               instance, self);
        if (!s->alive) return;
        // The window itself is only the field; the list drops below it.
        SetWindowPos(hwnd, 0, 0, 0, cs.cx, s->fieldHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

LRESULT FromChild(HWND hwnd, const StatePtr& s, WPARAM, LPARAM lParam) {
    HWND from = static_cast<HWND>(LOWORD(lParam));
    WORD code = HIWORD(lParam);
    if (from && from == s->list) {
        switch (code) {
        case LBN_SELCHANGE:
            ShowSelection(hwnd, s);
            if (s->alive) Notify(hwnd, CBN_SELCHANGE);
            break;
        case LBN_DBLCLK: Notify(hwnd, CBN_DBLCLK); break;
        case static_cast<WORD>(LBN_ERRSPACE): Notify(hwnd, static_cast<WORD>(CBN_ERRSPACE)); break;
        default: break;
        }
    } else if (from && from == s->edit) {
        switch (code) {
        case EN_CHANGE:
            if (!s->quiet) Notify(hwnd, CBN_EDITCHANGE);
            break;
        case EN_UPDATE:
            if (!s->quiet) Notify(hwnd, CBN_EDITUPDATE);
            break;
        case EN_SETFOCUS:
            if (!s->focused) {
                s->focused = true;
                Notify(hwnd, CBN_SETFOCUS);
            }
            break;
        case EN_KILLFOCUS: {
            HWND to = GetFocus();
            if (to == s->list || to == hwnd) break;
            CloseList(hwnd, s, ListEnd::Cancelled);
            if (s->alive && s->focused) {
                s->focused = false;
                Notify(hwnd, CBN_KILLFOCUS);
            }
            break;
        }
        case EN_ERRSPACE: Notify(hwnd, static_cast<WORD>(CBN_ERRSPACE)); break;
        default: break;
        }
    }
    return 0;
}

LRESULT ComboMessage(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case CB_GETEDITSEL: return s->edit ? SendMessage(s->edit, EM_GETSEL, 0, 0) : CB_ERR;
    case CB_LIMITTEXT:
        if (!s->edit) return CB_ERR;
        SendMessage(s->edit, EM_LIMITTEXT, wParam, 0);
        return TRUE;
    case CB_SETEDITSEL:
        if (!s->edit) return CB_ERR;
        SendMessage(s->edit, EM_SETSEL, 0, lParam);
        return TRUE;
    case CB_ADDSTRING: return ToList(*s, LB_ADDSTRING, wParam, lParam);
    case CB_INSERTSTRING: return ToList(*s, LB_INSERTSTRING, wParam, lParam);
    case CB_DELETESTRING: {
        LRESULT r = ToList(*s, LB_DELETESTRING, wParam, lParam);
        if (s->alive && !HasEdit(hwnd)) Repaint(hwnd);
        return r;
    }
    case CB_DIR: return ToList(*s, LB_DIR, wParam, lParam);
    case CB_GETCOUNT: return ToList(*s, LB_GETCOUNT, 0, 0);
    case CB_GETCURSEL: return ToList(*s, LB_GETCURSEL, 0, 0);
    case CB_GETLBTEXT: return ToList(*s, LB_GETTEXT, wParam, lParam);
    case CB_GETLBTEXTLEN: return ToList(*s, LB_GETTEXTLEN, wParam, 0);
    case CB_RESETCONTENT:
        ToList(*s, LB_RESETCONTENT, 0, 0);
        if (s->alive) ShowSelection(hwnd, s);
        return CB_OKAY;
    case CB_FINDSTRING: return ToList(*s, LB_FINDSTRING, wParam, lParam);
    case CB_FINDSTRINGEXACT: return ToList(*s, LB_FINDSTRINGEXACT, wParam, lParam);
    case CB_SELECTSTRING: {
        LRESULT r = ToList(*s, LB_SELECTSTRING, wParam, lParam);
        if (r != CB_ERR && s->alive) ShowSelection(hwnd, s);
        return r;
    }
    case CB_SETCURSEL: {
        LRESULT r = ToList(*s, LB_SETCURSEL, wParam, 0);
        if (s->alive) ShowSelection(hwnd, s);
        return r;
    }
    case CB_SHOWDROPDOWN: wParam ? OpenList(hwnd, s) : CloseList(hwnd, s, ListEnd::Cancelled); return TRUE;
    case CB_GETITEMDATA: return ToList(*s, LB_GETITEMDATA, wParam, 0);
    case CB_SETITEMDATA: return ToList(*s, LB_SETITEMDATA, wParam, lParam);
    case CB_GETDROPPEDCONTROLRECT: {
        FarPtr<RECT> out(static_cast<SEGPTR>(lParam));
        if (IsBadWritePtr(out, sizeof(RECT))) return CB_ERR;
        RECT w{};
        GetWindowRect(hwnd, &w);
        out.write(Simple(hwnd) ? w : Rect(w.left, w.top, w.right, w.bottom + s->dropHeight));
        return CB_OKAY;
    }
    case CB_SETITEMHEIGHT: {
        INT index = static_cast<INT>(wParam);
        if (index == -1) {
            INT h = static_cast<INT>(LOWORD(lParam));
            if (h <= 0 || h > 255) return CB_ERR;
            FitField(hwnd, *s, static_cast<INT>(h + 6));
            return CB_OKAY;
        }
        return ToList(*s, LB_SETITEMHEIGHT, wParam, lParam);
    }
    case CB_GETITEMHEIGHT:
        if (static_cast<INT>(wParam) == -1) return s->fieldHeight - 6;
        return ToList(*s, LB_GETITEMHEIGHT, wParam, 0);
    case CB_SETEXTENDEDUI: s->extendedUI = wParam != 0; return CB_OKAY;
    case CB_GETEXTENDEDUI: return s->extendedUI ? TRUE : FALSE;
    case CB_GETDROPPEDSTATE: return s->dropped ? TRUE : FALSE;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

HWND ComboOfEdit(HWND edit) {
    HWND parent = GetParent(edit);
    auto s = StateOf<ComboState>(parent);
    return s && s->edit == edit ? parent : 0;
}

namespace {

LRESULT ComboProc(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= CB_GETEDITSEL && message <= CB_FINDSTRINGEXACT)
        return ComboMessage(hwnd, s, message, wParam, lParam);

    switch (message) {
    case WM_NCCREATE: {
        const DWORD style = Style(hwnd);
        s->listScroll = style & (WS_VSCROLL | WS_HSCROLL);
        if (s->listScroll)
            SetWindowLong(hwnd, GWL_STYLE, static_cast<LONG>(style & ~(WS_VSCROLL | WS_HSCROLL)));
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
    case WM_CREATE: Create(hwnd, s, lParam); return 0;
    case WM_SIZE:
        if (s->edit) {
            RECT field = FieldRect(hwnd, *s);
            MoveWindow(s->edit, 2, 2, static_cast<INT>(field.right - 4), static_cast<INT>(s->fieldHeight - 4),
                       TRUE);
        }
        if (Simple(hwnd)) PlaceList(hwnd, *s);
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_CTLCOLOR: return SendMessage(NotifyTarget(hwnd), WM_CTLCOLOR, wParam, lParam);
    case WM_COMMAND: return FromChild(hwnd, s, wParam, lParam);
    case kListSelectionMade: CloseList(hwnd, s, wParam ? ListEnd::Chosen : ListEnd::Cancelled); return 0;
    case WM_GETDLGCODE: return DialogCode(*s, lParam);
    case WM_SETFOCUS:
        if (s->edit) {
            SetFocus(s->edit);
            return 0;
        }
        s->focused = true;
        Repaint(hwnd);
        if (s->alive) Notify(hwnd, CBN_SETFOCUS);
        return 0;
    case WM_KILLFOCUS:
        if (s->edit) return 0;
        CloseList(hwnd, s, ListEnd::Cancelled);
        if (!s->alive) return 0;
        s->focused = false;
        Repaint(hwnd);
        if (s->alive) Notify(hwnd, CBN_KILLFOCUS);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        POINT pt = PointOf(lParam);
        RECT button = ButtonRect(hwnd, *s);
        bool onButton = PtInRect(&button, pt) != 0;
        if (!HasEdit(hwnd) || onButton) {
            if (GetFocus() != (s->edit ? s->edit : hwnd)) SetFocus(s->edit ? s->edit : hwnd);
            if (s->alive) s->dropped ? CloseList(hwnd, s, ListEnd::Cancelled) : OpenList(hwnd, s);
        }
        return 0;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        if (ComboKey(hwnd, s, message, wParam)) return 0;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case WM_CHAR:
        // A letter chooses the next item that starts with it; the list tells of the change.
        if (!HasEdit(hwnd) && s->list) SendMessage(s->list, WM_CHAR, wParam, lParam);
        return 0;
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        if (!OwnerDraw(hwnd)) FitField(hwnd, *s, static_cast<INT>(MeasureFont(s->font).height + 8));
        if (s->edit) SendMessage(s->edit, WM_SETFONT, wParam, lParam);
        if (s->alive && s->list) SendMessage(s->list, WM_SETFONT, wParam, lParam);
        if (s->alive && LOWORD(lParam)) InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_GETFONT: return s->font;
    case WM_ENABLE:
        if (s->edit) EnableWindow(s->edit, wParam);
        if (s->list) EnableWindow(s->list, wParam);
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_SETTEXT:
        if (s->edit) return SendMessage(s->edit, WM_SETTEXT, wParam, lParam);
        return CB_ERR;
    case WM_GETTEXT:
        if (s->edit) return SendMessage(s->edit, WM_GETTEXT, wParam, lParam);
        {
            INT sel = CurSel(*s);
            INT n =
                WriteFarText(static_cast<SEGPTR>(lParam), sel >= 0 ? ItemText(hwnd, *s, sel) : std::string(),
                             static_cast<long>(wParam));
            return n < 0 ? 0 : n;
        }
    case WM_GETTEXTLENGTH:
        if (s->edit) return SendMessage(s->edit, WM_GETTEXTLENGTH, 0, 0);
        return CurSel(*s) >= 0 ? ToList(*s, LB_GETTEXTLEN, static_cast<WPARAM>(CurSel(*s)), 0) : 0;
    case WM_DESTROY:
        // The dropped list is a popup of its own: it goes with the combo box.
        if (s->list && !Simple(hwnd) && IsWindow(s->list)) DestroyWindow(s->list);
        s->list = 0;
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ComboBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<ComboState>(hwnd, message, wParam, lParam, ComboProc);
}

} // namespace win16::user::controls
