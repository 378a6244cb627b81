#include "user/controls/list_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "user/controls/content_bar.h"
#include "user/controls/control_font.h"
#include "user/controls/control_layer.h"
#include "user/controls/control_proc.h"
#include "user/controls/directory_listing.h"
#include "user/controls/far_text.h"
#include "user/controls/list_box_state.h"
#include "user/controls/list_geometry.h"
#include "user/controls/list_model.h"
#include "user/controls/list_painter.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace listbox {
namespace {

// The bar shows while the items do not all fit; LBS_DISABLENOSCROLL keeps it, greyed, when they do.
void UpdateScrollBar(HWND hwnd, const ListBoxState& s) {
    if (!s.verticalBar) return;
    const auto fits =
        (Style(hwnd) & LBS_DISABLENOSCROLL) ? WhenContentFits::KeepBar : WhenContentFits::HideBar;
    SetContentRange(hwnd, SB_VERT, MaxTop(hwnd, s), fits);
    SetScrollPos(hwnd, SB_VERT, s.top, s.redraw);
}

void SetTop(HWND hwnd, ListBoxState& s, INT top) {
    top = std::clamp<INT>(top, 0, MaxTop(hwnd, s));
    if (top == s.top) return;
    s.top = top;
    UpdateScrollBar(hwnd, s);
    Invalidate(hwnd, s);
}

void EnsureVisible(HWND hwnd, ListBoxState& s, INT index) {
    if (!Valid(s, index)) return;
    if (index < s.top) {
        SetTop(hwnd, s, index);
        return;
    }
    INT top = s.top;
    while (index >= top + FitFrom(hwnd, s, top) && top < index)
        ++top;
    SetTop(hwnd, s, top);
}

// ---- changing the selection

// Moves the caret (and for a single-selection list the selection) to index; true when the selection
// changed. Scrolls first: a scroll repaints everything, and the items are then not drawn twice.
bool MoveTo(HWND hwnd, ListBoxState& s, INT index) {
    if (!Valid(s, index)) return false;
    INT oldCaret = s.items.caret();
    INT old = s.items.cur();
    bool changed = false;
    if (!MultiSel(Style(hwnd))) {
        changed = old != index;
        s.items.setCur(index);
    }
    s.items.setCaret(index);
    EnsureVisible(hwnd, s, index);
    if (changed && Valid(s, old)) RedrawItem(hwnd, s, old, ODA_SELECT);
    // The old caret's dots go too, unless redrawing the old selection already took them (with nothing
    // selected yet, the first click leaves the caret's item behind).
    if (oldCaret != index && Valid(s, oldCaret) && !(changed && oldCaret == old))
        RedrawItem(hwnd, s, oldCaret, ODA_FOCUS);
    RedrawItem(hwnd, s, index, changed ? ODA_SELECT : ODA_FOCUS);
    return changed;
}

void UserMoveTo(HWND hwnd, const StatePtr& s, INT index) {
    if (MoveTo(hwnd, *s, index) && Notifies(hwnd, *s)) Notify(hwnd, *s, LBN_SELCHANGE);
}

// LBS_EXTENDEDSEL: the items from `from` to `to` become the selection (joining it when `keep`); the
// caret goes to `to`.
void SelectRange(HWND hwnd, const StatePtr& s, INT from, INT to, bool keep) {
    if (!Valid(*s, to)) return;
    from = std::clamp<INT>(from, 0, static_cast<INT>(Count(*s) - 1));
    const bool changed = s->items.markRange(std::min(from, to), std::max(from, to), keep);
    s->items.setCaret(to);
    EnsureVisible(hwnd, *s, to);
    Invalidate(hwnd, *s);
    if (changed && Notifies(hwnd, *s)) Notify(hwnd, *s, LBN_SELCHANGE);
}

void ToggleSel(HWND hwnd, const StatePtr& s, INT index) {
    if (!Valid(*s, index)) return;
    s->items.mark(index, !s->items.at(index).selected);
    s->items.setCaret(index);
    RedrawItem(hwnd, *s, index, ODA_SELECT);
    if (Notifies(hwnd, *s)) Notify(hwnd, *s, LBN_SELCHANGE);
}

// ---- items in and out

void SendDelete(HWND hwnd, ListBoxState& s, INT index) {
    if (!OwnerDraw(Style(hwnd))) return;
    DELETEITEMSTRUCT di{};
    di.CtlType = OwnerType(s);
    di.CtlID = OwnerId(hwnd, s);
    di.itemID = static_cast<UINT>(index);
    di.hwndItem = ItemWindow(hwnd, s);
    di.itemData = s.items.at(index).data;
    SendDeleteItem(DrawOwner(hwnd, s), di);
}

// Where a new item goes in a sorted list.
INT SortedPlace(HWND hwnd, ListBoxState& s, const ListItem& item) {
    if (HasStrings(Style(hwnd))) return s.items.sortedPlace(item.text);
    // Owner-drawn values are ordered by the owner, one WM_COMPAREITEM per step of a binary search.
    INT lo = 0, hi = Count(s);
    while (lo < hi) {
        INT mid = static_cast<INT>((lo + hi) / 2);
        COMPAREITEMSTRUCT ci{};
        ci.CtlType = OwnerType(s);
        ci.CtlID = OwnerId(hwnd, s);
        ci.hwndItem = ItemWindow(hwnd, s);
        ci.itemID1 = 0xFFFF;
        ci.itemData1 = item.data;
        ci.itemID2 = static_cast<UINT>(mid);
        ci.itemData2 = s.items.at(mid).data;
        INT order = SendCompareItem(DrawOwner(hwnd, s), ci);
        if (!s.alive) return -1;
        if (order < 0)
            hi = mid;
        else
            lo = static_cast<INT>(mid + 1);
    }
    return lo;
}

// Puts an item in at index (-1: the end), or where it sorts; the index it took, LB_ERR or LB_ERRSPACE.
// measureData is what WM_MEASUREITEM reports as the item's data.
LRESULT InsertItem(HWND hwnd, const StatePtr& s, INT index, ListItem item, LPARAM measureData, bool sorted) {
    DWORD style = Style(hwnd);
    if (!s->items.roomFor(item.text)) {
        Notify(hwnd, *s, static_cast<WORD>(LBN_ERRSPACE));
        return LB_ERRSPACE;
    }
    if (index == -1 || index > Count(*s)) index = Count(*s);
    if (sorted) index = SortedPlace(hwnd, *s, item);
    if (!s->alive || index < 0 || index > Count(*s)) return LB_ERR;
    if (Variable(style)) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = OwnerType(*s);
        mi.CtlID = OwnerId(hwnd, *s);
        mi.itemID = static_cast<UINT>(index);
        RECT client{};
        GetClientRect(hwnd, &client);
        mi.itemWidth = static_cast<UINT>(client.right - client.left);
        mi.itemHeight = static_cast<UINT>(s->itemHeight);
        mi.itemData = static_cast<DWORD>(measureData);
        item.height =
            static_cast<INT>(std::clamp<UINT>(SendMeasureItem(DrawOwner(hwnd, *s), mi).itemHeight, 1, 255));
        if (!s->alive) return LB_ERR;
        index = std::min<INT>(index, Count(*s));
    }
    s->items.insert(index, std::move(item));
    UpdateScrollBar(hwnd, *s);
    // An item that goes in below the client area (a log growing at its end) changes nothing on show.
    if (index < VisibleEnd(hwnd, *s)) Invalidate(hwnd, *s);
    return index;
}

