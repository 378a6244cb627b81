// PROGMAN's group windows: each shows its group's items as icons with their titles under them, in rows
// as wide as the window. A click selects an item and a double click starts it; the arrow keys, Home and
// End move the selection, Enter starts the selected item, Del deletes it, and Ctrl+Tab or Ctrl+F6 goes
// to the next group.
#include "samples/progman/progman.h"

#define GROUP_CLASS "PMGroup"
#define CELL_WIDTH 80
#define CELL_HEIGHT 72
#define ICON_LEFT 24
#define ICON_TOP 6
#define TITLE_TOP 40

static HWND groupWindows[MAX_GROUPS];
static int selection[MAX_GROUPS];
static int active = -1;

static int GroupOf(HWND hwnd) {
    int i;
    for (i = 0; i < groupCount; i++)
        if (groupWindows[i] == hwnd) return i;
    return -1;
}

static int Columns(HWND hwnd) {
    RECT rc;
    GetClientRect(hwnd, &rc);
    return rc.right / CELL_WIDTH > 0 ? rc.right / CELL_WIDTH : 1;
}

void ItemCell(HWND hwnd, int item, RECT* cell) {
    int columns = Columns(hwnd);
    cell->left = (item % columns) * CELL_WIDTH;
    cell->top = (item / columns) * CELL_HEIGHT;
    cell->right = cell->left + CELL_WIDTH;
    cell->bottom = cell->top + CELL_HEIGHT;
}

static int ItemAt(HWND hwnd, int group, int x, int y) {
    int columns = Columns(hwnd), column = x / CELL_WIDTH, item;
    if (x < 0 || y < 0 || column >= columns) return -1;
    item = (y / CELL_HEIGHT) * columns + column;
    return item < groups[group].count ? item : -1;
}

