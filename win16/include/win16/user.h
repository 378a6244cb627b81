// Windows, classes, messages, hooks, input, focus and timers: the USER functions of Windows 3.1.
// Texts and records passed to these functions are host pointers; whatever travels in a message is far.
#pragma once

#include "win16/records.h"
#include "win16/types.h"

// ---- classes
ATOM RegisterClass(const WNDCLASS* lpWndClass);
BOOL UnregisterClass(LPCSTR lpszClassName, HINSTANCE hInstance);
BOOL GetClassInfo(HINSTANCE hInstance, LPCSTR lpszClassName, WNDCLASS* lpWndClass);
INT GetClassName(HWND hwnd, LPSTR lpszClassName, INT cchClassName);
WORD GetClassWord(HWND hwnd, INT nIndex);
WORD SetClassWord(HWND hwnd, INT nIndex, WORD wNewWord);
LONG GetClassLong(HWND hwnd, INT nIndex);
LONG SetClassLong(HWND hwnd, INT nIndex, LONG lNewLong);

// ---- windows
HWND CreateWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y, INT nWidth,
                  INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst, SEGPTR lpCreateParams);
// lpCreateParams reaches WM_CREATE as CREATESTRUCT.lpCreateParams: a far pointer (or any 32-bit value).
HWND CreateWindowEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, INT x, INT y,
                    INT nWidth, INT nHeight, HWND hwndParent, HMENU hmenu, HINSTANCE hinst,
                    SEGPTR lpCreateParams);