LRESULT Insert(HWND hwnd, const StatePtr& s, INT index, LPARAM lParam, bool sorted) {
    ListItem item;
    if (HasStrings(Style(hwnd))) {
        auto text = ReadFarText(static_cast<SEGPTR>(lParam), 0xFFFF);
        if (!text) return LB_ERR;
        item.text = std::move(*text);
    } else {
        item.data = static_cast<DWORD>(lParam);
    }
    return InsertItem(hwnd, s, index, std::move(item), lParam, sorted);
}

// LB_DIR: the names go in as texts, sorted when the list sorts; the index of the last one.
LRESULT Directory(HWND hwnd, const StatePtr& s, UINT attributes, LPARAM lParam) {
    if (!HasStrings(Style(hwnd))) return LB_ERR;
    auto wildcards = ReadFarText(static_cast<SEGPTR>(lParam), kMaxFileSpec);
    if (!wildcards) return LB_ERR;
    auto names = ListDirectory(*wildcards, attributes, GetCurrentTask());
    if (!names) return LB_ERR;
    LRESULT last = LB_ERR;
    for (std::string& name : *names) {
        ListItem item;
        item.text = std::move(name);
        LRESULT at = InsertItem(hwnd, s, -1, std::move(item), 0, (Style(hwnd) & LBS_SORT) != 0);
        if (at < 0 || !s->alive) return at;
        last = at;
    }
    return last;
}

