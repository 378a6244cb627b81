#include "user/controls/list_painter.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "user/controls/control_font.h"
#include "user/controls/face_painter.h"
#include "user/controls/list_geometry.h"

namespace win16::user::controls::listbox {

namespace {

// The whole client is still waiting for WM_PAINT (nobody validated part of it since).
bool WholeClientPending(HWND hwnd, const ListBoxState& s) {
    RECT pending{}, client{};
    if (!s.wholeInvalid || !GetUpdateRect(hwnd, &pending, FALSE)) return false;
    GetClientRect(hwnd, &client);
    return EqualRect(&pending, &client) != 0;
}

// A list that draws its own texts keeps what its rows show (ListScreen); an owner-drawn one repaints.
bool KeepsScreen(HWND hwnd) {
    return !OwnerDraw(Style(hwnd));
}

INT RowCount(HWND hwnd, const ListBoxState& s) {
    const INT height = ClientHeight(hwnd), row = std::max<INT>(1, s.itemHeight);
    return height <= 0 ? 0 : static_cast<INT>((height + row - 1) / row);
}

// background 0: the item's rectangle already shows the background (a whole repaint filled it). Answers
// where the row's own drawing ends on the right (client x), its right edge when that is not known.
INT DrawItem(HWND hwnd, ListBoxState& s, HDC dc, INT index, UINT action, HBRUSH background) {
    if (!Valid(s, index)) return 0;
    const DWORD style = Style(hwnd);
    RECT r = ItemRect(hwnd, s, index);
    bool selected = s.items.shownSelected(index, MultiSel(style));
    bool focus = s.focused && index == s.items.caret();
    if (OwnerDraw(style)) {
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
        di.itemData = s.items.at(index).data;
        SendDrawItem(DrawOwner(hwnd, s), di);
        return r.right;
    }
    if (action == ODA_FOCUS) {
        DrawFocusDots(dc, r);
        return r.right;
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
    UINT format = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | ((style & LBS_USETABSTOPS) ? DT_EXPANDTABS : 0);
    const std::string& t = s.items.at(index).text;
    DrawText(dc, t.c_str(), static_cast<INT>(t.size()), &text, format);
    INT end = r.right;
    if (background && !selected && !focus && !(format & DT_EXPANDTABS)) {
        // A glyph reaches past its advance by less than a character cell.
        TEXTMETRIC tm{};
        GetTextMetrics(dc, &tm);
        const long reach = static_cast<long>(text.left) +
                           LOWORD(GetTextExtent(dc, t.c_str(), static_cast<INT>(t.size()))) +
                           tm.tmMaxCharWidth + tm.tmHeight;
        end = static_cast<INT>(std::min<long>(reach, r.right));
    }
    SetBkMode(dc, oldMode);
    SelectObject(dc, oldFont);
    SetTextColor(dc, oldText);
    SetBkColor(dc, oldBack);
    if (focus) DrawFocusDots(dc, r);
    return end;
}

ShownRow RowOf(const ListBoxState& s, DWORD style, INT index) {
    if (!Valid(s, index)) return {};
    return {s.items.at(index).serial, s.items.shownSelected(index, MultiSel(style)),
            s.focused && index == s.items.caret()};
}

// An owner-drawn list: everything again, the owner drawing each item over one background fill.
void PaintAll(HWND hwnd, ListBoxState& s) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(hwnd, &ps);
    if (!dc) return;
    s.wholeInvalid = false;
    RECT client{};
    GetClientRect(hwnd, &client);
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX, Listener(hwnd, s));
    FillRect(dc, &client, brush);
    INT height = client.bottom - client.top;
    for (INT i = s.top; i < Count(s) && s.alive; ++i) {
        RECT r = ItemRect(hwnd, s, i);
        if (r.top >= height) break;
        DrawItem(hwnd, s, dc, i, ODA_DRAWENTIRE, brush);
    }
    if (s.alive && s.focused && Valid(s, s.items.caret()))
        DrawItem(hwnd, s, dc, s.items.caret(), ODA_FOCUS, brush);
    EndPaint(hwnd, &ps);
}

// Whether the update region (client coordinates, `bounds` its box) touches row r: what the row shows is
// not to be trusted.
bool Spoilt(HRGN update, const RECT& bounds, INT r, INT rowHeight, INT width) {
    RECT row{0, static_cast<INT>(r * rowHeight), width, static_cast<INT>((r + 1) * rowHeight)};
    return row.bottom > bounds.top && row.top < bounds.bottom && RectInRegion(update, &row) != 0;
}

void ForgetSpoilt(ScreenRows& shown, HRGN update, INT rowHeight, INT width) {
    RECT bounds{};
    if (GetRgnBox(update, &bounds) == NULLREGION) return;
    for (INT r = 0; r < static_cast<INT>(shown.size()); ++r)
        if (shown[r] && Spoilt(update, bounds, r, rowHeight, width)) shown[r].reset();
}

// Where the texts of rows [first, end) end (client x), `right` when a row there is not known. A
// selected or focused row's drawing ends at its right edge.
INT TextsEnd(const ScreenRows& rows, const std::vector<INT>& ends, INT first, INT end, INT right) {
    INT reach = 0;
    for (INT r = std::max<INT>(first, 0); r < std::min<INT>(end, static_cast<INT>(rows.size())); ++r) {
        if (!rows[r]) return right;
        reach = std::max(reach, ends[r]);
    }
    return std::min(reach, right);
}

// A text list: moves the rows that are still on the screen to where they now belong with one bit copy,
// then draws the rows that differ from what they should show or that something spoilt.
void PaintRows(HWND hwnd, ListBoxState& s) {
    const DWORD style = Style(hwnd);
    RECT client{};
    GetClientRect(hwnd, &client);
    const INT width = client.right - client.left, rowHeight = std::max<INT>(1, s.itemHeight);
    const INT rows = RowCount(hwnd, s);
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    GetUpdateRgn(hwnd, update, FALSE);
    PAINTSTRUCT ps{};
    if (!BeginPaint(hwnd, &ps)) {
        DeleteObject(update);
        return;
    }
    s.settling = false;
    s.wholeInvalid = false;
    HDC dc = GetDC(hwnd);
    HBRUSH brush = dc ? AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX, Listener(hwnd, s)) : 0;
    if (!dc || !s.alive) {
        if (dc) ReleaseDC(hwnd, dc);
        DeleteObject(update);
        EndPaint(hwnd, &ps);
        return;
    }
    LOGBRUSH fill{};
    GetObject(brush, sizeof fill, &fill);
    const RowLook look{width,
                       rowHeight,
                       rows,
                       brush,
                       s.font,
                       {fill.lbColor, GetTextColor(dc), GetSysColor(COLOR_HIGHLIGHT),
                        GetSysColor(COLOR_HIGHLIGHTTEXT), GetSysColor(COLOR_GRAYTEXT)},
                       IsWindowEnabled(hwnd) != 0};
    // Nothing below sends a message, so the screen's rows are brought up to date where they are kept.
    std::vector<ShownRow>& wanted = s.screen.wanted();
    wanted.resize(static_cast<std::size_t>(rows));
    for (INT r = 0; r < rows; ++r)
        wanted[r] = RowOf(s, style, static_cast<INT>(s.top + r));