BOOL DestroyWindow(HWND hwnd);
BOOL IsWindow(HWND hwnd);
BOOL IsChild(HWND hwndParent, HWND hwnd);
HWND GetParent(HWND hwnd);
HWND SetParent(HWND hwndChild, HWND hwndNewParent);
HWND GetDesktopWindow();
HWND GetWindow(HWND hwnd, UINT fuRel);
HWND GetTopWindow(HWND hwnd);
HWND GetNextWindow(HWND hwnd, UINT fuFlag);
HWND FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName);
BOOL EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumChildWindows(HWND hwndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL EnumTaskWindows(HTASK htask, WNDENUMPROC lpEnumFunc, LPARAM lParam);
HTASK GetWindowTask(HWND hwnd);

// ---- the session
// Asks every top-level window with WM_QUERYENDSESSION whether the session may end. FALSE when one
// refuses (those that agreed hear WM_ENDSESSION FALSE); otherwise each hears WM_ENDSESSION TRUE, the
// session ends and a program's call does not return.
BOOL ExitWindows(DWORD dwReturnCode, UINT wReserved);

WORD GetWindowWord(HWND hwnd, INT nIndex);
WORD SetWindowWord(HWND hwnd, INT nIndex, WORD wNewWord);
LONG GetWindowLong(HWND hwnd, INT nIndex);
LONG SetWindowLong(HWND hwnd, INT nIndex, LONG lNewLong);
// Window procedures travel in window longs as 32-bit values; these turn one into the other.
LONG WndProcToLong(WNDPROC lpfn);
WNDPROC LongToWndProc(LONG value);
// Installs lpfn as the window's procedure and answers the one it replaces.
WNDPROC SubclassWindow(HWND hwnd, WNDPROC lpfn);

INT GetWindowText(HWND hwnd, LPSTR lpsz, INT cbMax);
BOOL SetWindowText(HWND hwnd, LPCSTR lpsz);
INT GetWindowTextLength(HWND hwnd);

BOOL ShowWindow(HWND hwnd, INT nCmdShow);
BOOL SetWindowPos(HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags);
BOOL MoveWindow(HWND hwnd, INT nLeft, INT nTop, INT nWidth, INT nHeight, BOOL fRepaint);
BOOL BringWindowToTop(HWND hwnd);
BOOL CloseWindow(HWND hwnd);
// Lines up hwnd's minimized children along the bottom of its client area (the desktop's: the minimized
// top-level windows along the bottom of the screen); answers the height of a row.
UINT ArrangeIconicWindows(HWND hwnd);
BOOL OpenIcon(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsIconic(HWND hwnd);
BOOL IsZoomed(HWND hwnd);
BOOL EnableWindow(HWND hwnd, BOOL fEnable);
BOOL IsWindowEnabled(HWND hwnd);
void GetWindowRect(HWND hwnd, RECT* lprc);
void GetClientRect(HWND hwnd, RECT* lprc);
void ClientToScreen(HWND hwnd, POINT* lppt);
void ScreenToClient(HWND hwnd, POINT* lppt);
void MapWindowPoints(HWND hwndFrom, HWND hwndTo, POINT* lppt, UINT cPoints);
HWND WindowFromPoint(POINT pt);
HWND ChildWindowFromPoint(HWND hwndParent, POINT pt);

// ---- placing windows
// Grows the client rectangle lprc to the window rectangle that style gives it: the frame, the caption
// and, with fMenu, one row of menu bar (a bar that wraps takes more: WM_NCCALCSIZE says how many).
void AdjustWindowRect(RECT* lprc, DWORD dwStyle, BOOL fMenu);
void AdjustWindowRectEx(RECT* lprc, DWORD dwStyle, BOOL fMenu, DWORD dwExStyle);
// Moves several windows at once: each DeferWindowPos adds one SetWindowPos to the list (answering the
// handle to go on with, 0 when it failed and the list was given up); EndDeferWindowPos carries them out
// in order and frees the list.
typedef HANDLE HDWP;
HDWP BeginDeferWindowPos(INT nNumWindows);
HDWP DeferWindowPos(HDWP hdwp, HWND hwnd, HWND hwndInsertAfter, INT x, INT y, INT cx, INT cy, UINT fuFlags);
BOOL EndDeferWindowPos(HDWP hdwp);
// The show state, the normal (restored) rectangle and the icon position; length must be
// sizeof(WINDOWPLACEMENT).
BOOL GetWindowPlacement(HWND hwnd, WINDOWPLACEMENT* lpwndpl);
BOOL SetWindowPlacement(HWND hwnd, const WINDOWPLACEMENT* lpwndpl);

// ---- properties: a handle kept under a name (a text, any letter case, or MAKEINTATOM) per window
BOOL SetProp(HWND hwnd, LPCSTR lpsz, HANDLE hData);
HANDLE GetProp(HWND hwnd, LPCSTR lpsz);
HANDLE RemoveProp(HWND hwnd, LPCSTR lpsz);
// lpsz is the name's text, or MAKEINTATOM of an integer name.
typedef BOOL (*PROPENUMPROC)(HWND hwnd, LPCSTR lpsz, HANDLE hData);
// Calls lpEnumFunc for each property until it answers FALSE; answers the last answer, -1 for none.
INT EnumProps(HWND hwnd, PROPENUMPROC lpEnumFunc);

// ---- messages
LRESULT SendMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostMessage(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL PostAppMessage(HTASK htask, UINT uMsg, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(INT nExitCode);
BOOL GetMessage(MSG* lpmsg, HWND hwnd, UINT uMsgFilterMin, UINT uMsgFilterMax);
BOOL PeekMessage(MSG* lpmsg, HWND hwnd, UINT uFilterFirst, UINT uFilterLast, UINT fuRemove);
void WaitMessage();
BOOL TranslateMessage(const MSG* lpmsg);
LONG DispatchMessage(const MSG* lpmsg);
LRESULT DefWindowProc(HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(WNDPROC wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CallWindowProc(LONG wndprcPrev, HWND hwnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
BOOL InSendMessage();
void ReplyMessage(LRESULT lResult);
DWORD GetMessagePos();
LONG GetMessageTime();
DWORD GetQueueStatus(UINT fuFlags);
BOOL GetInputState();
// A number from 0xC000 to 0xFFFF for the name, the same for every task and any letter case; 0 when it
// cannot be registered.
UINT RegisterWindowMessage(LPCSTR lpszMsg);

// ---- hooks
HHOOK SetWindowsHookEx(INT idHook, HOOKPROC lpfn, HINSTANCE hInstance, HTASK hTask);
BOOL UnhookWindowsHookEx(HHOOK hhook);
LRESULT CallNextHookEx(HHOOK hhook, INT nCode, WPARAM wParam, LPARAM lParam);
// Runs the WH_MSGFILTER chain for a modal loop's message; TRUE when a hook handled it.
BOOL CallMsgFilter(MSG* lpmsg, INT nCode);

// ---- focus, activation, capture
HWND SetFocus(HWND hwnd);
HWND GetFocus();
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow();
// Of the popups hwnd owns, the one that was active last; hwnd itself when it was, or owns none shown.
HWND GetLastActivePopup(HWND hwnd);
HWND SetCapture(HWND hwnd);
void ReleaseCapture();
HWND GetCapture();

// ---- keyboard and mouse
INT GetKeyState(INT vkey);
INT GetAsyncKeyState(INT vkey);
void GetKeyboardState(BYTE* lpbKeyState);
void SetKeyboardState(const BYTE* lpbKeyState);
void GetCursorPos(POINT* lppt);
void SetCursorPos(INT x, INT y);
HCURSOR SetCursor(HCURSOR hcur);
HCURSOR LoadCursor(HINSTANCE hinst, LPCSTR lpszCursor);
// The IDC_ numbers are plain integers here; this takes them as MAKEINTRESOURCE would.
HCURSOR LoadCursor(HINSTANCE hinst, int idCursor);
INT ShowCursor(BOOL fShow);
UINT GetDoubleClickTime();
void SetDoubleClickTime(UINT uInterval);
// Swaps the meaning of the left and right buttons (or puts it back); answers whether they were swapped.
BOOL SwapMouseButton(BOOL fSwap);
// The runtime has no sound: nothing is heard, whatever SPI_SETBEEP set.
void MessageBeep(UINT uAlert);
// Reads or changes a system-wide setting (SPI_ actions). With SPIF_UPDATEINIFILE a change is also
// written to WIN.INI; with SPIF_SENDWININICHANGE as well, WM_WININICHANGE then tells every top-level
// window which section changed. FALSE for an unknown action, a missing lpvParam or a bad value.
BOOL SystemParametersInfo(UINT uAction, UINT uParam, LPVOID lpvParam, UINT fuWinIni);
// The US keyboard: the character a key makes with lpbKeyState's shift keys (1 when there is one, 0 for
// none); the key and shift state (Shift in the high byte's bit 0, Ctrl in bit 1) that type a
// character, -1 for none; and the key's scan code (uMapType 0), the key of a scan code (1) or the
// unshifted character of a key (2).
INT ToAscii(UINT uVirtKey, UINT uScanCode, BYTE* lpbKeyState, DWORD* lpdwTransKey, UINT fuState);
UINT VkKeyScan(UINT uChar);
UINT MapVirtualKey(UINT uKeyCode, UINT fuMapType);

// ---- timers and time
UINT SetTimer(HWND hwnd, UINT idTimer, UINT uTimeout, TIMERPROC tmprc);
BOOL KillTimer(HWND hwnd, UINT idTimer);
DWORD GetTickCount();
DWORD GetCurrentTime();

// ---- painting
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* lpps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* lpps);
void InvalidateRect(HWND hwnd, const RECT* lprc, BOOL fErase);
void ValidateRect(HWND hwnd, const RECT* lprc);
void InvalidateRgn(HWND hwnd, HRGN hrgn, BOOL fErase);
void ValidateRgn(HWND hwnd, HRGN hrgn);
void UpdateWindow(HWND hwnd);
BOOL GetUpdateRect(HWND hwnd, RECT* lprc, BOOL fErase);
INT GetUpdateRgn(HWND hwnd, HRGN hrgn, BOOL fErase);
BOOL ScrollDC(HDC hdc, INT dx, INT dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
              RECT* lprcUpdate);
// Moves the client's bits (those of lprcScroll, NULL: all) by (dx, dy), only within lprcClip (NULL: the
// client), and adds what got no bits to the update region, to be erased. With lprcScroll NULL the children
// and the pending update move along; with a rectangle they stay.
void ScrollWindow(HWND hwnd, INT dx, INT dy, const RECT* lprcScroll, const RECT* lprcClip);
// Invalidates or validates lprcUpdate, hrgnUpdate or (both 0) the whole client area, as the RDW_ flags
// say, and with RDW_UPDATENOW or RDW_ERASENOW paints at once.
BOOL RedrawWindow(HWND hwnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT fuRedraw);
// Nothing draws in hwndLock or its children until LockWindowUpdate(0), which repaints them. One window
// at a time: FALSE when another is locked.
BOOL LockWindowUpdate(HWND hwndLock);
// Turns the caption (or icon) to the other look with fInvert, back to the window's own without; answers
// whether it looked active before.
BOOL FlashWindow(HWND hwnd, BOOL fInvert);

// ---- rectangles
void SetRect(RECT* lprc, INT left, INT top, INT right, INT bottom);
void SetRectEmpty(RECT* lprc);
void CopyRect(RECT* lprcDst, const RECT* lprcSrc);
BOOL IsRectEmpty(const RECT* lprc);
BOOL PtInRect(const RECT* lprc, POINT pt);
void OffsetRect(RECT* lprc, INT x, INT y);
void InflateRect(RECT* lprc, INT xAmt, INT yAmt);
BOOL IntersectRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL UnionRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL SubtractRect(RECT* lprcDst, const RECT* lprcSrc1, const RECT* lprcSrc2);
BOOL EqualRect(const RECT* lprc1, const RECT* lprc2);
