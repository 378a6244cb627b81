// PROGMAN's menu commands, dialog items and what its parts share.
#pragma once

#include <windows.h>

#include "samples/progman/grpfile.h"

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_DELETE 103
#define IDM_PROPERTIES 104
#define IDM_RUN 105
#define IDM_EXIT 106
#define IDM_CASCADE 201
#define IDM_TILE 202
#define IDM_ARRANGE 203
#define IDM_FIRSTGROUP 1000 // the Window menu's list of groups
#define IDM_ABOUT 301

#define WINDOW_MENU_POS 1

#define IDC_TITLE 301
#define IDC_COMMAND 302
#define IDC_RUNLINE 311
#define IDC_MODULES 312
#define IDC_RUNMIN 313

#define MAX_GROUPS 8

// The groups as read from their files, and each one's window and selected item.
extern GROUP groups[MAX_GROUPS];
extern int groupCount;

// What the group windows ask of the frame.
void OpenItem(HWND hwnd, int group, int item);
void DeleteItem(HWND hwnd, int group, int item);

// ---- group windows (groupwin.cpp)
// The documents of the frame's MDI client, which lists them in windowMenu.
extern HWND hwndClient;
BOOL RegisterGroupClass(HINSTANCE hInstance);
HWND CreateGroupClient(HWND frame, HMENU windowMenu);
HWND CreateGroupWindow(int group, int x, int y, int cx, int cy);
// The group whose window is active, -1 when there is none.
int ActiveGroup(void);
void ActivateGroup(int group);
// The selected item of a group, -1 when it has none.
// A group shown as an icon is restored: TRUE, and the key or command opens nothing else.
BOOL RestoreGroupIcon(int group);
int SelectedItem(int group);
// The group's items changed: the selection stays in range, the icons follow and the window repaints.
void GroupChanged(int group);
// IDM_CASCADE, IDM_TILE, IDM_ARRANGE.
void ArrangeGroups(UINT command);
// Where an item's icon is drawn, in its group window's client coordinates: for tests and screenshots
// the same layout a click is measured against.
void ItemCell(HWND hwnd, int item, RECT* cell);
