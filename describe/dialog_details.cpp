// Detail texts of the messages between dialogs, controls and their parents: control colours, dialog
// focus, fonts, parent notification. The owner-draw, clipboard, MDI and DDE messages of the same
// family follow in their own files.
#include <windows.h>

#include "clipboard_details.h"
#include "control_details.h"
#include "detail_text.h"
#include "families.h"
#include "mdi_dde_details.h"

namespace {

// HIWORD of WM_CTLCOLOR.
const CODENAME controlTypes[] = {
    {CTLCOLOR_MSGBOX, "Message box "},    {CTLCOLOR_EDIT, "Edit control "},
    {CTLCOLOR_LISTBOX, "List box "},      {CTLCOLOR_BTN, "Button "},
    {CTLCOLOR_DLG, "Dialog box "},        {CTLCOLOR_SCROLLBAR, "Scroll bar "},
    {CTLCOLOR_STATIC, "Static control "},
};

// wParam of WM_PARENTNOTIFY: a child's creation or destruction, or the mouse button pressed on it.
const CODENAME childEvents[] = {
    {WM_CREATE, "WM_CREATE"},
    {WM_DESTROY, "WM_DESTROY"},
};
const CODENAME mouseButtons[] = {
    {WM_LBUTTONDOWN, "Left"},
    {WM_RBUTTONDOWN, "Right"},
    {WM_MBUTTONDOWN, "Central"},
};

// Texts that are the same whatever the parameters.
const CODENAME fixedTexts[] = {
    {WM_GETDLGCODE, "Get How the procedure handle TAB and arrow messages"},
    {WM_GETFONT, "Get The Font"},
    {WM_DROPFILES, "Drop Handle"},
};

void FormatNextDialogControl(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    if (lParam)
        FormatDetailLine(detail, "Set foucus to the %d window", wParam);
    else
        FormatDetailLine(detail,
                         wParam ? "Set Focus to previous WM_TABSTOP" : "Set Focus to next WM_TABSTOP");
}

void FormatParentNotify(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    if (LPCSTR event = CodeName(childEvents, wParam, nullptr))
        FormatDetailLine(detail, "Notification from Child %d ID %d: %s", LOWORD(lParam), HIWORD(lParam),
                         event);
    else
        FormatDetailLine(detail, "Mouse pressed on child in position: x %d y %d Button: %s", LOWORD(lParam),
                         HIWORD(lParam), CodeName(mouseButtons, wParam));
}

} // namespace

BOOL FormatDialogControlDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLOR:
        FormatDetailLine(detail, "HDC %d \r\n Child Window: %d \r\n Control Type %s", wParam, LOWORD(lParam),
                         CodeName(controlTypes, HIWORD(lParam)));
        return TRUE;
    case WM_NEXTDLGCTL: FormatNextDialogControl(detail, wParam, lParam); return TRUE;
    case WM_INITDIALOG: return TRUE; // no text: the pipeline shows the message number
    case WM_SETFONT:
        FormatDetailLine(detail, "Setting Font %d Redraw = %s", wParam, TruthText(LOWORD(lParam)));
        return TRUE;
    case WM_PARENTNOTIFY: FormatParentNotify(detail, wParam, lParam); return TRUE;
    }
    if (FormatTabledDetail(detail, message, fixedTexts)) return TRUE;
    return FormatOwnerDrawDetail(detail, message, wParam, lParam) ||
           FormatClipboardDetail(detail, message, wParam, lParam) ||
           FormatMdiDdeDetail(detail, message, wParam, lParam);
}
