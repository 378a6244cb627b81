// Detail texts of the messages to and from the MDI client and its children, and of the DDE
// conversation messages.
#include "mdi_dde_details.h"

#include <windows.h>

#include "detail_text.h"
#include "far_reads.h"

namespace {

// wParam of WM_MDITILE and WM_MDICASCADE.
const CODENAME tileKinds[] = {
    {MDITILE_VERTICAL, "MDITITLE_VERTICAL"},
    {MDITILE_HORIZONTAL, "MDITITLE_HORIZONTAL"},
    {MDITILE_SKIPDISABLED, "MDITITLE_SKIPDISABLED"},
};
const CODENAME cascadeKinds[] = {
    {MDITILE_SKIPDISABLED, "MDITILE_SKIPDISABLED"},
};

// Texts that are the same whatever the parameters.
const CODENAME fixedTexts[] = {
    {WM_MDIICONARRANGE, "Arrange Icons"},
    {WM_MDIGETACTIVE, "Retrieve Active Window"},
};

// Texts that print wParam alone.
const CODENAME wParamTexts[] = {
    {WM_MDIDESTROY, "Child To destroy %d"},
    {WM_MDIRESTORE, "Restore MDI window %d"},
    {WM_MDIMAXIMIZE, "Maximize child Window %d"},
};

void FormatMdiCreate(LPSTR detail, LPARAM lParam) {
    MDICREATESTRUCT mdi;
    if (!ReadRecordForDetail(detail, lParam, &mdi)) return;
    char className[DETAIL_SIZE];
    char title[DETAIL_SIZE];
    ReadFarClassName(mdi.szClass, className, sizeof className);
    ReadFarText(mdi.szTitle, title, sizeof title);
    FormatDetailLine(
        detail,
        "MDICREATESTRUCT parameters: \r\n szClass = %s \r\n szTitle = %s \r\n hOwner = %d \r\n x = "
        "%d \r\n y = %d \r\n cx = %d \r\n cy = %d \r\n applDef = %l",
        className, title, mdi.hOwner, mdi.x, mdi.y, mdi.cx, mdi.cy, mdi.lParam);
}

void FormatMdiActivate(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    // Sent to the client, lParam is 0; as the client passes it on to the children, it names both.
    if (lParam == 0)
        FormatDetailLine(detail, "Activation message sent to MDI client; Window to activate: %d", wParam);
    else
        FormatDetailLine(
            detail,
            "Activation message sent to MDI child \r\n activate = %s \r\n Window Activated %d \r\n "
            "Window Deactivated = %d",
            TruthText(wParam), LOWORD(lParam), HIWORD(lParam));
}

} // namespace

BOOL FormatMdiDdeDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_DDE_FIRST && message <= WM_DDE_LAST) {
        // The atoms, handles and data of the conversation are not looked into.
        FormatDetailLine(detail,
                         "Issuing Window = %d \r\n, HIWORD(lParam) = %d \r\n, LOWORD(lParam) = %d \r\n",
                         wParam, HIWORD(lParam), LOWORD(lParam));
        return TRUE;
    }
    switch (message) {
    case WM_MDICREATE: FormatMdiCreate(detail, lParam); return TRUE;
    case WM_MDIACTIVATE: FormatMdiActivate(detail, wParam, lParam); return TRUE;
    case WM_MDINEXT:
        FormatDetailLine(detail, "Activate %s MDI window; current: %d", lParam ? "PREVIOUS" : "NEXT", wParam);
        return TRUE;
    case WM_MDITILE:
        FormatDetailLine(detail, "Arranging all windows in tiling format: %s", CodeName(tileKinds, wParam));
        return TRUE;
    case WM_MDICASCADE:
        FormatDetailLine(detail, "Arranging all windows in cascading format: %s",
                         CodeName(cascadeKinds, wParam));
        return TRUE;
    case WM_MDISETMENU:
        FormatDetailLine(
            detail,
            "Set a new menu \r\n refres status %s \r\n new menu handle = %d \r\n new popup index = %d",
            TruthText(wParam), LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    }
    return FormatTabledDetail(detail, message, wParam, fixedTexts, wParamTexts);
}