    // Spoilt rows are unknown; a move carries them with it, and what it uncovers is unknown too. Only
    // the rows the move keeps are moved: the others are drawn anyway.
    ScreenRows& shown = s.screen.rowsFor(look);
    std::vector<INT>& ends = s.screen.textEnds();
    ForgetSpoilt(shown, update, rowHeight, width);
    const INT shift = BestShift(shown, wanted);
    const RowSpan kept = shift ? KeptBy(shown, wanted, shift) : RowSpan{};
    if (!kept.empty()) {
        // Scrolled over where the rows come from and go to, cut to where they go: what ScrollDC then
        // reports is the part of those rows that it could not bring from the screen. Past the end of
        // every text the move takes and every one it covers, the rows show their background on both
        // sides of the move: the copy stops there.
        const INT first = std::min<INT>(kept.first, kept.first + shift);
        const INT end = std::max<INT>(kept.end, kept.end + shift);
        const INT right = TextsEnd(shown, ends, first, end, client.right);
        RECT to{client.left, static_cast<INT>(kept.first * rowHeight), right,
                static_cast<INT>(kept.end * rowHeight)};
        RECT area{client.left, static_cast<INT>(first * rowHeight), right, static_cast<INT>(end * rowHeight)};
        IntersectRect(&to, &to, &client);
        IntersectRect(&area, &area, &client);
        ScrollDC(dc, 0, static_cast<INT>(-shift * rowHeight), &area, &to, update, nullptr);
        s.screen.shift(shift, kept);
        ForgetSpoilt(shown, update, rowHeight, width);
    }
    for (INT r = 0; r < rows && s.alive; ++r) {
        if (shown[r] == wanted[r]) continue;
        const INT index = static_cast<INT>(s.top + r);
        if (Valid(s, index)) {
            ends[r] = DrawItem(hwnd, s, dc, index, ODA_DRAWENTIRE, brush);
        } else {
            RECT row{client.left, static_cast<INT>(r * rowHeight), client.right,
                     static_cast<INT>((r + 1) * rowHeight)};
            FillRect(dc, &row, brush);
            ends[r] = client.left;
        }
        shown[r] = wanted[r];
    }
    ReleaseDC(hwnd, dc);
    DeleteObject(update);
    EndPaint(hwnd, &ps);
}

} // namespace

