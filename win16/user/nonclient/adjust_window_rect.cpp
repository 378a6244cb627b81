// AdjustWindowRect: the window rectangle that a client rectangle needs, from the same frame metrics
// LayoutFrame lays the frame out with, so that a window made that size has exactly that client area.
#include "user/nonclient/nonclient.h"
#include "win16/constants.h"
#include "win16/gdi.h"
#include "win16/user.h"

using namespace win16::user;

void AdjustWindowRectEx(RECT* lprc, DWORD dwStyle, BOOL fMenu, DWORD dwExStyle) {
    if (!lprc) return;
    INT edge = 0;
    switch (FrameKindOf(dwStyle, dwExStyle)) {
    case FrameKind::None: break;
    case FrameKind::Border: edge = static_cast<INT>(GetSystemMetrics(SM_CXBORDER)); break;
    case FrameKind::Dialog: edge = static_cast<INT>(GetSystemMetrics(SM_CXDLGFRAME)); break;
    case FrameKind::Thick: edge = static_cast<INT>(GetSystemMetrics(SM_CXFRAME)); break;
    }
    InflateRect(lprc, edge, edge);
    // The caption's top line is the frame's; the line below it belongs to the caption.
    if ((dwStyle & WS_CAPTION) == WS_CAPTION)
        lprc->top =
            static_cast<INT>(lprc->top - (GetSystemMetrics(SM_CYCAPTION) - GetSystemMetrics(SM_CYBORDER)));
    if (fMenu) lprc->top = static_cast<INT>(lprc->top - GetSystemMetrics(SM_CYMENU));
}

void AdjustWindowRect(RECT* lprc, DWORD dwStyle, BOOL fMenu) {
    AdjustWindowRectEx(lprc, dwStyle, fMenu, 0);
}
