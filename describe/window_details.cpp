// Detail texts of the window-management messages: creation and destruction, moving and sizing,
// activation and focus, text, painting, showing, closing and the position records.
#include <windows.h>

#include "detail_text.h"
#include "far_reads.h"
#include "families.h"

namespace {

const CODENAME sizeTypes[] = {
    {SIZE_RESTORED, "SIZE_RESTORED"}, {SIZE_MINIMIZED, "SIZE_MINIMIZED"}, {SIZE_MAXIMIZED, "SIZE_MAXIMIZED"},
    {SIZE_MAXSHOW, "SIZE_MAXSHOW"},   {SIZE_MAXHIDE, "SIZE_MAXHIDE"},
};

const CODENAME activationStates[] = {
    {WA_INACTIVE, "WA_INACTIVE"},
    {WA_ACTIVE, "WA_ACTIVE"},
    {WA_CLICKACTIVE, "WA_CLICKACTIVE"},
};

// Status 0 (a call that shows or hides the window) has no name.
const CODENAME showStatuses[] = {
    {SW_PARENTCLOSING, "SW_PARENTCLOSING"},
    {SW_OTHERZOOM, "SW_OTHERMAXIMIZED"},
    {SW_PARENTOPENING, "SW_PARENTOPENING"},
    {SW_OTHERUNZOOM, "SW_OTHERRESTORED"},
};

const FLAGNAME windowPosFlags[] = {
    {SWP_NOSIZE, "SWP_NOSIZE "},
    {SWP_NOMOVE, "SWP_NOMOVE "},
    {SWP_NOZORDER, "SWP_NOZORDER "},
    {SWP_NOREDRAW, "SWP_NOREDRAW "},
    {SWP_NOACTIVATE, "SWP_NOACTIVATE "},
    {SWP_FRAMECHANGED, "SWP_FRAMECHANGED "},
    {SWP_SHOWWINDOW, "SWP_SHOWWINDOW "},
    {SWP_HIDEWINDOW, "SWP_HIDEWINDOW "},
    {SWP_NOCOPYBITS, "SWP_NOCOPYBITS "},
    {SWP_NOOWNERZORDER, "SWP_NOOWNERZORDER "},
    {SWP_NOSENDCHANGING, "SWP_NOSENDCHANGING "},
    {SWP_DEFERERASE, "SWP_DEFERERASE "},
};

// Texts that are the same whatever the parameters.
const CODENAME fixedTexts[] = {
    {WM_DESTROY, "Destroying the window"},
    {WM_NCDESTROY, "Destroying Window Non Client Area"},
    {WM_CHILDACTIVATE, "Child activated"},
    {WM_GETTEXTLENGTH, "Get Text Length"},
    {WM_PAINT, "Start Paint"},
    {WM_NCPAINT, "Start Paint"},
    {WM_CLOSE, "Request of Window termination"},
    {WM_QUERYOPEN, "Window restored to previous size"},
    {WM_QUERYDRAGICON, "Need To Display An Icon"},
};

// Texts that print wParam alone.
const CODENAME wParamTexts[] = {
    {WM_SETFOCUS, "Window Loosing Focus %d"},
    {WM_KILLFOCUS, "Window Receiving Focus %d"},
    {WM_GETTEXT, "Text Copied \r\n Max Numb of char: %d"},
    {WM_ERASEBKGND, "Start Paint HDC: %d"},
    {WM_ICONERASEBKGND, "Erase Background HDC: %d"},
    {WM_QUIT, "Quit with value %d"},
};

void FormatCreate(LPSTR detail, LPARAM lParam) {
    CREATESTRUCT cs;
    if (!ReadRecordForDetail(detail, lParam, &cs)) return;
    char name[DETAIL_SIZE];
    char className[DETAIL_SIZE];
    ReadFarText(cs.lpszName, name, sizeof name);
    ReadFarClassName(cs.lpszClass, className, sizeof className);
    // "%l" shows its field as a 32-bit decimal (a 16-bit handle widened without sign); the 32-bit
    // style under "%d" is shown whole.
    FormatDetailLine(detail,
                     "Create Parameters: \r\n lpCreteParams = %l \r\n hIstance = %d \r\n  hMenu = %l \r\n "
                     "hwndParent = %l \r\n cy = %d \r\n cx =%d \r\n y =%d \r\n x =%d \r\n style =%d \r\n "
                     "lpszName =%s \r\n lpszClass =%s \r\n dwExStyle =%l",
                     cs.lpCreateParams, cs.hInstance, cs.hMenu, cs.hwndParent, cs.cy, cs.cx, cs.y, cs.x,
                     cs.style, name, className, cs.dwExStyle);
}

void FormatMinMaxInfo(LPSTR detail, LPARAM lParam) {
    MINMAXINFO mmi;
    if (!ReadRecordForDetail(detail, lParam, &mmi)) return;
    FormatDetailLine(
        detail,
        "Maxinfo: \r\n ptReserved x = %d Y = %d \r\n ptMaxSize x = %d Y = %d \r\n ptMaxPosition x = %d "
        "Y = %d \r\n ptMinTrackSize x = %d Y = %d \r\n ptMaxTrackSize x = %d Y = %d \r\n",
        mmi.ptReserved.x, mmi.ptReserved.y, mmi.ptMaxSize.x, mmi.ptMaxSize.y, mmi.ptMaxPosition.x,
        mmi.ptMaxPosition.y, mmi.ptMinTrackSize.x, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.x,
        mmi.ptMaxTrackSize.y);
}

void FormatWindowPos(LPSTR detail, LPARAM lParam) {
    WINDOWPOS pos;
    if (!ReadRecordForDetail(detail, lParam, &pos)) return;
    char flags[NAME_SIZE * 4];
    BuildFlagList(flags, sizeof flags, windowPosFlags, pos.flags);
    FormatDetailLine(
        detail,
        "WindowPos Parameters: \r\n hwnd = %d \r\n hwnd Insert After = %d \r\n cy = %d \r\n cx =%d \r\n "
        "y =%d \r\n x =%d \r\n flags =%s",
        pos.hwnd, pos.hwndInsertAfter, pos.cy, pos.cx, pos.y, pos.x, flags);
}

#define RECTS_TEXT "RECTS \r\n 1 l %d r %d t %d b %d \r\n 2 l %d r %d t %d b %d \r\n 3 l %d r %d t %d b %d"

void FormatNcCalcSize(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    NCCALCSIZE_PARAMS params = {};
    // With wParam 0 lParam points to one rectangle and nothing else: the second and third lines of the
    // text then show zeros, and no window position is looked for.
    BOOL read = wParam ? ReadFarRecord(lParam, &params) : ReadFarRecord(lParam, &params.rgrc[0]);
    if (!read) {
        WriteUnreadableRecord(detail, lParam);
        return;
    }
    const RECT* r = params.rgrc;
    WINDOWPOS pos;
    if (wParam && !IsBadWritePtr(params.lppos, sizeof(WINDOWPOS)) && ReadFarRecord(params.lppos, &pos)) {
        char flags[NAME_SIZE * 4];
        BuildFlagList(flags, sizeof flags, windowPosFlags, pos.flags);
        FormatDetailLine(
            detail,
            "Valid Flag = %s \r\n Window Pos \r\n hwnd = %d \r\n hwnd Insert After = %d \r\n cy = %d "
            "\r\n cx =%d \r\n y =%d \r\n x =%d \r\n flags =%s \r\n " RECTS_TEXT,
            TruthText(wParam), pos.hwnd, pos.hwndInsertAfter, pos.cy, pos.cx, pos.y, pos.x, flags, r[0].left,
            r[0].right, r[0].top, r[0].bottom, r[1].left, r[1].right, r[1].top, r[1].bottom, r[2].left,
            r[2].right, r[2].top, r[2].bottom);
        return;
    }
    // Rectangles print left, right, top, bottom.
    FormatDetailLine(detail, RECTS_TEXT, r[0].left, r[0].right, r[0].top, r[0].bottom, r[1].left, r[1].right,
                     r[1].top, r[1].bottom, r[2].left, r[2].right, r[2].top, r[2].bottom);
}

} // namespace