// Something shown changed. A text list only asks for WM_PAINT, which compares what its rows should show
// with what they show: it invalidates its last row, the one row it then draws whatever changed, so
// that the rest of the update region still tells it what else on the screen was spoilt.
void Invalidate(HWND hwnd, ListBoxState& s) {
    if (!s.redraw) return;
    if (KeepsScreen(hwnd)) {
        if (s.settling) return;
        const INT rows = RowCount(hwnd, s);
        RECT client{};
        GetClientRect(hwnd, &client);
        RECT last{client.left, static_cast<INT>(std::max<INT>(0, rows - 1) * s.itemHeight), client.right,
                  client.bottom};
        InvalidateRect(hwnd, rows > 0 ? &last : nullptr, TRUE);
        // Hidden, it has nothing to bring up to date: showing it repaints it whole.
        s.settling = GetUpdateRect(hwnd, nullptr, FALSE) != 0;
        return;
    }
    if (WholeClientPending(hwnd, s)) return;
    InvalidateRect(hwnd, nullptr, TRUE);
    s.wholeInvalid = true;
}

// Draws one item now, outside WM_PAINT (a selection or focus that moved). A text list waiting for its
// WM_PAINT leaves it to that paint, which draws what changed where it then shows.
void RedrawItem(HWND hwnd, ListBoxState& s, INT index, UINT action) {
    if (!s.redraw || !Valid(s, index) || !IsWindowVisible(hwnd)) return;
    const bool keeps = KeepsScreen(hwnd);
    if (keeps ? s.settling : WholeClientPending(hwnd, s)) return;
    RECT r = ItemRect(hwnd, s, index);
    if (r.bottom <= 0 || r.top >= ClientHeight(hwnd)) return;
    HDC dc = GetDC(hwnd);
    if (!dc) return;
    HBRUSH brush = AskCtlColor(hwnd, dc, CTLCOLOR_LISTBOX, Listener(hwnd, s));
    const INT end =
        s.alive ? DrawItem(hwnd, s, dc, index, OwnerDraw(Style(hwnd)) ? action : ODA_DRAWENTIRE, brush) : 0;
    ReleaseDC(hwnd, dc);
    if (!keeps || !s.alive) return;
    s.screen.drew(static_cast<std::size_t>(index - s.top), RowOf(s, Style(hwnd), index), end);
}

void Paint(HWND hwnd, ListBoxState& s) {
    if (KeepsScreen(hwnd))
        PaintRows(hwnd, s);
    else
        PaintAll(hwnd, s);
}

} // namespace win16::user::controls::listbox