LRESULT Delete(HWND hwnd, const StatePtr& s, INT index) {
    if (!Valid(*s, index)) return LB_ERR;
    SendDelete(hwnd, *s, index);
    if (!s->alive || !Valid(*s, index)) return LB_ERR;
    const bool shown = index < VisibleEnd(hwnd, *s);
    s->items.erase(index);
    const INT top = s->top;
    s->top = std::clamp<INT>(s->top, 0, MaxTop(hwnd, *s));
    UpdateScrollBar(hwnd, *s);
    if (shown || s->top != top) Invalidate(hwnd, *s);
    return Count(*s);
}

void Reset(HWND hwnd, const StatePtr& s) {
    for (INT i = 0; i < Count(*s) && s->alive; ++i)
        SendDelete(hwnd, *s, i);
    if (!s->alive) return;
    s->items.clear();
    s->top = 0;
    UpdateScrollBar(hwnd, *s);
    Invalidate(hwnd, *s);
}

// Searches from the item after `start` round to `start` itself (start -1: from the first).
LRESULT Find(HWND hwnd, const ListBoxState& s, INT start, LPARAM lParam, bool exact) {
    if (s.items.empty()) return LB_ERR;
    bool strings = HasStrings(Style(hwnd));
    std::string key;
    if (strings) {
        auto text = ReadFarText(static_cast<SEGPTR>(lParam), 0xFFFF);
        if (!text) return LB_ERR;
        key = std::move(*text);
    }
    const INT found =
        strings ? s.items.findText(start, key, exact) : s.items.findValue(start, static_cast<DWORD>(lParam));
    return found < 0 ? LB_ERR : found;
}

// ---- input

INT PageStep(HWND hwnd, const ListBoxState& s) {
    return std::max<INT>(1, FitFrom(hwnd, s, s.top) - 1);
}

void KeyDown(HWND hwnd, const StatePtr& s, WORD vk) {
    if (Style(hwnd) & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessage(NotifyTarget(hwnd), WM_VKEYTOITEM, vk, MAKELPARAM(hwnd, s->items.caret()));
        if (!s->alive) return;
        INT answer = static_cast<INT>(r);
        if (answer == -2) return;
        if (answer >= 0) {
            UserMoveTo(hwnd, s, std::min<INT>(answer, static_cast<INT>(Count(*s) - 1)));
            return;
        }
    }
    if (s->items.empty()) return;
    INT from = MultiSel(Style(hwnd)) || s->items.cur() >= 0 ? s->items.caret() : -1;
    INT last = static_cast<INT>(Count(*s) - 1);
    INT to;
    switch (vk) {
    case VK_UP:
    case VK_LEFT: to = from < 0 ? 0 : from - 1; break;
    case VK_DOWN:
    case VK_RIGHT: to = from < 0 ? 0 : from + 1; break;
    case VK_PRIOR: to = from < 0 ? 0 : from - PageStep(hwnd, *s); break;
    case VK_NEXT: to = from < 0 ? 0 : from + PageStep(hwnd, *s); break;
    case VK_HOME: to = 0; break;
    case VK_END: to = last; break;
    case VK_SPACE:
        if (Style(hwnd) & LBS_MULTIPLESEL) ToggleSel(hwnd, s, s->items.caret());
        return;
    default: return;
    }
    to = std::clamp<INT>(to, 0, last);
    if (Extended(Style(hwnd))) {
        if (GetKeyState(VK_SHIFT) >= 0) s->items.setAnchor(to);
        SelectRange(hwnd, s, s->items.anchor(), to, false);
        return;
    }
    UserMoveTo(hwnd, s, to);
}

