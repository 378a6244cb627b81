// One MDI client window's state and what it does for the WM_MDI* messages: its children in the order of
// their ids, which one is active, the window menu's list and the maximized child's place in the frame.
// Made at the client's WM_CREATE, gone at its WM_NCDESTROY; the MDICLIENT procedure and the default
// frame and child procedures reach it through MdiClients.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "user/mdi/maximized_frame.h"
#include "user/mdi/window_menu.h"
#include "user/nonclient/icon_titles.h"
#include "win16/records.h"
#include "win16/types.h"

namespace win16::user::mdi {

enum class Direction : BYTE { Next, Previous };

class MdiClient {
  public:
    MdiClient(HWND client, HWND frame, const CLIENTCREATESTRUCT& ccs);

    HWND handle() const { return client_; }
    HWND frame() const { return frame_; }
    HWND active() const { return active_; }
    bool activeMaximized() const { return active_ && maximized_.child() == active_; }
    const std::vector<HWND>& children() const { return children_; }
    const WindowMenuList& windowMenu() const { return list_; }
    MaximizedFrame& maximizedFrame() { return maximized_; }

    // WM_MDICREATE with the record at `record`; 0 when the child cannot be made.
    HWND create(SEGPTR record);
    // WM_MDIDESTROY: hands the activation on, then destroys child.
    void destroy(HWND child);
    // WM_MDIACTIVATE: the child to activate; a maximized look moves with the activation.
    void activate(HWND child);
    void next(HWND from, Direction direction);
    void maximize(HWND child);
    void restore(HWND child);
    void tile(UINT how);
    void cascade(UINT how);
    void arrangeIcons();
    // WM_MDISETMENU; answers the frame menu that was there.
    HMENU setMenu(bool refresh, HMENU frameMenu, HMENU windowMenu);

    // The client's size changed: a maximized child fills it again.
    void clientSized();
    // A child was sized, minimized, maximized or restored: the frame shows the maximized one.
    void childPlaced(HWND child);
    void childRenamed(HWND child);
    // Repaints the icon titles that moved, changed or went since they were last painted.
    void iconTitlesMayHaveMoved();
    // A child's handle is gone (however it went).
    void forget(HWND child);
    // Whether hwnd is one of this client's children.
    bool owns(HWND hwnd) const;
    // The child with a window-menu id; 0 for none.
    HWND childWithId(UINT id) const;
    // Where a maximized child goes: the client area with the child's frame outside it.
    RECT maximizedRect(HWND child) const;

  private:
    void renumber();
    void refreshList();
    // The children in Z order, topmost first, that tiling and cascading arrange.
    std::vector<HWND> arranged(bool skipDisabled) const;
    HWND nextInZOrder(HWND from, Direction direction) const;

    HWND client_;
    HWND frame_;
    HWND active_ = 0;
    std::vector<HWND> children_;
    WindowMenuList list_;
    MaximizedFrame maximized_;
    bool activating_ = false;
    std::vector<IconTitle> titles_; // screen coordinates
};

class MdiClients {
  public:
    MdiClient* find(HWND client);
    // The client of an MDI child; nullptr when hwnd is none.
    MdiClient* ofChild(HWND child);
    MdiClient& add(HWND client, HWND frame, const CLIENTCREATESTRUCT& ccs);
    void remove(HWND client);
    // A window handle is freed: no client keeps it.
    void windowFreed(HWND hwnd);

  private:
    std::unordered_map<HWND, std::unique_ptr<MdiClient>> clients_;
};

// The window procedure of the "MDICLIENT" class, registered as a global class by the UI layer.
void RegisterMdiClientClass();

} // namespace win16::user::mdi
