// PROGMAN's group windows, the documents of its MDI client: each shows its group's items as their
// programs' icons with their titles under them, in rows as wide as the window. A click selects an item
// and a double click starts it; the arrow keys, Home and End move the selection, Enter starts the
// selected item and Del deletes it. The client minimizes, maximizes and arranges them and lists them in
// the Window menu; Ctrl+F6 or Ctrl+Tab goes to the next group through the message loop.
#include <shellapi.h>

#include "samples/progman/progman.h"

#define GROUP_CLASS "PMGroup"
#define GROUP_NUMBER 0 // window word of a group window: its group's number
#define CELL_WIDTH 80
#define CELL_HEIGHT 72
#define ICON_LEFT 24
#define ICON_TOP 6
#define TITLE_TOP 40

HWND hwndClient;

static HINSTANCE hInstGroups;
static HWND groupWindows[MAX_GROUPS];
static int selection[MAX_GROUPS];
static HICON itemIcons[MAX_GROUPS][MAX_ITEMS];

static int GroupOf(HWND hwnd) {
    int group;

    if (!hwnd) return -1;
    group = (int)GetWindowWord(hwnd, GROUP_NUMBER);
    return group >= 0 && group < groupCount && groupWindows[group] == hwnd ? group : -1;
}

// ---- the items' icons

// The module an item's command line starts: its first word.
static void CommandModule(LPCSTR command, LPSTR module, int size) {
    int n = 0;

    while (command[n] == ' ')
        command++;
    while (command[n] && command[n] != ' ' && n < size - 1) {
        module[n] = command[n];
        n++;
    }
    module[n] = '\0';
}

static void FreeItemIcons(int group) {
    int i;

    for (i = 0; i < MAX_ITEMS; i++) {
        if (itemIcons[group][i]) DestroyIcon(itemIcons[group][i]);
        itemIcons[group][i] = 0;
    }
}

// Each item shows its program's first icon, or the standard one when the program has none.
static void LoadItemIcons(int group) {
    char module[ITEM_COMMAND_MAX];
    HICON icon;
    int i;

    FreeItemIcons(group);
    for (i = 0; i < groups[group].count; i++) {
        CommandModule(groups[group].items[i].command, module, sizeof module);
        icon = module[0] ? ExtractIcon(hInstGroups, module, 0) : 0;
        itemIcons[group][i] = icon ? icon : LoadIcon(0, IDI_APPLICATION);
    }
}

// ---- layout and painting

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
    BOOL activeGroup = group == ActiveGroup();
    RECT cell, title;
    int i;

    SetBkMode(hdc, TRANSPARENT);
    for (i = 0; i < groups[group].count; i++) {
        BOOL marked = i == selection[group] && activeGroup;
        ItemCell(hwnd, i, &cell);
        DrawIcon(hdc, cell.left + ICON_LEFT, cell.top + ICON_TOP, itemIcons[group][i]);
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

// ---- input

static void Select(HWND hwnd, int group, int item) {
    if (item < 0 || item >= groups[group].count || item == selection[group]) return;
    selection[group] = item;
    InvalidateRect(hwnd, NULL, TRUE);
}

static void Key(HWND hwnd, int group, WPARAM key) {
    int columns = Columns(hwnd), item = selection[group], last = groups[group].count - 1;

    switch (key) {
    case VK_LEFT: Select(hwnd, group, item - 1); break;
    case VK_RIGHT: Select(hwnd, group, item + 1); break;
    case VK_UP: Select(hwnd, group, item - columns); break;
    case VK_DOWN: Select(hwnd, group, item + columns < last ? item + columns : last); break;
    case VK_HOME: Select(hwnd, group, 0); break;
    case VK_END: Select(hwnd, group, last); break;
    case VK_RETURN:
        if (!RestoreGroupIcon(group) && item >= 0) OpenItem(GetParent(hwndClient), group, item);
        break;
    case VK_DELETE:
        if (item >= 0) DeleteItem(GetParent(hwndClient), group, item);
        break;
    }
}

LRESULT CALLBACK GroupWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    CREATESTRUCT cs;
    MDICREATESTRUCT mcs;
    PAINTSTRUCT ps;
    int group, item;

    if (message == WM_CREATE) {
        // lpCreateParams points to the MDICREATESTRUCT, whose lParam is the group's number.
        cs = *FarPtr<CREATESTRUCT>((SEGPTR)lParam);
        mcs = *FarPtr<MDICREATESTRUCT>(cs.lpCreateParams);
        group = (int)mcs.lParam;
        SetWindowWord(hwnd, GROUP_NUMBER, (WORD)group);
        groupWindows[group] = hwnd;
        return 0;
    }
    group = GroupOf(hwnd);
    if (group < 0) return DefMDIChildProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_PAINT:
        BeginPaint(hwnd, &ps);
        PaintGroup(hwnd, ps.hdc, group);
        EndPaint(hwnd, &ps);
        return 0;
    case WM_MDIACTIVATE:
        // Only the active group shows its selection.
        InvalidateRect(hwnd, NULL, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        item = ItemAt(hwnd, group, (SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam));
        if (item >= 0) Select(hwnd, group, item);
        return 0;
    case WM_LBUTTONDBLCLK:
        item = ItemAt(hwnd, group, (SHORT)LOWORD(lParam), (SHORT)HIWORD(lParam));
        if (item >= 0) OpenItem(GetParent(hwndClient), group, item);
        return 0;
    case WM_KEYDOWN: Key(hwnd, group, wParam); return 0;
    case WM_SIZE:
        // The rows follow the width; the client needs the size too.
        InvalidateRect(hwnd, NULL, TRUE);
        break;
    case WM_CLOSE:
        // A group is put away as an icon: closing it would only lose it until the next start.
        ShowWindow(hwnd, SW_MINIMIZE);
        return 0;
    case WM_DESTROY:
        FreeItemIcons(group);
        groupWindows[group] = 0;
        break;
    }
    return DefMDIChildProc(hwnd, message, wParam, lParam);
}