void Char(HWND hwnd, const StatePtr& s, WORD ch) {
    DWORD style = Style(hwnd);
    if (style & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessage(NotifyTarget(hwnd), WM_CHARTOITEM, ch, MAKELPARAM(hwnd, s->items.caret()));
        if (!s->alive) return;
        INT answer = static_cast<INT>(r);
        if (answer == -2) return;
        if (answer >= 0) {
            UserMoveTo(hwnd, s, std::min<INT>(answer, static_cast<INT>(Count(*s) - 1)));
            return;
        }
    }
    if (!HasStrings(style) || s->items.empty() || ch < ' ') return;
    const INT next = s->items.nextStartingWith(s->items.caret(), static_cast<char>(ch & 0xFF));
    if (next >= 0) UserMoveTo(hwnd, s, next);
}

void MouseAt(HWND hwnd, const StatePtr& s, INT y, bool press, WPARAM keys = 0) {
    INT index = ItemAt(hwnd, *s, y);
    if (index < 0) {
        if (press || y < ClientHeight(hwnd)) return;
        index = std::min<INT>(static_cast<INT>(s->top + FitFrom(hwnd, *s, s->top)),
                              static_cast<INT>(Count(*s) - 1));
    }
    if (Style(hwnd) & LBS_MULTIPLESEL) {
        if (press) ToggleSel(hwnd, s, index);
        return;
    }
    if (Extended(Style(hwnd))) {
        // Shift: a range from the anchor; Control: one item more or less; neither: just this one.
        if (press && (keys & MK_CONTROL) && !(keys & MK_SHIFT)) {
            s->items.setAnchor(index);
            ToggleSel(hwnd, s, index);
            return;
        }
        if (press && !(keys & MK_SHIFT)) s->items.setAnchor(index);
        SelectRange(hwnd, s, s->items.anchor(), index, (keys & MK_CONTROL) != 0);
        return;
    }
    UserMoveTo(hwnd, s, index);
}

bool Dropped(HWND hwnd, const ListBoxState& s) {
    return s.combo && (Style(hwnd) & WS_POPUP);
}

bool InClient(HWND hwnd, LPARAM lParam) {
    RECT client{};
    GetClientRect(hwnd, &client);
    POINT pt{static_cast<INT>(LOWORD(lParam)), static_cast<INT>(HIWORD(lParam))};
    return PtInRect(&client, pt) != 0;
}

void ButtonDown(HWND hwnd, const StatePtr& s, WPARAM keys, LPARAM lParam, bool doubleClick) {
    if (Dropped(hwnd, *s) && !InClient(hwnd, lParam)) {
        // A press outside a dropped list closes it.
        SendMessage(s->combo, kListSelectionMade, 0, 0);
        return;
    }
    if (!s->focused && !s->combo) SetFocus(hwnd);
    if (!s->alive) return;
    s->tracking = true;
    s->entered = true;
    SetCapture(hwnd);
    MouseAt(hwnd, s, static_cast<INT>(HIWORD(lParam)), true, keys);
    if (doubleClick && s->alive && Notifies(hwnd, *s)) Notify(hwnd, *s, LBN_DBLCLK);
}

void ButtonUp(HWND hwnd, const StatePtr& s, LPARAM lParam) {
    bool was = s->tracking;
    s->tracking = false;
    if (!Dropped(hwnd, *s)) {
        if (GetCapture() == hwnd) ReleaseCapture();
        return;
    }
    // A dropped list keeps the pointer until a choice: a release on it chooses, a release elsewhere
    // after the pointer was over it leaves; the release of the press that dropped it does neither.
    if (!was) return;
    if (InClient(hwnd, lParam))
        SendMessage(s->combo, kListSelectionMade, 1, 0);
    else if (s->entered)
        SendMessage(s->combo, kListSelectionMade, 0, 0);
}

void VScroll(HWND hwnd, const StatePtr& s, WORD code, INT pos) {
    switch (code) {
    case SB_LINEUP: SetTop(hwnd, *s, static_cast<INT>(s->top - 1)); break;
    case SB_LINEDOWN: SetTop(hwnd, *s, static_cast<INT>(s->top + 1)); break;
    case SB_PAGEUP: SetTop(hwnd, *s, static_cast<INT>(s->top - PageStep(hwnd, *s))); break;
    case SB_PAGEDOWN: SetTop(hwnd, *s, static_cast<INT>(s->top + PageStep(hwnd, *s))); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: SetTop(hwnd, *s, pos); break;
    case SB_TOP: SetTop(hwnd, *s, 0); break;
    case SB_BOTTOM: SetTop(hwnd, *s, MaxTop(hwnd, *s)); break;
    default: break;
    }
}

