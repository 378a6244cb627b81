#include "user/controls/control_layer.h"

#include <stdexcept>

#include "user/controls/button.h"
#include "user/controls/combo_box.h"
#include "user/controls/edit.h"
#include "user/controls/list_box.h"
#include "user/controls/scroll_bar.h"
#include "user/controls/static_control.h"
#include "user/controls/window_scrollbar.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::user::controls {

ControlLayer* ControlLayer::current_ = nullptr;

ControlLayer::ControlLayer() : previous_(current_) {
    current_ = this;
    RegisterControlClasses();
    // Scroll-bar numbers of ordinary windows are kept here too; a reused handle must not inherit them.
    if (User* u = User::tryCurrent()) {
        windowFreed_ = u->addWindowFreedHandler([this](HWND hwnd) { detach(hwnd); });
        u->seams().paintScrollBars = PaintWindowScrollBars;
        u->seams().trackScrollBar = [u](HWND hwnd, bool vertical, POINT pt) {
            TrackWindowScrollBar(*u, hwnd, vertical, pt);
        };
        u->seams().scrollCaret = [this](HWND hwnd, const RECT& area, POINT by,
                                        const std::function<void()>& scroll) {
            // Hidden while the bits move, so its inverted pixels do not travel with them.
            const bool hidden = caret_.hide(hwnd);
            scroll();
            if (!hidden) return;
            RECT box = caret_.rect(), overlap{};
            if (IntersectRect(&overlap, &box, &area)) caret_.moveTo(box.left + by.x, box.top + by.y);
            caret_.show(hwnd);
        };
    }
}

ControlLayer::~ControlLayer() {
    if (User* u = User::tryCurrent()) {
        if (windowFreed_) u->removeWindowFreedHandler(windowFreed_);
        // An outer control layer put back as current keeps the frame's scroll bars.
        if (!previous_) {
            u->seams().paintScrollBars = nullptr;
            u->seams().trackScrollBar = nullptr;
            u->seams().scrollCaret = nullptr;
        }
    }
    current_ = previous_;
}

ControlLayer& ControlLayer::current() {
    if (!current_) throw std::logic_error("no control layer is installed");
    return *current_;
}

void ControlLayer::detach(HWND hwnd) {
    auto it = states_.find(hwnd);
    if (it != states_.end()) {
        it->second->alive = false;
        states_.erase(it);
    }
    scrollBars_.erase(hwnd);
    caret_.forget(hwnd);
}

WindowScrollBars* ControlLayer::scrollBars(HWND hwnd, bool create) {
    auto it = scrollBars_.find(hwnd);
    if (it != scrollBars_.end()) return &it->second;
    if (!create) return nullptr;
    return &scrollBars_[hwnd];
}

void RegisterControlClasses() {
    struct ClassEntry {
        const char* name;
        WNDPROC proc;
        UINT style;
        WORD cursor;
    };
    const ClassEntry classes[] = {
        {"Button", ButtonWndProc, CS_DBLCLKS, IDC_ARROW},
        {"Edit", EditWndProc, CS_DBLCLKS, IDC_IBEAM},
        {"ListBox", ListBoxWndProc, CS_DBLCLKS, IDC_ARROW},
        {"ComboLBox", ListBoxWndProc, CS_DBLCLKS | CS_SAVEBITS, IDC_ARROW},
        {"ComboBox", ComboBoxWndProc, CS_DBLCLKS, IDC_ARROW},
        {"Static", StaticWndProc, 0, IDC_ARROW},
        {"ScrollBar", ScrollBarWndProc, CS_DBLCLKS, IDC_ARROW},
    };
    for (const ClassEntry& entry : classes) {
        WNDCLASS wc{};
        // Controls lay out their faces by their size, so any change of it repaints them whole.
        wc.style = static_cast<UINT>(entry.style | CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW);
        wc.lpfnWndProc = entry.proc;
        wc.hInstance = 0;
        wc.hCursor = LoadCursor(0, MAKEINTRESOURCE(entry.cursor));
        wc.lpszClassName = entry.name;
        RegisterClass(&wc);
    }
}

} // namespace win16::user::controls
