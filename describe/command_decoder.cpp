// DecodeCommand: menu, accelerator or control, and the notification notes of the standard controls.
#include "command_decoder.h"

#include <windows.h>

#include "detail_text.h"
#include "families.h"

namespace {

const CODENAME buttonNotes[] = {
    {BN_CLICKED, "BN_CLICKED Indicates the user clicked a button "},
    {BN_PAINT, "BN_PAINT Indicates the button should be painted "},
    {BN_HILITE, "BN_HILITE Indicates the user highlighted a button "},
    {BN_UNHILITE, "BN_UNHILITE Indicates the highlight should be removed "},
    {BN_DISABLE, "BN_DISABLE Indicates a button is disabled "},
    {BN_DOUBLECLICKED, "BN_DOUBLECLICKED Indicates the user double-clicked a button "},
};

const CODENAME comboBoxNotes[] = {
    {(WORD)CBN_ERRSPACE, "CBN_ERRSPACE Indicates the combo box is out of memory "},
    {CBN_SELCHANGE, "CBN_SELCHANGE Indicates a new combo box list item is selected "},
    {CBN_DBLCLK, "CBN_DBLCLK Indicates the user double-clicked a string "},
    {CBN_SETFOCUS, "CBN_SETFOCUS Indicates the combo box is receiving the input focus "},
    {CBN_KILLFOCUS, "CBN_KILLFOCUS Indicates the combo box is losing the input focus "},
    {CBN_EDITCHANGE, "CBN_EDITCHANGE Indicates the user has changed text in the edit control "},
    {CBN_EDITUPDATE, "CBN_EDITUPDATE Indicates altered text is about to be displayed "},
    {CBN_DROPDOWN, "CBN_DROPDOWN Indicates the list box of a combo box is dropping down "},
    {CBN_CLOSEUP, "CBN_CLOSEUP Indicates the list box of a combo box has closed "},
    {CBN_SELENDOK, "CBN_SELENDOK Indicates the user's selection is valid "},
    {CBN_SELENDCANCEL, "CBN_SELENDCANCEL Indicates the user's selection should be cancelled "},
};

const CODENAME editNotes[] = {
    {EN_SETFOCUS, "EN_SETFOCUS Indicates the edit-control is receiving the input focus "},
    {EN_KILLFOCUS, "EN_KILLFOCUS Indicates the edit control is losing the input focus "},
    {EN_CHANGE, "EN_CHANGE Indicates the display is updated after text changes "},
    {EN_UPDATE, "EN_UPDATE Indicates edit-control is about to display altered text "},
    {EN_ERRSPACE, "EN_ERRSPACE Indicates the edit control is out of memory "},
    {EN_MAXTEXT, "EN_MAXTEXT Indicates the insertion is truncated "},
    {EN_HSCROLL, "EN_HSCROLL Indicates the user clicked the scroll bar "},
    {EN_VSCROLL, "EN_VSCROLL Indicates the user clicked the vertical scroll bar "},
};

const CODENAME listBoxNotes[] = {
    {(WORD)LBN_ERRSPACE, "LBN_ERRSPACE Indicates the list box is out of memory "},
    {LBN_SELCHANGE, "LBN_SELCHANGE Indicates the selection is about to change "},
    {LBN_DBLCLK, "LBN_DBLCLK Indicates that the user double-clicked a string "},
    {LBN_SELCANCEL, "LBN_SELCANCEL Indicates the selection is cancelled "},
    {LBN_SETFOCUS, "LBN_SETFOCUS Indicates the list box is receiving the input focus "},
    {LBN_KILLFOCUS, "LBN_KILLFOCUS Indicates the list box is losing the input focus "},
};

// Which table a class's notifications are read from; the list of a combo box notifies as a list box.
struct NOTIFYCLASS {
    LPCSTR className;
    const CODENAME* notes;
    int count;
};

#define NOTES(table) table, static_cast<int>(sizeof table / sizeof table[0])

const NOTIFYCLASS notifyClasses[] = {
    {"button", NOTES(buttonNotes)},   {"comboBox", NOTES(comboBoxNotes)}, {"edit", NOTES(editNotes)},
    {"listBox", NOTES(listBoxNotes)}, {"ComboLBox", NOTES(listBoxNotes)},
};

#undef NOTES

// The class name of the control, at most 19 characters; "" for a handle that names no window.
void GetControlClassName(HWND control, LPSTR className) {
    className[0] = '\0';
    GetClassName(control, className, CLASSNAME_SIZE);
}

} // namespace

LPCSTR NotificationNote(LPCSTR className, WORD code) {
    for (const NOTIFYCLASS& family : notifyClasses)
        if (lstrcmpi(className, family.className) == 0) return CodeName(family.notes, family.count, code);
    return "";
}

void FormatNotification(LPSTR detail, LPCSTR className, WPARAM wParam, LPARAM lParam) {
    // This one text breaks its lines with a line feed alone, not CR LF.
    FormatDetailLine(detail, "NOTIFICATION MESSAGE \n from %s of handle %d of ID %d \n %s", className,
                     LOWORD(lParam), wParam, NotificationNote(className, HIWORD(lParam)));
}

BOOL DecodeCommandText(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)message; // always WM_COMMAND
    if (lParam == 0) {
        FormatDetailLine(detail, "WM_COMMAND from Menu of Id %d", wParam);
        return FALSE;
    }
    if (LOWORD(lParam) == 0 && HIWORD(lParam) == 1) {
        FormatDetailLine(detail, "WM_COMMAND from Accellerator");
        return FALSE;
    }
    char className[CLASSNAME_SIZE];
    GetControlClassName(LOWORD(lParam), className);
    FormatNotification(detail, className, wParam, lParam);
    return TRUE;
}

BOOL DecodeCommand(LPFARSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    char text[DETAIL_SIZE];
    text[0] = '\0';
    BOOL control = DecodeCommandText(text, message, wParam, lParam);
    StoreDetail(detail, text);
    return control;
}
