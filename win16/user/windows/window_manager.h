// Placing windows on the screen and keeping account of what needs painting, shared by the core's files.
#pragma once

#include <vector>

#include "gdi/region.h"
#include "gdi/window_surfaces.h"
#include "user/windows/user_layer.h"
#include "win16/user.h"

namespace win16::user {

// ---- placing windows (window_placement.cpp)
// Who repaints after a placement: the placement, as the flags say, or the caller, who moved the bits
// itself (ScrollWindow's children).
enum class Repaint : bool { AsFlagsSay, ByCaller };
BOOL PlaceWindow(User& u, HWND hwnd, HWND after, INT x, INT y, INT cx, INT cy, UINT flags,
                 Repaint repaint = Repaint::AsFlagsSay);
// The sizes a window may take before its WM_GETMINMAXINFO has a say: maximized, it covers the screen
// with its frame just outside.
MINMAXINFO DefaultMinMax(User& u, const Window& w);
// WM_SIZE and WM_MOVE, but not the one a SetWindowPos with SWP_NOSIZE or SWP_NOMOVE in flags left out.
void SendSizeAndMove(User& u, HWND hwnd, UINT flags = 0);
// A visible sibling above the window overlaps it.
bool CoveredBySibling(User& u, const Window& w);
// Puts the window at the top of its band where nothing visible changes, so without messages.
void RaiseQuietly(User& u, Window& w);

// ---- moves that keep the bits (moved_bits.cpp)
// What of the window shows on the screen, frame, client and children (screen coordinates).
gdi::Region ShowingPart(const Window& w);
// The window moved by (dx, dy), or sized in place with (0, 0); `shown` is ShowingPart before, `keep` the
// part of it whose bits are still the window's. What of that still shows is copied on the screen and the
// window repaints only the rest; what the change uncovered of the others repaints.
void MoveBits(User& u, Window& w, const gdi::Region& shown, const gdi::Region& keep, int dx, int dy);

// ---- destroying (window_create.cpp)
// A window whose code faulted on its way out: it and its children go without another message.
void FreeWithoutMessages(User& u, HWND hwnd);

// ---- coordinates (window_coords.cpp)
// Screen position of the client area that hwnd's coordinates are relative to (its parent's).
POINT ParentOrigin(User& u, const Window& w);
RECT ToParent(User& u, const Window& w, const RECT& screen);

// ---- showing (show_window.cpp)
// Visible, and every parent visible too.
bool ShowsOnScreen(User& u, const Window& w);
// Shows on screen and is no icon's child: a window that gets painting messages. An icon shows none of
// its children; they paint again, whole, when it opens.
bool DrawsOnScreen(User& u, const Window& w);

// ---- painting (paint.cpp)
// Whether invalidating asks for the background to be erased before WM_PAINT.
enum class Background : bool { Keep, Erase };
// Which children share what happens to a window's update region: none, those the parent does not clip
// out of its drawing (WS_CLIPCHILDREN) and theirs likewise, or all.
enum class ChildUpdate : unsigned char { None, UnlessClipped, Always };
// Adds area (client coordinates; nullptr: the whole client) to the update region.
void InvalidateClient(User& u, Window& w, const gdi::Region* area, Background background,
                      ChildUpdate children);
// Takes area (client coordinates; nullptr: the whole client) out of the update region, the children's
// shares too as `children` says. Pending WM_NCPAINT, WM_ERASEBKGND and internal WM_PAINT stay.
void ValidateClient(User& u, Window& w, const gdi::Region* area, ChildUpdate children);
// The window and the children `children` takes in, parents before their children.
std::vector<HWND> UpdateTree(User& u, Window& w, ChildUpdate children);
// A WM_PAINT due with nothing invalid (RDW_INTERNALPAINT), or no longer: once one is retrieved or sent,
// or BeginPaint starts, none comes until asked again.
void SetInternalPaint(User& u, Window& w, bool due);
// What w has pending changed from outside these functions (flags dropped): the count follows.
void PaintChanged(User& u, Window& w);
// Adds area (window coordinates; nullptr: all of it) to the part of the frame the next WM_NCPAINT
// repaints.
void InvalidateFrame(Window& w, const gdi::Region* area);
// Something uncovered or changed this part of the screen: every window under it repaints its share, but
// `except` and its children.
void InvalidateScreen(User& u, const gdi::Box& box, HWND except);
void InvalidateScreen(User& u, const gdi::Region& area, HWND except);
// The window and its children repaint their own share of area (screen coordinates): a frame only where
// area reaches it, a client with its background erased.
void InvalidateTree(User& u, Window& top, const gdi::Region& area);
// Whether a scroll's pending update moves with the bits or stays where it was as well.
enum class PendingUpdate : bool { Stays, Moves };
// The bits of area (client coordinates) moved by (dx, dy) within limit: so does the update there.
void ScrollUpdate(User& u, Window& w, const gdi::Region& area, const gdi::Region& limit, int dx, int dy,
                  PendingUpdate pending);
// A window of task (matching filter, 0: any) whose WM_PAINT is due.
HWND PaintDue(User& u, HTASK task, HWND filter);
void ForgetPaint(User& u, Window& w);
// The client took a new size: what of the update region lies beyond it goes.
void ClientSized(User& u, Window& w);
// What the children of a window that became an icon had pending goes with them.
void ForgetChildrenPaint(User& u, Window& icon);
// Sends the WM_NCPAINT and WM_ERASEBKGND a window has pending, now rather than at its WM_PAINT.
void PaintFrameAndBackground(User& u, HWND hwnd);
// What RDW_ERASENOW and RDW_UPDATENOW send at once.
enum class PaintNow : bool { FrameAndBackground, Everything };
// Sends, now, what the window and the children `children` takes in have pending, parents first.
void PaintPendingNow(User& u, HWND hwnd, PaintNow what, ChildUpdate children);
void ScreenChanged(User& u);

// ---- system-wide changes (system_notices.cpp)
// The top-level windows as they stand now, topmost first. A window that hears a notice may destroy any
// of them, so each is checked with StillAlive before it is told.
std::vector<HWND> TopLevelWindows(User& u);
bool StillAlive(User& u, HWND hwnd);
// SetSysColors changed colours: every top-level window hears of it, then everything repaints.
void SysColorsChanged(User& u);
// The global heap spends too long compacting: every top-level window hears of it.
void CompactingTooLong(User& u, WORD share);
// The kernel met an error it can show no box for (a task or library ending): every top-level window
// of the other tasks hears WM_SYSTEMERROR, so that the shell can say so.
void SystemErrorUnshown(User& u, WORD when);

} // namespace win16::user
