// One window: its class, owner task, place in the tree, geometry (screen coordinates), texts, words and
// paint bookkeeping. Windows live in the WindowTable; everything else names them by HWND.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gdi/region.h"
#include "user/windows/window_class.h"
#include "user/windows/window_props.h"
#include "win16/records.h"
#include "win16/types.h"

namespace win16::user {

// How far a window has come: Destroying from the moment DestroyWindow starts its messages; the handle
// stays valid (IsWindow answers TRUE) until WM_NCDESTROY has returned.
enum class WindowLife : BYTE { Creating, Alive, Destroying };

struct Window {
    HWND hwnd = 0;
    std::shared_ptr<WindowClass> cls;
    HTASK task = 0;
    HINSTANCE instance = 0;
    WindowLife life = WindowLife::Creating;

    HWND parent = 0;            // the desktop for top-level windows
    HWND owner = 0;             // top-level windows only
    HWND lastActivePopup = 0;   // of the windows it owns, or itself, the one last active
    std::vector<HWND> children; // Z order, topmost first
    DWORD style = 0;
    DWORD exStyle = 0;
    WORD id = 0;          // child windows: the control id; others: the menu
    std::string menuName; // the class menu, until the menu layer loads it
    WNDPROC proc = nullptr;
    std::string text;
    std::vector<BYTE> extra;
    WindowProps props;

    RECT windowRect{};  // screen coordinates
    RECT clientRect{};  // screen coordinates
    RECT restoreRect{}; // parent coordinates, while minimized or maximized
    // An icon made from a maximized window opens maximized again on a restore.
    bool restoreToMaximized = false;
    std::optional<POINT> iconPlace; // parent coordinates: where it goes as an icon, once set
    bool sizeSent = false;
    bool hiddenWithOwner = false; // an owned popup put away while its owner is an icon

    // Paint bookkeeping, in client coordinates.
    gdi::Region update;
    bool erasePending = false;
    bool ncPaintPending = false;
    bool internalPaint = false; // RDW_INTERNALPAINT: a WM_PAINT due with nothing invalid
    gdi::Region ncUpdate;       // window coordinates: the part of the frame the pending WM_NCPAINT repaints
    // While the pending WM_NCPAINT is served: the part of the frame DefWindowProc repaints.
    std::optional<gdi::Region> ncPainting;
    bool counted = false; // in User::paintWindows

    bool isChild() const { return (style & 0x40000000L) != 0; } // WS_CHILD
    bool visibleFlag() const { return (style & 0x10000000L) != 0; }
    bool disabledFlag() const { return (style & 0x08000000L) != 0; }
    bool needsPaint() const { return !update.empty() || ncPaintPending || internalPaint; }
};

} // namespace win16::user
