// Menus, menu bars, popup menus and accelerators: the menu functions of Windows 3.1.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

// ---- making and ending menus; lpszMenu names a MENU resource (a text, or MAKEINTRESOURCE)
HMENU LoadMenu(HINSTANCE hInstance, LPCSTR lpszMenu);
// A MENU template in far memory, as LockResource gives it.
HMENU LoadMenuIndirect(SEGPTR lpmt);
HMENU CreateMenu();
HMENU CreatePopupMenu();
BOOL DestroyMenu(HMENU hmenu);
BOOL IsMenu(HMENU hmenu);

// ---- a window's menus
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU hmenu);
void DrawMenuBar(HWND hwnd);
// fRevert TRUE puts back the standard system menu and answers 0; FALSE answers the window's own copy.
HMENU GetSystemMenu(HWND hwnd, BOOL fRevert);
BOOL HiliteMenuItem(HWND hwnd, HMENU hmenu, UINT idHiliteItem, UINT fuHilite);

// ---- items; lpNewItem is the item's text for MF_STRING (MF_OWNERDRAW: its 32-bit item data)
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, LPCSTR lpNewItem);
// The same with the owner-draw item data as a 32-bit value.
BOOL AppendMenu(HMENU hmenu, UINT fuFlags, UINT idNewItem, DWORD dwItemData);
BOOL InsertMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, DWORD dwItemData);
BOOL ModifyMenu(HMENU hmenu, UINT idItem, UINT fuFlags, UINT idNewItem, DWORD dwItemData);
BOOL DeleteMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
BOOL RemoveMenu(HMENU hmenu, UINT idItem, UINT fuFlags);
// The previous check state (MF_CHECKED or MF_UNCHECKED), or -1 for a missing item.
BOOL CheckMenuItem(HMENU hmenu, UINT idCheckItem, UINT uCheck);
// The bitmaps drawn in the check-mark place of an item, unchecked and checked; 0 for the standard
// (nothing and the check mark). Bitmaps larger than GetMenuCheckMarkDimensions are clipped.
BOOL SetMenuItemBitmaps(HMENU hmenu, UINT uItem, UINT fuFlags, HBITMAP hbmUnchecked, HBITMAP hbmChecked);
// The previous state (MF_ENABLED, MF_GRAYED, MF_DISABLED), or -1 for a missing item.
BOOL EnableMenuItem(HMENU hmenu, UINT idEnableItem, UINT uEnable);
// The item's flags (for a popup: the count of its items in the high byte), or -1 for a missing item.
UINT GetMenuState(HMENU hmenu, UINT idItem, UINT fuFlags);
UINT GetMenuItemID(HMENU hmenu, INT pos);
INT GetMenuItemCount(HMENU hmenu);
INT GetMenuString(HMENU hmenu, UINT idItem, LPSTR lpsz, INT cbMax, UINT fuFlags);
HMENU GetSubMenu(HMENU hmenu, INT nPos);
DWORD GetMenuCheckMarkDimensions();

// ---- tracking
// x, y in screen coordinates; the chosen command goes to hwnd as WM_COMMAND.
BOOL TrackPopupMenu(HMENU hmenu, UINT fuFlags, INT x, INT y, INT nReserved, HWND hwnd, const RECT* lprc);

// ---- accelerators
HACCEL LoadAccelerators(HINSTANCE hInstance, LPCSTR lpszTableName);
INT TranslateAccelerator(HWND hwnd, HACCEL haccl, MSG* lpmsg);

// ---- the multiple-document interface: an "MDICLIENT" window inside a frame holds the documents'
// windows (the client's CREATESTRUCT.lpCreateParams points to a CLIENTCREATESTRUCT; a child's, made
// with WM_MDICREATE, to the MDICREATESTRUCT). The frame's procedure passes what it leaves to
// DefFrameProc (WM_COMMAND, WM_SIZE, WM_SETFOCUS, WM_NCACTIVATE, WM_SETTEXT among them), a child's to
// DefMDIChildProc (WM_SIZE, WM_GETMINMAXINFO, WM_SYSCOMMAND, WM_SETFOCUS, WM_CHILDACTIVATE even when
// handled), and the message loop calls TranslateMDISysAccel (Ctrl+F4, Ctrl+F6) before
// TranslateAccelerator.
LRESULT DefFrameProc(HWND hwnd, HWND hwndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT DefMDIChildProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL TranslateMDISysAccel(HWND hwndClient, MSG* lpmsg);

// The ACCEL entry of an RT_ACCELERATOR resource.
#define FVIRTKEY 0x01
#define FNOINVERT 0x02
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
