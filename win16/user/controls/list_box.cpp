#include "user/controls/list_box.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "user/controls/content_bar.h"
#include "user/controls/control_font.h"
#include "user/controls/control_layer.h"
#include "user/controls/directory_listing.h"
#include "user/controls/face_painter.h"
#include "user/controls/far_text.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls {

namespace {

struct ListItem {
    std::string text;
    DWORD data = 0;
    INT height = 0; // LBS_OWNERDRAWVARIABLE only
    bool selected = false;
};

struct ListBoxState : ControlState {
    std::deque<ListItem> items; // a log drops its first item as often as it adds one at the end
    long textBytes = 0;
    INT cur = -1; // the selection of a single-selection list
    INT caret = 0;
    INT anchor = 0; // LBS_EXTENDEDSEL: where a Shift range starts
    INT top = 0;
    INT itemHeight = 16;
    HFONT font = 0;
    bool focused = false;
    bool redraw = true;
    bool wholeInvalid = false; // the whole client was invalidated and WM_PAINT has not come since
    bool tracking = false;
    bool entered = false;     // a dropped list: the pointer has been over it during this press
    bool adjusting = false;   // resizing itself to a whole number of items
    bool verticalBar = false; // made with WS_VSCROLL, which then comes and goes with the bar
    INT horizontalExtent = 0;
    INT columnWidth = 0;
    HWND combo = 0; // "ComboLBox": the combo box it belongs to
};

using StatePtr = std::shared_ptr<ListBoxState>;

// ---- what the styles say

DWORD Style(HWND hwnd) {
    return StyleOf(hwnd);
}
bool OwnerDraw(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
bool Variable(DWORD style) {
    return (style & LBS_OWNERDRAWVARIABLE) != 0;
}
bool HasStrings(DWORD style) {
    return !OwnerDraw(style) || (style & LBS_HASSTRINGS);
}
bool MultiSel(DWORD style) {
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
bool Extended(DWORD style) {
    return (style & LBS_EXTENDEDSEL) && !(style & LBS_MULTIPLESEL);
}
bool Notifies(HWND hwnd, const ListBoxState& s) {
    return s.combo || (Style(hwnd) & LBS_NOTIFY);
}

INT Count(const ListBoxState& s) {
    return static_cast<INT>(s.items.size());
}
bool Valid(const ListBoxState& s, INT index) {
    return index >= 0 && index < Count(s);
}
INT Index(WPARAM wParam) {
    return static_cast<INT>(wParam);
}

// Notifications go to the combo box of a ComboLBox, owner-draw records to the combo box's parent.
HWND Listener(HWND hwnd, const ListBoxState& s) {
    return s.combo ? s.combo : NotifyTarget(hwnd);
}
HWND DrawOwner(HWND hwnd, const ListBoxState& s) {
    return s.combo ? NotifyTarget(s.combo) : NotifyTarget(hwnd);
}
HWND ItemWindow(HWND hwnd, const ListBoxState& s) {
    return s.combo ? s.combo : hwnd;
}
WORD OwnerId(HWND hwnd, const ListBoxState& s) {
    return ControlId(ItemWindow(hwnd, s));
}
UINT OwnerType(const ListBoxState& s) {
    return s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
}

void Notify(HWND hwnd, const ListBoxState& s, WORD code) {
    NotifyCommandAs(hwnd, ControlId(hwnd), code, Listener(hwnd, s));
}

bool LessNoCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
}

bool StartsNoCase(const std::string& text, const std::string& prefix) {
    if (prefix.size() > text.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) !=
            std::tolower(static_cast<unsigned char>(prefix[i])))
            return false;
    return true;
}

// ---- geometry

INT ClientHeight(HWND hwnd) {
    RECT client{};
    GetClientRect(hwnd, &client);
    return client.bottom - client.top;
}

INT HeightOf(HWND hwnd, const ListBoxState& s, INT index) {
    if (Variable(Style(hwnd)) && Valid(s, index)) return std::max<INT>(1, s.items[index].height);
    return std::max<INT>(1, s.itemHeight);
}

// Whole items that fit from `from` on.
INT FitFrom(HWND hwnd, const ListBoxState& s, INT from) {
    INT room = ClientHeight(hwnd);
    if (!Variable(Style(hwnd))) return std::max<INT>(1, room / std::max<INT>(1, s.itemHeight));
    INT n = 0;
    for (INT i = from; i < Count(s); ++i) {
        room -= HeightOf(hwnd, s, i);
        if (room < 0) break;
        ++n;
    }
    return std::max<INT>(1, n);
}

// The largest top index that still fills the client area.
INT MaxTop(HWND hwnd, const ListBoxState& s) {
    if (!Variable(Style(hwnd))) return std::max<INT>(0, Count(s) - FitFrom(hwnd, s, 0));
    INT room = ClientHeight(hwnd);
    INT i = Count(s);
    while (i > 0 && room - HeightOf(hwnd, s, i - 1) >= 0)
        room -= HeightOf(hwnd, s, --i);
    return std::min<INT>(i, std::max<INT>(0, Count(s) - 1));
}

RECT ItemRect(HWND hwnd, const ListBoxState& s, INT index) {
    RECT client{};
    GetClientRect(hwnd, &client);
    long y = 0;
    if (index >= s.top)
        for (INT i = s.top; i < index; ++i)
            y += HeightOf(hwnd, s, i);
    else
        for (INT i = index; i < s.top; ++i)
            y -= HeightOf(hwnd, s, i);
    y = std::clamp<long>(y, -0x7FFF, 0x7FFF - 0x100);
    return RECT{client.left, static_cast<INT>(y), client.right,
                static_cast<INT>(y + HeightOf(hwnd, s, index))};
}

// The item under a client y, or -1 below the last item.
INT ItemAt(HWND hwnd, const ListBoxState& s, INT y) {
    if (y < 0) return s.top > 0 ? s.top - 1 : (Count(s) ? 0 : -1);
    long at = 0;
    for (INT i = s.top; i < Count(s); ++i) {
        at += HeightOf(hwnd, s, i);
        if (y < at) return i;
    }
    return -1;
}

// The bar shows while the items do not all fit; LBS_DISABLENOSCROLL keeps it, greyed, when they do.
void UpdateScrollBar(HWND hwnd, const ListBoxState& s) {
    if (!s.verticalBar) return;
    const auto fits =
        (Style(hwnd) & LBS_DISABLENOSCROLL) ? WhenContentFits::KeepBar : WhenContentFits::HideBar;
    SetContentRange(hwnd, SB_VERT, MaxTop(hwnd, s), fits);
    SetScrollPos(hwnd, SB_VERT, s.top, s.redraw);
}

// The whole client is still waiting for WM_PAINT (nobody validated part of it since).
bool WholeClientPending(HWND hwnd, const ListBoxState& s) {
    RECT pending{}, client{};
    if (!s.wholeInvalid || !GetUpdateRect(hwnd, &pending, FALSE)) return false;
    GetClientRect(hwnd, &client);
    return EqualRect(&pending, &client) != 0;
}

void Invalidate(HWND hwnd, ListBoxState& s) {
    if (!s.redraw || WholeClientPending(hwnd, s)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    s.wholeInvalid = true;
}

// The visible slots: an item from here on is below the client area.
INT VisibleEnd(HWND hwnd, const ListBoxState& s) {
    return static_cast<INT>(s.top + FitFrom(hwnd, s, s.top));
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

// ---- drawing

// background 0: the item's rectangle already shows the background (a whole repaint filled it).
void DrawItem(HWND hwnd, ListBoxState& s, HDC dc, INT index, UINT action, HBRUSH background) {
    if (!Valid(s, index)) return;
    RECT r = ItemRect(hwnd, s, index);
    bool selected = MultiSel(Style(hwnd)) ? s.items[index].selected : index == s.cur;
    bool focus = s.focused && index == s.caret;
    if (OwnerDraw(Style(hwnd))) {
        DRAWITEMSTRUCT di{};
        di.CtlType = OwnerType(s);
        di.CtlID = OwnerId(hwnd, s);
        di.itemID = static_cast<UINT>(index);
        di.itemAction = action;
        di.itemState = static_cast<UINT>((selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                                         (IsWindowEnabled(hwnd) ? 0 : ODS_DISABLED));
        di.hwndItem = ItemWindow(hwnd, s);
        di.hDC = dc;
        di.rcItem = r;
        di.itemData = s.items[index].data;
        SendDrawItem(DrawOwner(hwnd, s), di);
        return;
    }
    if (action == ODA_FOCUS) {
        DrawFocusDots(dc, r);
        return;
    }
    COLORREF oldText = GetTextColor(dc);
    COLORREF oldBack = GetBkColor(dc);
    if (selected) {
        FillRect(dc, &r, SysColorBrush(COLOR_HIGHLIGHT));
        SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        SetBkColor(dc, GetSysColor(COLOR_HIGHLIGHT));
    } else {
        if (background) FillRect(dc, &r, background);
        if (!IsWindowEnabled(hwnd)) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    }
    HGDIOBJ oldFont = SelectObject(dc, FontOrSystem(s.font));
    INT oldMode = SetBkMode(dc, TRANSPARENT);
    RECT text{static_cast<INT>(r.left + 2), r.top, r.right, r.bottom};
    UINT format =
        DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | ((Style(hwnd) & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0);
    const std::string& t = s.items[index].text;
    DrawText(dc, t.c_str(), static_cast<INT>(t.size()), &text, format);
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (focus) DrawFocusDots(dc, r);
}

// Draws one item now, outside WM_PAINT (a selection or focus that moved).
void RedrawItem(HWND hwnd, ListBoxState& s, INT index, UINT action) {
    if (!s.redraw || !Valid(s, index) || !IsWindowVisible(hwnd)) return;
    if (WholeClientPending(hwnd, s)) return;
    RECT r = ItemRect(hwnd, s, index);
    if (r.bottom <= 0 || r.top >= ClientHeight(hwnd)) return;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX, Listener(hwnd, s));
    DrawItem(hwnd, s, dc, index, OwnerDraw(Style(hwnd)) ? action : ODA_DRAWENTIRE, brush);
    ReleaseDC(hwnd, dc);
}

void Paint(HWND hwnd, ListBoxState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    s.wholeInvalid = false;
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX, Listener(hwnd, s));
    // One fill for the whole client, so that text items only draw their texts (and the selected one its
    // highlight): a log repaints all its lines each time it scrolls by one.
    FillRect(dc, &client, brush);
    const HBRUSH itemBackground = OwnerDraw(Style(hwnd)) ? brush : 0;
    INT height = client.bottom - client.top;
    for (INT i = s.top; i < Count(s) && s.alive; ++i) {
        RECT r = ItemRect(hwnd, s, i);
        if (r.top >= height) break;
        DrawItem(hwnd, s, dc, i, ODA_DRAWENTIRE, itemBackground);
    }
    if (s.alive && OwnerDraw(Style(hwnd)) && s.focused && Valid(s, s.caret))
        DrawItem(hwnd, s, dc, s.caret, ODA_FOCUS, brush);
    EndPaint(hwnd, &ps);
}

// ---- changing the selection

// Moves the caret (and for a single-selection list the selection) to index; true when the selection
// changed. Scrolls first: a scroll repaints everything, and the items are then not drawn twice.
bool MoveTo(HWND hwnd, ListBoxState& s, INT index) {
    if (!Valid(s, index)) return false;
    INT oldCaret = s.caret;
    INT old = s.cur;
    bool changed = false;
    if (!MultiSel(Style(hwnd))) {
        changed = old != index;
        s.cur = index;
    }
    s.caret = index;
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
    INT lo = std::min(from, to), hi = std::max(from, to);
    bool changed = false;
    for (INT i = 0; i < Count(*s); ++i) {
        bool want = (i >= lo && i <= hi) || (keep && s->items[i].selected);
        changed = changed || want != s->items[i].selected;
        s->items[i].selected = want;
    }
    s->caret = to;
    EnsureVisible(hwnd, *s, to);
    Invalidate(hwnd, *s);
    if (changed && Notifies(hwnd, *s)) Notify(hwnd, *s, LBN_SELCHANGE);
}

void ToggleSel(HWND hwnd, const StatePtr& s, INT index) {
    if (!Valid(*s, index)) return;
    s->items[index].selected = !s->items[index].selected;
    s->caret = index;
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
    di.itemData = s.items[index].data;
    SendDeleteItem(DrawOwner(hwnd, s), di);
}

// Where a new item goes in a sorted list.
INT SortedPlace(HWND hwnd, ListBoxState& s, const ListItem& item) {
    if (HasStrings(Style(hwnd))) {
        auto it =
            std::upper_bound(s.items.begin(), s.items.end(), item,
                             [](const ListItem& a, const ListItem& b) { return LessNoCase(a.text, b.text); });
        return static_cast<INT>(it - s.items.begin());
    }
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
        ci.itemData2 = s.items[mid].data;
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
    if (Count(*s) >= kListMaxItems ||
        s->textBytes + static_cast<long>(item.text.size()) + 1 > kListMaxTextBytes) {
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
    s->textBytes += static_cast<long>(item.text.size()) + 1;
    s->items.insert(s->items.begin() + index, std::move(item));
    if (s->cur >= index) ++s->cur;
    if (s->caret >= index && Count(*s) > 1) ++s->caret;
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
    s->textBytes -= static_cast<long>(s->items[index].text.size()) + 1;
    s->items.erase(s->items.begin() + index);
    if (s->cur == index)
        s->cur = -1;
    else if (s->cur > index)
        --s->cur;
    if (s->caret > index || s->caret >= Count(*s)) s->caret = std::max<INT>(0, s->caret - 1);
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
    s->textBytes = 0;
    s->cur = -1;
    s->caret = 0;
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
    INT n = Count(s);
    INT first = Valid(s, start) ? static_cast<INT>(start + 1) : 0;
    for (INT k = 0; k < n; ++k) {
        INT i = static_cast<INT>((first + k) % n);
        const ListItem& item = s.items[i];
        bool match = !strings ? item.data == static_cast<DWORD>(lParam)
                     : exact  ? item.text.size() == key.size() && StartsNoCase(item.text, key)
                              : StartsNoCase(item.text, key);
        if (match) return i;
    }
    return LB_ERR;
}

// ---- input

INT PageStep(HWND hwnd, const ListBoxState& s) {
    return std::max<INT>(1, FitFrom(hwnd, s, s.top) - 1);
}

void KeyDown(HWND hwnd, const StatePtr& s, WORD vk) {
    if (Style(hwnd) & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessage(NotifyTarget(hwnd), WM_VKEYTOITEM, vk, MAKELPARAM(hwnd, s->caret));
        if (!s->alive) return;
        INT answer = static_cast<INT>(r);
        if (answer == -2) return;
        if (answer >= 0) {
            UserMoveTo(hwnd, s, std::min<INT>(answer, static_cast<INT>(Count(*s) - 1)));
            return;
        }
    }
    if (s->items.empty()) return;
    INT from = MultiSel(Style(hwnd)) || s->cur >= 0 ? s->caret : -1;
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
        if (Style(hwnd) & LBS_MULTIPLESEL) ToggleSel(hwnd, s, s->caret);
        return;
    default: return;
    }
    to = std::clamp<INT>(to, 0, last);
    if (Extended(Style(hwnd))) {
        if (GetKeyState(VK_SHIFT) >= 0) s->anchor = to;
        SelectRange(hwnd, s, s->anchor, to, false);
        return;
    }
    UserMoveTo(hwnd, s, to);
}

void Char(HWND hwnd, const StatePtr& s, WORD ch) {
    DWORD style = Style(hwnd);
    if (style & LBS_WANTKEYBOARDINPUT) {
        LRESULT r = SendMessage(NotifyTarget(hwnd), WM_CHARTOITEM, ch, MAKELPARAM(hwnd, s->caret));
        if (!s->alive) return;
        INT answer = static_cast<INT>(r);
        if (answer == -2) return;
        if (answer >= 0) {
            UserMoveTo(hwnd, s, std::min<INT>(answer, static_cast<INT>(Count(*s) - 1)));
            return;
        }
    }
    if (!HasStrings(style) || s->items.empty() || ch < ' ') return;
    // The next item whose text starts with the character.
    INT n = Count(*s);
    for (INT k = 1; k <= n; ++k) {
        INT i = static_cast<INT>((s->caret + k) % n);
        const std::string& t = s->items[i].text;
        if (!t.empty() && std::tolower(static_cast<unsigned char>(t[0])) == std::tolower(ch & 0xFF)) {
            UserMoveTo(hwnd, s, i);
            return;
        }
    }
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
            s->anchor = index;
            ToggleSel(hwnd, s, index);
            return;
        }
        if (press && !(keys & MK_SHIFT)) s->anchor = index;
        SelectRange(hwnd, s, s->anchor, index, (keys & MK_CONTROL) != 0);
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
    if (Valid(*s, s->caret)) RedrawItem(hwnd, *s, s->caret, ODA_FOCUS);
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
            INT old = s->cur;
            s->cur = -1;
            if (Valid(*s, old)) RedrawItem(hwnd, *s, old, ODA_SELECT);
            return LB_ERR;
        }
        MoveTo(hwnd, *s, index);
        return index;
    }
    case LB_GETCURSEL:
        if (MultiSel(style)) return s->items.empty() ? LB_ERR : s->caret;
        return s->cur;
    case LB_SETSEL: {
        if (!MultiSel(style)) return LB_ERR;
        INT which = static_cast<INT>(LOWORD(lParam));
        if (which == -1) {
            for (ListItem& item : s->items)
                item.selected = wParam != 0;
            Invalidate(hwnd, *s);
            return LB_OKAY;
        }
        if (!Valid(*s, which)) return LB_ERR;
        s->items[which].selected = wParam != 0;
        RedrawItem(hwnd, *s, which, ODA_SELECT);
        return LB_OKAY;
    }
    case LB_GETSEL:
        if (!Valid(*s, index)) return LB_ERR;
        return MultiSel(style) ? (s->items[index].selected ? 1 : 0) : (index == s->cur ? 1 : 0);
    case LB_GETSELCOUNT:
        if (!MultiSel(style)) return LB_ERR;
        return static_cast<LRESULT>(
            std::count_if(s->items.begin(), s->items.end(), [](auto& i) { return i.selected; }));
    case LB_GETSELITEMS: {
        if (!MultiSel(style)) return LB_ERR;
        FarPtr<INT> out(static_cast<SEGPTR>(lParam));
        INT written = 0;
        for (INT i = 0; i < Count(*s) && written < static_cast<INT>(wParam); ++i) {
            if (!s->items[i].selected) continue;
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
            s->items[i].selected = wParam != 0;
        Invalidate(hwnd, *s);
        return LB_OKAY;
    }
    case LB_GETTEXT: {
        if (!Valid(*s, index)) return LB_ERR;
        if (!HasStrings(style)) {
            FarPtr<DWORD> out(static_cast<SEGPTR>(lParam));
            if (IsBadWritePtr(out, sizeof(DWORD))) return LB_ERR;
            *out = s->items[index].data;
            return sizeof(DWORD);
        }
        INT n = WriteFarText(static_cast<SEGPTR>(lParam), s->items[index].text, -1);
        return n < 0 ? LB_ERR : n;
    }
    case LB_GETTEXTLEN:
        if (!Valid(*s, index)) return LB_ERR;
        return HasStrings(style) ? static_cast<LRESULT>(s->items[index].text.size()) : sizeof(DWORD);
    case LB_FINDSTRING: return Find(hwnd, *s, index, lParam, false);
    case LB_FINDSTRINGEXACT: return Find(hwnd, *s, index, lParam, true);
    case LB_SELECTSTRING: {
        LRESULT found = Find(hwnd, *s, index, lParam, false);
        if (found == LB_ERR) return LB_ERR;
        if (MultiSel(style)) {
            s->items[found].selected = true;
            s->caret = static_cast<INT>(found);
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
    case LB_GETITEMDATA: return Valid(*s, index) ? static_cast<LRESULT>(s->items[index].data) : LB_ERR;
    case LB_SETITEMDATA:
        if (!Valid(*s, index)) return LB_ERR;
        s->items[index].data = static_cast<DWORD>(lParam);
        return LB_OKAY;
    case LB_SETCARETINDEX:
        if (!Valid(*s, index)) return LB_ERR;
        s->caret = index;
        EnsureVisible(hwnd, *s, index);
        Invalidate(hwnd, *s);
        return LB_OKAY;
    case LB_GETCARETINDEX: return s->caret;
    case LB_SETITEMHEIGHT: {
        INT height = static_cast<INT>(LOWORD(lParam));
        if (height <= 0 || height > 255) return LB_ERR;
        if (Variable(style)) {
            if (!Valid(*s, index)) return LB_ERR;
            s->items[index].height = height;
        } else {
            s->itemHeight = height;
        }
        UpdateScrollBar(hwnd, *s);
        Invalidate(hwnd, *s);
        return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
        if (Variable(style)) return Valid(*s, index) ? s->items[index].height : LB_ERR;
        return s->itemHeight;
    case LB_SETTABSTOPS: return TRUE;
    case LB_SETHORIZONTALEXTENT: s->horizontalExtent = static_cast<INT>(wParam); return 0;
    case LB_GETHORIZONTALEXTENT: return s->horizontalExtent;
    case LB_SETCOLUMNWIDTH: s->columnWidth = static_cast<INT>(wParam); return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace

LRESULT ListBoxWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) ControlLayer::current().attach<ListBoxState>(hwnd);
    StatePtr s = StateOf<ListBoxState>(hwnd);
    if (!s) return DefWindowProc(hwnd, message, wParam, lParam);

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
    case WM_NCDESTROY:
        ControlLayer::current().detach(hwnd);
        return DefWindowProc(hwnd, message, wParam, lParam);
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

} // namespace win16::user::controls