BOOL FormatWindowDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE:
    case WM_NCCREATE: FormatCreate(detail, lParam); return TRUE;
    case WM_MOVE:
        FormatDetailLine(detail, "Window Move x = %d , y= %d", LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_SIZE:
        FormatDetailLine(detail, "Window Move width = %d , height= %d , type =%s", LOWORD(lParam),
                         HIWORD(lParam), CodeName(sizeTypes, wParam));
        return TRUE;
    case WM_ACTIVATE:
        FormatDetailLine(detail, "Activation Flag %s, Activation status %s, hwnd %d",
                         CodeName(activationStates, wParam), TruthText(HIWORD(lParam)), LOWORD(lParam));
        return TRUE;
    case WM_ACTIVATEAPP:
        FormatDetailLine(detail, "Activation Flag %s, task %d", TruthText(wParam), LOWORD(lParam));
        return TRUE;
    case WM_NCACTIVATE: FormatDetailLine(detail, "Activation Flag %s", TruthText(wParam)); return TRUE;
    case WM_ENABLE: FormatDetailLine(detail, wParam ? "Window Enabled" : "Window NOT Enabled"); return TRUE;
    case WM_SETREDRAW:
        FormatDetailLine(detail, wParam ? "Redraw Allowed" : "Redraw NOT Allowed");
        return TRUE;
    case WM_SETTEXT: {
        char text[DETAIL_SIZE];
        ReadFarText(lParam, text, sizeof text);
        FormatDetailLine(detail, "Text Set: %s", text);
        return TRUE;
    }
    case WM_SHOWWINDOW:
        FormatDetailLine(detail,
                         wParam ? "The Window is being Shown \r\n Status is %s"
                                : "The Window is being Hidden \r\n Status is %s",
                         CodeName(showStatuses, LOWORD(lParam)));
        return TRUE;
    case WM_GETMINMAXINFO: FormatMinMaxInfo(detail, lParam); return TRUE;
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED: FormatWindowPos(detail, lParam); return TRUE;
    case WM_NCCALCSIZE: FormatNcCalcSize(detail, wParam, lParam); return TRUE;
    }
    return FormatTabledDetail(detail, message, wParam, fixedTexts, wParamTexts);
}
