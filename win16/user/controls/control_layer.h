// The standard controls' share of the system: the state of every control window, keyed by handle, the
// clipboard, the caret and the scroll bars of windows that have WS_HSCROLL/WS_VSCROLL. The System makes
// one after the user layer; making it registers the control classes.
#pragma once

#include <memory>
#include <unordered_map>

#include "user/controls/caret.h"
#include "user/controls/clipboard.h"
#include "user/controls/scroll_model.h"
#include "user/controls/scroll_tracker.h"
#include "win16/types.h"

namespace win16::user::controls {

// What a control keeps between messages. A window procedure holds a shared_ptr to it for the length of
// one message, so a nested message that destroys the window leaves it readable; `alive` then says no.
struct ControlState {
    virtual ~ControlState() = default;
    // The window is going (WM_NCDESTROY): what the control holds outside its state goes first.
    virtual void windowGoing(HWND) {}
    bool alive = true;
};

// The two scroll bars a window may have in its non-client area.
struct WindowScrollBars {
    ScrollModel horz;
    ScrollModel vert;
    ScrollModel& bar(INT which) { return which == 0 ? horz : vert; }
    ScrollTracker tracker;
};

class ControlLayer {
  public:
    ControlLayer();
    ~ControlLayer();
    ControlLayer(const ControlLayer&) = delete;
    ControlLayer& operator=(const ControlLayer&) = delete;

    // The installed control layer; throws std::logic_error when there is none.
    static ControlLayer& current();
    static ControlLayer* tryCurrent() { return current_; }

    template <class T> std::shared_ptr<T> find(HWND hwnd) const {
        auto it = states_.find(hwnd);
        return it == states_.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
    template <class T> std::shared_ptr<T> attach(HWND hwnd) {
        auto state = std::make_shared<T>();
        detach(hwnd);
        states_[hwnd] = state;
        return state;
    }
    // The window is gone (WM_NCDESTROY): its state and its scroll bars go with it.
    void detach(HWND hwnd);

    Clipboard& clipboard() { return clipboard_; }
    Caret& caret() { return caret_; }
    // nullptr until the window's scroll bars are first set.
    WindowScrollBars* scrollBars(HWND hwnd, bool create);

  private:
    unsigned windowFreed_ = 0;
    std::unordered_map<HWND, std::shared_ptr<ControlState>> states_;
    std::unordered_map<HWND, WindowScrollBars> scrollBars_;
    Clipboard clipboard_;
    Caret caret_;
    ControlLayer* previous_;
    static ControlLayer* current_;
};

// Registers "Button", "Edit", "ListBox", "ComboBox", "ComboLBox", "Static" and "ScrollBar" as global
// classes of the system on the current user layer. The ControlLayer's constructor calls it.
void RegisterControlClasses();

// Shared by the window procedures: the state of hwnd when its class made one (else nullptr).
template <class T> std::shared_ptr<T> StateOf(HWND hwnd) {
    ControlLayer* layer = ControlLayer::tryCurrent();
    return layer ? layer->find<T>(hwnd) : nullptr;
}

} // namespace win16::user::controls