// ---- the client and its documents

BOOL RegisterGroupClass(HINSTANCE hInstance) {
    WNDCLASS wc;

    hInstGroups = hInstance;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = GroupWndProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = sizeof(WORD);
    wc.hInstance = hInstance;
    wc.hIcon = LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, IDC_ARROW);
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszMenuName = NULL;
    wc.lpszClassName = GROUP_CLASS;
    return RegisterClass(&wc) != 0;
}

HWND CreateGroupClient(HWND frame, HMENU windowMenu) {
    CLIENTCREATESTRUCT ccs;
    HGLOBAL block;
    FarPtr<CLIENTCREATESTRUCT> far;

    ccs.hWindowMenu = windowMenu;
    ccs.idFirstChild = IDM_FIRSTGROUP;
    block = GlobalAlloc(GMEM_MOVEABLE, sizeof(CLIENTCREATESTRUCT));
    if (!block) return 0;
    far = GlobalLock(block);
    *far = ccs;
    hwndClient = CreateWindow("MDICLIENT", NULL, WS_CHILD | WS_CLIPCHILDREN | WS_VISIBLE, 0, 0, 0, 0, frame,
                              (HMENU)1, hInstGroups, far.value());
    GlobalUnlock(block);
    GlobalFree(block);
    return hwndClient;
}

// The MDICREATESTRUCT and its texts go in a global block, as everything a message points to lives in
// far memory.
HWND CreateGroupWindow(int group, int x, int y, int cx, int cy) {
    HGLOBAL block;
    FarPtr<MDICREATESTRUCT> mcs;
    FarPtr<char> className, title;
    MDICREATESTRUCT record;
    HWND hwnd;

    selection[group] = groups[group].count > 0 ? 0 : -1;
    groupWindows[group] = 0;
    LoadItemIcons(group);
    block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(MDICREATESTRUCT) + 16 + GROUP_NAME_MAX);
    if (!block) return 0;
    mcs = GlobalLock(block);
    className = FarPtr<char>(mcs.addBytes(sizeof(MDICREATESTRUCT)).value());
    title = className + 16;
    lstrcpy(className, GROUP_CLASS);
    lstrcpyn(title, groups[group].name, GROUP_NAME_MAX);
    record.szClass = className.value();
    record.szTitle = title.value();
    record.hOwner = hInstGroups;
    record.x = x;
    record.y = y;
    record.cx = cx;
    record.cy = cy;
    record.style = 0;
    record.lParam = group;
    *mcs = record;
    hwnd = (HWND)LOWORD(SendMessage(hwndClient, WM_MDICREATE, 0, (LPARAM)mcs.value()));
    GlobalUnlock(block);
    GlobalFree(block);
    return hwnd;
}

int ActiveGroup(void) {
    return GroupOf((HWND)LOWORD(SendMessage(hwndClient, WM_MDIGETACTIVE, 0, 0)));
}

void ActivateGroup(int group) {
    if (group < 0 || group >= groupCount || !groupWindows[group]) return;
    SendMessage(hwndClient, WM_MDIACTIVATE, (WPARAM)groupWindows[group], 0);
}

// On a group's icon Enter and File Open open the group, not the item that was selected in it.
BOOL RestoreGroupIcon(int group) {
    if (group < 0 || group >= groupCount || !groupWindows[group] || !IsIconic(groupWindows[group]))
        return FALSE;
    SendMessage(hwndClient, WM_MDIRESTORE, (WPARAM)groupWindows[group], 0);
    return TRUE;
}

int SelectedItem(int group) {
    return group >= 0 && group < groupCount ? selection[group] : -1;
}

void GroupChanged(int group) {
    if (selection[group] >= groups[group].count) selection[group] = groups[group].count - 1;
    if (selection[group] < 0 && groups[group].count > 0) selection[group] = 0;
    LoadItemIcons(group);
    InvalidateRect(groupWindows[group], NULL, TRUE);
}

void ArrangeGroups(UINT command) {
    switch (command) {
    case IDM_CASCADE: SendMessage(hwndClient, WM_MDICASCADE, 0, 0); break;
    case IDM_TILE: SendMessage(hwndClient, WM_MDITILE, MDITILE_HORIZONTAL, 0); break;
    case IDM_ARRANGE: SendMessage(hwndClient, WM_MDIICONARRANGE, 0, 0); break;
    }
}
