// What a list box keeps between messages and what its styles say, shared by the list box's parts: its
// messages and input (list_box), where its items lie (list_geometry) and how they are drawn
// (list_painter).
#pragma once

#include <memory>

#include "user/controls/control_layer.h"
#include "user/controls/list_model.h"
#include "user/controls/list_screen.h"
#include "user/controls/notify.h"
#include "windows.h"

namespace win16::user::controls::listbox {

struct ListBoxState : ControlState {
    ListModel items;
    INT top = 0;
    INT itemHeight = 16;
    HFONT font = 0;
    bool focused = false;
    bool redraw = true;
    bool wholeInvalid = false; // the whole client was invalidated and WM_PAINT has not come since
    bool settling = false;     // a text list changed and its next WM_PAINT brings the screen up to date
    ListScreen screen;         // what the rows of a text list show
    bool tracking = false;
    bool entered = false;     // a dropped list: the pointer has been over it during this press
    bool adjusting = false;   // resizing itself to a whole number of items
    bool verticalBar = false; // made with WS_VSCROLL, which then comes and goes with the bar
    INT horizontalExtent = 0;
    INT columnWidth = 0;
    HWND combo = 0; // "ComboLBox": the combo box it belongs to
};

using StatePtr = std::shared_ptr<ListBoxState>;

// ---- what the styles say

inline DWORD Style(HWND hwnd) {
    return StyleOf(hwnd);
}
inline bool OwnerDraw(DWORD style) {
    return (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0;
}
inline bool Variable(DWORD style) {
    return (style & LBS_OWNERDRAWVARIABLE) != 0;
}
inline bool HasStrings(DWORD style) {
    return !OwnerDraw(style) || (style & LBS_HASSTRINGS);
}
inline bool MultiSel(DWORD style) {
    return (style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0;
}
inline bool Extended(DWORD style) {
    return (style & LBS_EXTENDEDSEL) && !(style & LBS_MULTIPLESEL);
}
inline bool Notifies(HWND hwnd, const ListBoxState& s) {
    return s.combo || (Style(hwnd) & LBS_NOTIFY);
}

inline INT Count(const ListBoxState& s) {
    return s.items.count();
}
inline bool Valid(const ListBoxState& s, INT index) {
    return s.items.valid(index);
}
inline INT Index(WPARAM wParam) {
    return static_cast<INT>(wParam);
}

// Notifications go to the combo box of a ComboLBox, owner-draw records to the combo box's parent.
inline HWND Listener(HWND hwnd, const ListBoxState& s) {
    return s.combo ? s.combo : NotifyTarget(hwnd);
}
inline HWND DrawOwner(HWND hwnd, const ListBoxState& s) {
    return s.combo ? NotifyTarget(s.combo) : NotifyTarget(hwnd);
}
inline HWND ItemWindow(HWND hwnd, const ListBoxState& s) {
    return s.combo ? s.combo : hwnd;
}
inline WORD OwnerId(HWND hwnd, const ListBoxState& s) {
    return ControlId(ItemWindow(hwnd, s));
}
inline UINT OwnerType(const ListBoxState& s) {
    return s.combo ? ODT_COMBOBOX : ODT_LISTBOX;
}

inline void Notify(HWND hwnd, const ListBoxState& s, WORD code) {
    NotifyCommandAs(hwnd, ControlId(hwnd), code, Listener(hwnd, s));
}

} // namespace win16::user::controls::listbox
