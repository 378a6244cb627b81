// Detail texts of the menu, scroll-bar, system-command and timer messages. The notifications that the
// system sends to every top-level window follow in system_details.cpp.
#include "menu_details.h"

#include <windows.h>

#include "detail_text.h"
#include "families.h"
#include "system_details.h"

namespace {

// Indexed by the scroll code.
const LPCSTR horzScrollNames[] = {
    "SB_LINELEFT",   "SB_LINERIGHT", "SB_PAGELEFT", "SB_PAGERIGHT", "SB_THUMBPOSITION",
    "SB_THUMBTRACK", "SB_LEFT",      "SB_RIGHT",    "SB_ENDSCROLL",
};
const LPCSTR vertScrollNames[] = {
    "SB_LINEUP",     "SB_LINEDOWN", "SB_PAGEUP", "SB_PAGEDOWN",  "SB_THUMBPOSITION",
    "SB_THUMBTRACK", "SB_TOP",      "SB_BOTTOM", "SB_ENDSCROLL",
};
static_assert(sizeof horzScrollNames / sizeof horzScrollNames[0] == SB_ENDSCROLL + 1);
static_assert(sizeof vertScrollNames / sizeof vertScrollNames[0] == SB_ENDSCROLL + 1);

// Looked up with the low four bits of wParam cleared.
const CODENAME systemCommands[] = {
    {SC_SIZE, "SC_SIZE"},
    {SC_MOVE, "SC_MOVE"},
    {SC_MINIMIZE, "SC_MINIMIZE"},
    {SC_MAXIMIZE, "SC_MAXIMIZE"},
    {SC_NEXTWINDOW, "SC_NEXTWINDOW"},
    {SC_PREVWINDOW, "SC_PREVWINDOW"},
    {SC_CLOSE, "SC_CLOSE"},
    {SC_VSCROLL, "SC_VSCROLL"},
    {SC_HSCROLL, "SC_HSCROLL"},
    {SC_MOUSEMENU, "SC_MOUSEMENU"},
    {SC_KEYMENU, "SC_KEYMENU"},
    {SC_RESTORE, "SC_RESTORE"},
    {SC_TASKLIST, "SC_TASKLIST"},
    {SC_SCREENSAVE, "SC_SCREENSAVE"},
    {SC_HOTKEY, "SC_HOTKEY"},
};

// The flags of WM_MENUSELECT, in the order they are listed; the last blank is dropped.
const FLAGNAME menuFlags[] = {
    {MF_BITMAP, "MF_BITMAP "},   {MF_CHECKED, "MF_CHECKED "},         {MF_DISABLED, "MF_DISABLED "},
    {MF_GRAYED, "MF_ &GRAYED "}, {MF_MOUSESELECT, "MF_MOUSESELECT "}, {MF_OWNERDRAW, "MF_OWNERDRAW "},
    {MF_POPUP, "MF_POPUP "},     {MF_SEPARATOR, "MF_SEPARATOR "},     {MF_SYSMENU, "MF_SYSMENU "},
};

// What owns the idle modal loop (wParam of WM_ENTERIDLE).
const CODENAME idleSources[] = {
    {MSGF_DIALOGBOX, "Dialog Box"},
    {MSGF_MENU, "Menu"},
};

void FormatSystemCommand(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    char name[NAME_SIZE];
    LPCSTR known = CodeName(systemCommands, static_cast<WORD>(wParam & 0xFFF0), nullptr);
    // Values the table lacks are named by the whole wParam, low bits included.
    if (known)
        FormatText(name, sizeof name, "%s", known);
    else
        FormatText(name, sizeof name, "Undefined %d", wParam);
    FormatDetailLine(detail, "System Code %s \r\n x Cursor Pos. %d \r\n y Cursor Pos %d", name,
                     LOWORD(lParam), HIWORD(lParam));
}

void FormatMenuSelect(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    char flags[NAME_SIZE * 2];
    char handle[NAME_SIZE] = "";
    BuildFlagList(flags, sizeof flags, menuFlags, LOWORD(lParam), FlagListEnd::DropLast);
    if (LOWORD(lParam) & MF_SYSMENU) FormatText(handle, sizeof handle, "Handle %d", HIWORD(lParam));
    FormatDetailLine(detail, "Menu Was Selected: \r\n menu %d \r\n menu Flags: %s \r\n %s", wParam, flags,
                     handle);
}

void FormatMenuChar(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    // The two kinds run together, no separator between them.
    char kind[NAME_SIZE] = "";
    if (LOWORD(lParam) & MF_POPUP) AppendText(kind, sizeof kind, "MF_POPUP");
    if (LOWORD(lParam) & MF_SYSMENU) AppendText(kind, sizeof kind, "MF_SYSMENU");
    FormatDetailLine(detail, "Key Pressed on menu: key %c \r\n the menu is: %s \r\n Selected Id: %d",
                     static_cast<char>(wParam), kind, HIWORD(lParam));
}

} // namespace

LPCSTR HorzScrollName(WORD code) {
    return code <= SB_ENDSCROLL ? horzScrollNames[code] : "";
}

LPCSTR VertScrollName(WORD code) {
    return code <= SB_ENDSCROLL ? vertScrollNames[code] : "";
}

BOOL FormatMenuSystemDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SYSCOMMAND: FormatSystemCommand(detail, wParam, lParam); return TRUE;
    case WM_TIMER: FormatDetailLine(detail, " Set Timer: Timer Id: %d", wParam); return TRUE;
    case WM_HSCROLL:
        FormatDetailLine(detail, "Cursor Position: %d \r\n message: %s \r\n control Handle %d",
                         LOWORD(lParam), HorzScrollName(wParam), HIWORD(lParam));
        return TRUE;
    case WM_VSCROLL:
        FormatDetailLine(detail, "Cursor Position: %d \r\n message %s: control Handle %d", LOWORD(lParam),
                         VertScrollName(wParam), HIWORD(lParam));
        return TRUE;
    case WM_INITMENU: FormatDetailLine(detail, " Initializing Menu: %d", wParam); return TRUE;
    case WM_INITMENUPOPUP:
        FormatDetailLine(detail, " Initializing Pop Up Menu: %d, index %d \r\n %s", wParam, LOWORD(lParam),
                         HIWORD(lParam) ? "Is a System Menu" : "");
        return TRUE;
    case WM_MENUSELECT: FormatMenuSelect(detail, wParam, lParam); return TRUE;
    case WM_MENUCHAR: FormatMenuChar(detail, wParam, lParam); return TRUE;
    case WM_ENTERIDLE:
        FormatDetailLine(detail, "The %s of HWND %d is Entering idle state", CodeName(idleSources, wParam),
                         LOWORD(lParam));
        return TRUE;
    case WM_CANCELMODE: FormatDetailLine(detail, " Cancel Internal Modes"); return TRUE;
    }
    return FormatSystemDetail(detail, message, wParam, lParam);
}
