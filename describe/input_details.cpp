// Detail texts of the input messages: keystrokes and characters, the list-box keyboard messages, mouse
// messages in the client and non-client areas, hit testing, cursor setting and mouse activation.
#include <windows.h>

#include "catalogue.h"
#include "detail_text.h"
#include "families.h"

namespace {

const FLAGNAME keyStateFlags[] = {
    {MK_LBUTTON, "MK_LBUTTON "}, {MK_RBUTTON, "MK_RBUTTON "}, {MK_SHIFT, "MK_SHIFT "},
    {MK_CONTROL, "MK_CONTROL "}, {MK_MBUTTON, "MK_MBUTTON "},
};

// Catalogue ids are 16-bit sums: hit-test codes -2 and -1 give 3998 and 3999.
void KeyName(LPSTR buffer, WPARAM key) {
    CatalogueText(buffer, static_cast<UINT>(IDS_VIRTUAL_KEY_BASE + key));
}
void HitTestName(LPSTR buffer, WORD code) {
    CatalogueText(buffer, static_cast<UINT>(IDS_HITTEST_BASE + code));
}

void FormatKeystroke(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    char key[NAME_SIZE];
    if (message == WM_CHAR || message == WM_SYSCHAR)
        FormatText(key, sizeof key, "%c", wParam);
    else
        KeyName(key, wParam);
    WORD state = HIWORD(lParam);
    FormatDetailLine(detail,
                     "Key %s \r\n Extended Key %s \r\n Alt Key Pressed %s \r\n Previous State %s \r\n Was %s",
                     key, TruthText(state & 0x0100), TruthText(state & 0x2000),
                     (state & 0x4000) ? "DOWN" : "UP", (state & 0x8000) ? "RELEASED" : "PRESSED");
}

// WM_SETCURSOR and WM_MOUSEACTIVATE: a window, then the hit-test code and the mouse message by name.
void FormatCursorText(LPSTR detail, LPCSTR format, WPARAM wParam, LPARAM lParam) {
    char hitTest[NAME_SIZE];
    char mouseMessage[NAME_SIZE];
    HitTestName(hitTest, LOWORD(lParam));
    CatalogueText(mouseMessage, HIWORD(lParam));
    FormatDetailLine(detail, format, wParam, hitTest, mouseMessage);
}

} // namespace

BOOL FormatInputDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    char name[NAME_SIZE];
    switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_SYSCHAR: FormatKeystroke(detail, message, wParam, lParam); return TRUE;
    case WM_SYSDEADCHAR:
        KeyName(name, wParam);
        FormatDetailLine(detail, "Key %s \r\n Repeat Count %d \r\n Auto Repeat Count %d", name,
                         LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
        // wParam is looked up as a key code for both, also where it is a character.
        KeyName(name, wParam);
        FormatDetailLine(detail, "Key %s , Cursor : %d, Handle = %d", name, HIWORD(lParam), LOWORD(lParam));
        return TRUE;
    case WM_NCHITTEST:
        FormatDetailLine(detail, "Cursor x %d Cursor y %d", LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    case WM_SETCURSOR:
        FormatCursorText(detail, "Window with cursor: %d \r\n Hit Code: %s \r\n Mouse Message: %s", wParam,
                         lParam);
        return TRUE;
    case WM_MOUSEACTIVATE:
        FormatCursorText(detail, " Top Level Parent %d \r\n Hit test code %s \r\n Mouse Message %s", wParam,
                         lParam);
        return TRUE;
    }
    if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK) {
        BuildFlagList(name, sizeof name, keyStateFlags, wParam);
        FormatDetailLine(detail, " WParam = %s \r\n x Cursor Position = %d \r\n y Cursor Position = %d", name,
                         LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    }
    if (message >= WM_NCMOUSEMOVE && message <= WM_NCMBUTTONDBLCLK) {
        HitTestName(name, wParam);
        FormatDetailLine(detail,
                         " WM_NCHITTEST code %s \r\n x Cursor Position = %d \r\n y Cursor Position = %d",
                         name, LOWORD(lParam), HIWORD(lParam));
        return TRUE;
    }
    return FALSE;
}
