#include "user/ui/ui_layer.h"

#include <cstdio>
#include <stdexcept>

#include "kernel/kernel.h"
#include "user/menus/menu_bar.h"
#include "user/menus/menu_tracker.h"
#include "user/menus/popup_menu.h"
#include "user/nonclient/desktop_window.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::user {

UiLayer* UiLayer::current_ = nullptr;

namespace {

// The kernel's "Application Error" and refused starts as Windows shows them: a stop box the user
// answers, in the task that the report is about. The host has no queue a person can answer, so a
// report made there is written out as before.
void ReportInABox(const char* caption, const char* text) {
    User* u = User::tryCurrent();
    if (!u || u->currentTask() == 0 || !UiLayer::tryCurrent()) {
        std::fprintf(stderr, "%s: %s\n", caption, text);
        return;
    }
    MessageBox(0, text, caption, MB_OK | MB_ICONSTOP | MB_SYSTEMMODAL);
}

void InstallReporters(bool on) {
    kernel::Kernel* k = kernel::Kernel::tryCurrent();
    if (!k) return;
    k->scheduler().setReporter(on ? kernel::Scheduler::Reporter(ReportInABox) : nullptr);
    k->modules().setReporter(on ? kernel::ModuleTable::Reporter(ReportInABox) : nullptr);
}

} // namespace

UiLayer::UiLayer() : previous_(current_) {
    current_ = this;
    RegisterDialogClass();
    RegisterPopupMenuClass();
    mdi::RegisterMdiClientClass();
    installSeams();
    InstallReporters(true);
}

UiLayer::~UiLayer() {
    InstallReporters(previous_ != nullptr);
    removeSeams();
    current_ = previous_;
}

UiLayer& UiLayer::current() {
    if (!current_) throw std::logic_error("no dialog and menu layer is installed");
    return *current_;
}

void UiLayer::installSeams() {
    if (User* u = User::tryCurrent()) {
        u->seams().loadMenu = [](HINSTANCE instance, const std::string& name) -> HMENU {
            if (name.size() > 1 && name[0] == '#')
                return LoadMenu(instance, MAKEINTRESOURCE(std::atoi(name.c_str() + 1)));
            return LoadMenu(instance, name.c_str());
        };
        u->seams().destroyMenu = [](HMENU menu) { DestroyMenu(menu); };
        u->seams().menuBarRows = [](HMENU menu, INT width) { return MenuBarRowCount(menu, width); };
        // A window's copy of the system menu goes with the window, before its handle can be reused.
        windowFreed_ = u->addWindowFreedHandler([this](HWND hwnd) {
            mdiClients_.windowFreed(hwnd);
            revertSystemMenu(hwnd);
        });
    }
    if (Desktop* d = Desktop::tryCurrent()) {
        d->menus().paintMenuBar = [](HWND hwnd, HDC dc, const RECT& bar) {
            PaintMenuBarItems(hwnd, dc, bar);
        };
        d->menus().trackMenuBar = [](HWND hwnd, UINT command, LPARAM lParam) {
            MenuTracker(hwnd).trackBar(command, lParam);
        };
        d->menus().trackSystemMenu = [](HWND hwnd) { MenuTracker(hwnd).trackSystemMenu(); };
    }
}

void UiLayer::removeSeams() {
    if (User* u = User::tryCurrent()) {
        // The controls' seams are theirs to remove.
        u->seams().loadMenu = nullptr;
        u->seams().destroyMenu = nullptr;
        u->seams().menuBarRows = nullptr;
        if (windowFreed_) u->removeWindowFreedHandler(windowFreed_);
    }
    if (Desktop* d = Desktop::tryCurrent()) d->menus() = MenuSeam{};
}

HMENU UiLayer::systemMenuOf(HWND hwnd, bool create) {
    if (!IsWindow(hwnd) || !(GetWindowLong(hwnd, GWL_STYLE) & WS_SYSMENU)) return 0;
    auto it = systemMenus_.find(hwnd);
    if (it != systemMenus_.end()) {
        if (menus_.find(it->second)) return it->second;
        systemMenus_.erase(it);
    }
    if (!create) return 0;
    // The copies of windows that are gone go first.
    std::erase_if(systemMenus_, [this](const auto& entry) {
        if (IsWindow(entry.first)) return false;
        menus_.destroy(entry.second);
        return true;
    });
    HMENU menu = menus_.create(true);
    if (!menu) return 0;
    menus_.find(menu)->systemMenu = true;
    FillSystemMenu(menu);
    systemMenus_[hwnd] = menu;
    return menu;
}

void UiLayer::revertSystemMenu(HWND hwnd) {
    auto it = systemMenus_.find(hwnd);
    if (it == systemMenus_.end()) return;
    menus_.destroy(it->second);
    systemMenus_.erase(it);
}

} // namespace win16::user