static void PaintGroup(HWND hwnd, HDC hdc, int group) {
    HICON icon = LoadIcon(0, IDI_APPLICATION);
    RECT cell, title;
    int i;

    SetBkMode(hdc, TRANSPARENT);
    for (i = 0; i < groups[group].count; i++) {
        BOOL marked = i == selection[group] && group == active;
        ItemCell(hwnd, i, &cell);
        DrawIcon(hdc, cell.left + ICON_LEFT, cell.top + ICON_TOP, icon);
        title.left = cell.left + 2;
        title.top = cell.top + TITLE_TOP;
        title.right = cell.right - 2;
        title.bottom = cell.bottom - 2;
        if (marked) {
            HBRUSH brush = CreateSolidBrush(GetSysColor(COLOR_HIGHLIGHT));
            FillRect(hdc, &title, brush);
            DeleteObject(brush);
        }
        SetTextColor(hdc, GetSysColor(marked ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        DrawText(hdc, groups[group].items[i].title, -1, &title, DT_CENTER | DT_WORDBREAK);
    }
}

static void Select(HWND hwnd, int group, int item) {
    if (item < 0 || item >= groups[group].count || item == selection[group]) return;
    selection[group] = item;
    InvalidateRect(hwnd, NULL, TRUE);
}

static void Key(HWND hwnd, int group, WPARAM key) {
    int columns = Columns(hwnd), item = selection[group], last = groups[group].count - 1;
    BOOL control = GetKeyState(VK_CONTROL) < 0;

    if (control && (key == VK_TAB || key == VK_F6)) {
        if (groupCount > 1) ActivateGroup((group + 1) % groupCount);
        return;
    }
    switch (key) {
    case VK_LEFT: Select(hwnd, group, item - 1); break;
    case VK_RIGHT: Select(hwnd, group, item + 1); break;
    case VK_UP: Select(hwnd, group, item - columns); break;
    case VK_DOWN: Select(hwnd, group, item + columns < last ? item + columns : last); break;
    case VK_HOME: Select(hwnd, group, 0); break;
    case VK_END: Select(hwnd, group, last); break;
    case VK_RETURN:
        if (item >= 0) OpenItem(GetParent(hwnd), group, item);
        break;
    case VK_DELETE:
        if (item >= 0) DeleteItem(GetParent(hwnd), group, item);
        break;
    }
}

LRESULT CALLBACK GroupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    int group = GroupOf(hwnd), item;
    PAINTSTRUCT ps;
    HDC hdc;

    if (group < 0) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        hdc = BeginPaint(hwnd, &ps);
        PaintGroup(hwnd, hdc, group);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_MOUSEACTIVATE:
    case WM_LBUTTONDOWN:
        if (group != active) ActivateGroup(group);
        if (message == WM_MOUSEACTIVATE) break;
        item = ItemAt(hwnd, group, (SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam));
        if (item >= 0) Select(hwnd, group, item);
        return 0;
    case WM_LBUTTONDBLCLK:
        item = ItemAt(hwnd, group, (SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam));
        if (item >= 0) OpenItem(GetParent(hwnd), group, item);
        return 0;
    case WM_NCLBUTTONDOWN:
        if (group != active) ActivateGroup(group);
        break;
    case WM_KEYDOWN: Key(hwnd, group, wParam); return 0;
    case WM_SIZE: InvalidateRect(hwnd, NULL, TRUE); return 0;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

BOOL RegisterGroupClass(HINSTANCE hInstance) {
    WNDCLASS wc;

    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = GroupWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = hInstance;
    wc.hIcon = 0;
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = GROUP_CLASS;
    return RegisterClass(&wc) != 0;
}

HWND CreateGroupWindow(HWND parent, int group, int x, int y, int cx, int cy) {
    HWND hwnd;

    selection[group] = groups[group].count > 0 ? 0 : -1;
    // Known before it is made, so that its first messages find their group.
    groupWindows[group] = 0;
    hwnd = CreateWindow(GROUP_CLASS, groups[group].name,
                        WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_CLIPSIBLINGS | WS_VISIBLE, x, y, cx, cy,
                        parent, 0, (HINSTANCE)GetWindowWord(parent, GWW_HINSTANCE), 0);
    groupWindows[group] = hwnd;
    InvalidateRect(hwnd, NULL, TRUE);
    return hwnd;
}

int ActiveGroup(void) {
    return active;
}

void ActivateGroup(int group) {
    int previous = active;
    HWND hwnd;

    if (group < 0 || group >= groupCount || !(hwnd = groupWindows[group])) return;
    active = group;
    if (previous >= 0 && previous != group && groupWindows[previous]) {
        SendMessage(groupWindows[previous], WM_NCACTIVATE, FALSE, 0);
        InvalidateRect(groupWindows[previous], NULL, TRUE);
    }
    SetWindowPos(hwnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0);
    InvalidateRect(hwnd, NULL, TRUE);
    SetFocus(hwnd);
}

int SelectedItem(int group) {
    return group >= 0 && group < groupCount ? selection[group] : -1;
}

void GroupChanged(int group) {
    if (selection[group] >= groups[group].count) selection[group] = groups[group].count - 1;
    if (selection[group] < 0 && groups[group].count > 0) selection[group] = 0;
    InvalidateRect(groupWindows[group], NULL, TRUE);
}

void ArrangeGroups(HWND parent, UINT command) {
    RECT area;
    int i, step = GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME);

    GetClientRect(parent, &area);
    for (i = 0; i < groupCount; i++) {
        // Cascaded, the active group comes last, in front; tiled, it comes first, at the top.
        int g = ((active >= 0 ? active : 0) + (command == IDM_CASCADE ? 1 : 0) + i) % groupCount;
        switch (command) {
        case IDM_CASCADE:
            MoveWindow(groupWindows[g], i * step, i * step, area.right - (groupCount - 1) * step,
                       area.bottom - (groupCount - 1) * step, TRUE);
            break;
        case IDM_TILE:
            MoveWindow(groupWindows[g], 0, area.bottom * i / groupCount, area.right,
                       area.bottom * (i + 1) / groupCount - area.bottom * i / groupCount, TRUE);
            break;
        }
    }
    if (command == IDM_ARRANGE && active >= 0) InvalidateRect(groupWindows[active], NULL, TRUE);
    if (active >= 0) ActivateGroup(active);
}
