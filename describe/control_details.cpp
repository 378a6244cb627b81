// Detail texts of the owner-draw messages, from the records lParam points to.
#include "control_details.h"

#include <windows.h>

#include "detail_text.h"
#include "far_reads.h"

namespace {

// CtlType of WM_DRAWITEM.
const CODENAME ownerDrawTypes[] = {
    {ODT_MENU, "Owner-drawn menu "},
    {ODT_LISTBOX, "Owner-drawn list box "},
    {ODT_COMBOBOX, "Owner-drawn combo box "},
    {ODT_BUTTON, "Owner-drawn button"},
};

// The last character of each list, its final "&", is dropped.
const FLAGNAME drawActions[] = {
    {ODA_DRAWENTIRE, "ODA_DRAWENTIRE &"},
    {ODA_FOCUS, "ODA_FOCUS &"},
    {ODA_SELECT, "ODA_SELECT &"},
};
const FLAGNAME drawStates[] = {
    {ODS_CHECKED, "ODS_CHECKED &"}, {ODS_DISABLED, "ODS_DISABLED &"}, {ODS_FOCUS, "ODS_FOCUS &"},
    {ODS_GRAYED, "ODS_GRAYED &"},   {ODS_SELECTED, "ODS_SELECTED &"},
};

// Only list boxes and combo boxes delete or compare items.
LPCSTR ListOrCombo(UINT ctlType) {
    return ctlType == ODT_LISTBOX ? "Listbox" : "Combo Box";
}

void FormatDrawItem(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    DRAWITEMSTRUCT item;
    if (!ReadRecordForDetail(detail, lParam, &item)) return;
    char action[NAME_SIZE];
    char state[NAME_SIZE];
    BuildFlagList(action, sizeof action, drawActions, item.itemAction, FlagListEnd::DropLast);
    BuildFlagList(state, sizeof state, drawStates, item.itemState, FlagListEnd::DropLast);
    const RECT& r = item.rcItem;
    FormatDetailLine(detail,
                     "Control Id: %d \r\n Control Type %s \r\n Item ID %d \r\n Action %s \r\n State %s \r\n "
                     "Hwnd %d \r\n RECT l: %d r: %d t: %d b: %d \r\n Item Data %l",
                     wParam, CodeName(ownerDrawTypes, item.CtlType, "Not Standard"), item.itemID, action,
                     state, item.hwndItem, r.left, r.right, r.top, r.bottom, item.itemData);
}

void FormatMeasureItem(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    MEASUREITEMSTRUCT item;
    if (!ReadRecordForDetail(detail, lParam, &item)) return;
    // The height goes under the second "itemWidth" label.
    FormatDetailLine(
        detail,
        " From %s \r\n MEASUREITEMSTRUCT INFO \r\n CtlType = %d \r\n CtlID = % d \r\n itemID 0 %d "
        "\r\n itemWidth = %d \r\n itemWidth = %d \r\n itemData = %l",
        wParam == 0xFFFF ? "Edit Control of Combo Box" : "Menu", item.CtlType, item.CtlID, item.itemID,
        item.itemWidth, item.itemHeight, item.itemData);
}

void FormatDeleteItem(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    DELETEITEMSTRUCT item;
    if (!ReadRecordForDetail(detail, lParam, &item)) return;
    FormatDetailLine(
        detail,
        "Control Identifier: %d \r\n DELETEITEMSTRUCT INFO \r\n CtlType = %s \r\n CtlID = % d \r\n "
        "itemID 0 %d \r\n HWND = %d \r\n itemData = %l",
        wParam, ListOrCombo(item.CtlType), item.CtlID, item.itemID, item.hwndItem, item.itemData);
}

void FormatCompareItem(LPSTR detail, WPARAM wParam, LPARAM lParam) {
    COMPAREITEMSTRUCT item;
    if (!ReadRecordForDetail(detail, lParam, &item)) return;
    // The record has no single item: the "itemID 0" line shows the first of the two compared, which
    // its own line below shows again with its data.
    FormatDetailLine(
        detail,
        "Control Identifier: %d \r\n DELETEITEMSTRUCT INFO \r\n CtlType = %s \r\n CtlID = % d \r\n "
        "itemID 0 %d \r\n HWND = %d \r\n itemID1 = %d   itemData1 = %l \r\n itemID2 = %d   "
        "itemData2 = %l",
        wParam, ListOrCombo(item.CtlType), item.CtlID, item.itemID1, item.hwndItem, item.itemID1,
        item.itemData1, item.itemID2, item.itemData2);
}

} // namespace

BOOL FormatOwnerDrawDetail(LPSTR detail, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM: FormatDrawItem(detail, wParam, lParam); return TRUE;
    case WM_MEASUREITEM: FormatMeasureItem(detail, wParam, lParam); return TRUE;
    case WM_DELETEITEM: FormatDeleteItem(detail, wParam, lParam); return TRUE;
    case WM_COMPAREITEM: FormatCompareItem(detail, wParam, lParam); return TRUE;
    }
    return FALSE;
}
