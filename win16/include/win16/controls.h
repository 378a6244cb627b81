// The functions that go with the standard controls: scroll bars (of scrollBar controls and of windows
// with WS_HSCROLL/WS_VSCROLL), the caret and the clipboard. The control classes themselves are
// registered by the system and driven by their messages (constants.h).
#pragma once

#include "win16/records.h"
#include "win16/types.h"

// ---- scroll bars; fnBar is SB_HORZ, SB_VERT (a window's own bars) or SB_CTL (a scrollBar control)
INT SetScrollPos(HWND hwnd, INT fnBar, INT nPos, BOOL fRedraw);
INT GetScrollPos(HWND hwnd, INT fnBar);
void SetScrollRange(HWND hwnd, INT fnBar, INT nMinPos, INT nMaxPos, BOOL fRedraw);
void GetScrollRange(HWND hwnd, INT fnBar, INT* lpnMinPos, INT* lpnMaxPos);
void ShowScrollBar(HWND hwnd, INT fnBar, BOOL fShow);
BOOL EnableScrollBar(HWND hwnd, INT fnSBFlags, UINT fuArrowFlags);

// ---- the caret
void CreateCaret(HWND hwnd, HBITMAP hbmp, INT nWidth, INT nHeight);
void DestroyCaret();
void ShowCaret(HWND hwnd);
void HideCaret(HWND hwnd);
void SetCaretPos(INT x, INT y);
void GetCaretPos(POINT* lppt);
UINT GetCaretBlinkTime();
void SetCaretBlinkTime(UINT uMSeconds);

// ---- the clipboard; data handles are global memory blocks, owned by the system once set
BOOL OpenClipboard(HWND hwnd);
BOOL CloseClipboard();
BOOL EmptyClipboard();
HANDLE SetClipboardData(UINT uFormat, HANDLE hData);
HANDLE GetClipboardData(UINT uFormat);
BOOL IsClipboardFormatAvailable(UINT uFormat);
INT CountClipboardFormats();
UINT EnumClipboardFormats(UINT uFormat);
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// The first format of the list on the clipboard; 0 when it is empty, -1 when it holds none of them.
INT GetPriorityClipboardFormat(const UINT* lpuPriorityList, INT cEntries);
// Formats named by a text: 0xC000 and up, numbered with the registered messages.
UINT RegisterClipboardFormat(LPCSTR lpszFormatName);
// The name of a registered format and its length; 0 for a predefined or unknown one.
INT GetClipboardFormatName(UINT uFormat, LPSTR lpszFormatName, INT cchMaxCount);
// The viewer chain: SetClipboardViewer puts the window at its head and answers the viewer it goes
// before; each viewer passes WM_DRAWCLIPBOARD and WM_CHANGECBCHAIN on to that one.
HWND SetClipboardViewer(HWND hwnd);
BOOL ChangeClipboardChain(HWND hwndRemove, HWND hwndNext);
HWND GetClipboardViewer();