void Focus(HWND hwnd, const StatePtr& s, bool gained) {
    s->focused = gained;
    if (Valid(*s, s->items.caret())) RedrawItem(hwnd, *s, s->items.caret(), ODA_FOCUS);
    if (!gained && s->tracking) {
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
    }
    if (s->alive && !s->combo) Notify(hwnd, *s, gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// Sizes the window down to a whole number of items, unless LBS_NOINTEGRALHEIGHT says otherwise.
void FitHeight(HWND hwnd, ListBoxState& s) {
    DWORD style = Style(hwnd);
    if ((style & LBS_NOINTEGRALHEIGHT) || Variable(style) || s.adjusting || s.combo) return;
    INT height = ClientHeight(hwnd);
    INT extra = static_cast<INT>(height % std::max<INT>(1, s.itemHeight));
    if (extra == 0 || height <= s.itemHeight) return;
    RECT window{};
    GetWindowRect(hwnd, &window);
    s.adjusting = true;
    SetWindowPos(hwnd, 0, 0, 0, window.right - window.left,
                 static_cast<INT>(window.bottom - window.top - extra),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    s.adjusting = false;
}

void Create(HWND hwnd, const StatePtr& s, LPARAM lParam) {
    DWORD style = Style(hwnd);
    char cls[16] = {};
    GetClassName(hwnd, cls, sizeof cls);
    if (lstrcmpi(cls, "ComboLBox") == 0 && lParam) {
        FarPtr<CREATESTRUCT> cs(static_cast<SEGPTR>(lParam));
        s->combo = static_cast<HWND>(LOWORD(cs.read().lpCreateParams));
        if (!IsWindow(s->combo)) s->combo = 0;
    }
    s->redraw = !(style & LBS_NOREDRAW);
    s->verticalBar = (style & WS_VSCROLL) != 0;
    s->itemHeight = MeasureFont(s->font).height;
    if (style & LBS_OWNERDRAWFIXED) {
        MEASUREITEMSTRUCT mi{};
        mi.CtlType = OwnerType(*s);
        mi.CtlID = OwnerId(hwnd, *s);
        RECT client{};
        GetClientRect(hwnd, &client);
        mi.itemWidth = static_cast<UINT>(client.right - client.left);
        mi.itemHeight = static_cast<UINT>(s->itemHeight);
        s->itemHeight =
            static_cast<INT>(std::clamp<UINT>(SendMeasureItem(DrawOwner(hwnd, *s), mi).itemHeight, 1, 255));
    }
}

LRESULT ListMessage(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD style = Style(hwnd);
    INT index = Index(wParam);
    switch (message) {
    case LB_ADDSTRING: return Insert(hwnd, s, -1, lParam, (style & LBS_SORT) != 0);
    case LB_INSERTSTRING:
        return index < -1 || index > Count(*s) ? LB_ERR : Insert(hwnd, s, index, lParam, false);
    case LB_DELETESTRING: return Delete(hwnd, s, index);
    case LB_RESETCONTENT: Reset(hwnd, s); return 0;
    case LB_GETCOUNT: return Count(*s);
    case LB_SETCURSEL: {
        if (MultiSel(style)) return LB_ERR;
        if (!Valid(*s, index)) {
            INT old = s->items.cur();
            s->items.setCur(-1);
            if (Valid(*s, old)) RedrawItem(hwnd, *s, old, ODA_SELECT);
            return LB_ERR;
        }
        MoveTo(hwnd, *s, index);
        return index;
    }
    case LB_GETCURSEL:
        if (MultiSel(style)) return s->items.empty() ? LB_ERR : s->items.caret();
        return s->items.cur();
    case LB_SETSEL: {
        if (!MultiSel(style)) return LB_ERR;
        INT which = static_cast<INT>(LOWORD(lParam));
        if (which == -1) {
            s->items.markAll(wParam != 0);
            Invalidate(hwnd, *s);
            return LB_OKAY;
        }
        if (!Valid(*s, which)) return LB_ERR;
        s->items.mark(which, wParam != 0);
        RedrawItem(hwnd, *s, which, ODA_SELECT);
        return LB_OKAY;
    }
    case LB_GETSEL:
        if (!Valid(*s, index)) return LB_ERR;
        return s->items.shownSelected(index, MultiSel(style)) ? 1 : 0;
    case LB_GETSELCOUNT:
        if (!MultiSel(style)) return LB_ERR;
        return s->items.markedCount();
    case LB_GETSELITEMS: {
        if (!MultiSel(style)) return LB_ERR;
        FarPtr<INT> out(static_cast<SEGPTR>(lParam));
        INT written = 0;
        for (INT i = 0; i < Count(*s) && written < static_cast<INT>(wParam); ++i) {
            if (!s->items.at(i).selected) continue;
            if (IsBadWritePtr(out + written, sizeof(INT))) return LB_ERR;
            out[written++] = i;
        }
        return written;
    }
    case LB_SELITEMRANGE: {
        if (!MultiSel(style)) return LB_ERR;
        INT first = static_cast<INT>(LOWORD(lParam)), last = static_cast<INT>(HIWORD(lParam));
        if (first > last) std::swap(first, last);
        for (INT i = std::max<INT>(0, first); i <= last && i < Count(*s); ++i)
            s->items.mark(i, wParam != 0);
        Invalidate(hwnd, *s);
        return LB_OKAY;
    }
    case LB_GETTEXT: {
        if (!Valid(*s, index)) return LB_ERR;
        if (!HasStrings(style)) {
            FarPtr<DWORD> out(static_cast<SEGPTR>(lParam));
            if (IsBadWritePtr(out, sizeof(DWORD))) return LB_ERR;
            *out = s->items.at(index).data;
            return sizeof(DWORD);
        }
        INT n = WriteFarText(static_cast<SEGPTR>(lParam), s->items.at(index).text, -1);
        return n < 0 ? LB_ERR : n;
    }
    case LB_GETTEXTLEN:
        if (!Valid(*s, index)) return LB_ERR;
        return HasStrings(style) ? static_cast<LRESULT>(s->items.at(index).text.size()) : sizeof(DWORD);
    case LB_FINDSTRING: return Find(hwnd, *s, index, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, *s, index, lParam, true);
    case LB_SELECTSTRING: {
        LRESULT found = Find(hwnd, *s, index, lParam, false);
        if (found == LB_ERR) return LB_ERR;
        if (MultiSel(style)) {
            s->items.mark(static_cast<INT>(found), true);
            s->items.setCaret(static_cast<INT>(found));
            Invalidate(hwnd, *s);
        } else {
            MoveTo(hwnd, *s, static_cast<INT>(found));
        }
        return found;
    }
    case LB_DIR: return Directory(hwnd, s, wParam, lParam);
    case LB_GETTOPINDEX: return s->top;
    case LB_SETTOPINDEX:
        if (!Valid(*s, index)) return LB_ERR;
        SetTop(hwnd, *s, index);
        return LB_OKAY;
    case LB_GETITEMRECT: {
        if (!Valid(*s, index)) return LB_ERR;
        FarPtr<RECT> out(static_cast<SEGPTR>(lParam));
        if (IsBadWritePtr(out, sizeof(RECT))) return LB_ERR;
        out.write(ItemRect(hwnd, *s, index));
        return LB_OKAY;
    }
    case LB_GETITEMDATA: return Valid(*s, index) ? static_cast<LRESULT>(s->items.at(index).data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(*s, index)) return LB_ERR;
        s->items.setData(index, static_cast<DWORD>(lParam));
        return LB_OKAY;
    case LB_SETCARETINDEX:
        if (!Valid(*s, index)) return LB_ERR;
        s->items.setCaret(index);
        EnsureVisible(hwnd, *s, index);
        Invalidate(hwnd, *s);
        return LB_OKAY;
    case LB_GETCARETINDEX: return s->items.caret();
    case LB_SETITEMHEIGHT: {
        INT height = static_cast<INT>(LOWORD(lParam));
        if (height <= 0 || height > 255) return LB_ERR;
        if (Variable(style)) {
            if (!Valid(*s, index)) return LB_ERR;
            s->items.setHeight(index, height);
        } else {
            s->itemHeight = height;
        }
        UpdateScrollBar(hwnd, *s);
        Invalidate(hwnd, *s);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (Variable(style)) return Valid(*s, index) ? s->items.at(index).height : LB_ERR;
        return s->itemHeight;
    case LB_SETTABSTOPS: return TRUE;
    case LB_SETHORIZONTALEXTENT: s->horizontalExtent = static_cast<INT>(wParam); return 0;
    case LB_GETHORIZONTALEXTENT: return s->horizontalExtent;
    case LB_SETCOLUMNWIDTH: s->columnWidth = static_cast<INT>(wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT ListBoxProc(HWND hwnd, const StatePtr& s, UINT message, WPARAM wParam, LPARAM lParam) {

    if (message >= LB_ADDSTRING && message <= LB_FINDSTRINGEXACT)
        return ListMessage(hwnd, s, message, wParam, lParam);
    switch (message) {
    case WM_CREATE: Create(hwnd, s, lParam); return 0;
    case WM_SIZE:
        FitHeight(hwnd, *s);
        if (s->alive) {
            s->top = std::clamp<INT>(s->top, 0, MaxTop(hwnd, *s));
            UpdateScrollBar(hwnd, *s);
        }
        return 0;
    case WM_PAINT: Paint(hwnd, *s); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
        s->font = static_cast<HFONT>(wParam);
        if (!OwnerDraw(Style(hwnd))) s->itemHeight = MeasureFont(s->font).height;
        // A dialog gives its lists their font after making them: the whole-items height follows it.
        FitHeight(hwnd, *s);
        UpdateScrollBar(hwnd, *s);
        if (LOWORD(lParam)) Invalidate(hwnd, *s);
        return 0;
    case WM_GETFONT: return s->font;
    case WM_SETREDRAW:
        s->redraw = wParam != 0;
        if (s->redraw) {
            UpdateScrollBar(hwnd, *s);
            Invalidate(hwnd, *s);
        }
        return 0;
    case WM_ENABLE: Invalidate(hwnd, *s); return 0;
    case WM_SETFOCUS: Focus(hwnd, s, true); return 0;
    case WM_KILLFOCUS: Focus(hwnd, s, false); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: ButtonDown(hwnd, s, wParam, lParam, false); return 0;
    case WM_LBUTTONDBLCLK: ButtonDown(hwnd, s, wParam, lParam, true); return 0;
    case WM_MOUSEMOVE:
        if (!s->tracking || (Style(hwnd) & LBS_MULTIPLESEL)) return 0;
        if (Dropped(hwnd, *s)) {
            if (!InClient(hwnd, lParam)) return 0;
            s->entered = true;
        }
        MouseAt(hwnd, s, static_cast<INT>(HIWORD(lParam)), false, wParam & MK_CONTROL);
        return 0;
    case WM_MOUSEACTIVATE:
        // A dropped list works for its combo box: taking it up must not take the activation away.
        if (Dropped(hwnd, *s)) return MA_NOACTIVATE;
        return DefWindowProc(hwnd, message, wParam, lParam);
    case kListStartTracking:
        s->tracking = true;
        s->entered = false;
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP: ButtonUp(hwnd, s, lParam); return 0;
    case WM_CANCELMODE:
        s->tracking = false;
        if (GetCapture() == hwnd) ReleaseCapture();
        return 0;
    case WM_KEYDOWN: KeyDown(hwnd, s, wParam); return 0;
    case WM_CHAR: Char(hwnd, s, wParam); return 0;
    case WM_VSCROLL: VScroll(hwnd, s, wParam, static_cast<INT>(LOWORD(lParam))); return 0;
    case WM_DESTROY:
        for (INT i = 0; i < Count(*s) && s->alive; ++i)
            SendDelete(hwnd, *s, i);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace
} // namespace listbox

const ListModel* ListModelOf(HWND list) {
    const auto s = StateOf<listbox::ListBoxState>(list);
    return s ? &s->items : nullptr;
}

LRESULT ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return RunControl<listbox::ListBoxState>(hwnd, message, wParam, lParam, listbox::ListBoxProc);
}

} // namespace win16::user::controls
