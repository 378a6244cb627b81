// The dialogs' and menus' share of the system: the menu table, the state of every dialog window and the
// windows' system menus. The System makes one after the control layer; making it registers the dialog
// and popup-menu classes and fills the seams through which the window manager loads class menus and the
// frame draws and tracks the menu bar.
#pragma once

#include <memory>
#include <unordered_map>

#include "user/dialogs/dialog.h"
#include "user/mdi/mdi_client.h"
#include "user/menus/menu.h"
#include "win16/types.h"

namespace win16::user {

class UiLayer {
  public:
    UiLayer();
    ~UiLayer();
    UiLayer(const UiLayer&) = delete;
    UiLayer& operator=(const UiLayer&) = delete;

    // The installed layer; throws std::logic_error when there is none.
    static UiLayer& current();
    static UiLayer* tryCurrent() { return current_; }

    MenuTable& menus() { return menus_; }
    DialogTable& dialogs() { return dialogs_; }
    mdi::MdiClients& mdiClients() { return mdiClients_; }
    // A window's own system menu, made on first use; 0 when it has none.
    HMENU systemMenuOf(HWND hwnd, bool create);
    void revertSystemMenu(HWND hwnd);
    // How many menu loops are running: a second one never starts inside the first.
    int trackingDepth = 0;

  private:
    void installSeams();
    void removeSeams();

    MenuTable menus_;
    DialogTable dialogs_;
    mdi::MdiClients mdiClients_;
    std::unordered_map<HWND, HMENU> systemMenus_;
    unsigned windowFreed_ = 0;
    UiLayer* previous_;
    static UiLayer* current_;
};

} // namespace win16::user
