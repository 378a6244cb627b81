// What windows were sent, retrieved from their queues and received, written down in order as a spy sees
// it: through a WH_CALLWNDPROC and a WH_GETMESSAGE hook, and from window procedures that report what
// reaches them. One recorder at a time, the fixture's: hook procedures are plain functions.
#pragma once

#include <string>
#include <vector>

#include "windows.h"

namespace win16::testing {

enum class MessageKind : BYTE {
    Sent,      // seen by the WH_CALLWNDPROC hook
    Retrieved, // seen by the WH_GETMESSAGE hook
    Received,  // reported by a window procedure (MessageRecorder::Received)
};

struct Recorded {
    MessageKind kind = MessageKind::Sent;
    HWND hwnd = 0;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    HTASK task = 0; // the task the hook or the procedure ran on
    // What lParam pointed to, copied while it was valid: the owner-draw records, and the caption of a
    // window told WM_INITDIALOG.
    DRAWITEMSTRUCT draw{};
    MEASUREITEMSTRUCT measure{};
    DELETEITEMSTRUCT del{};
    COMPAREITEMSTRUCT compare{};
    std::string caption;

    // WM_COMMAND from a control: its notification code and its window.
    WORD code() const { return HIWORD(lParam); }
    HWND from() const { return LOWORD(lParam); }
};

class MessageRecorder {
  public:
    enum class Hooks : BYTE { Sent, SentAndRetrieved };

    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    // Installs the hooks afresh, keeping what `only` is sent or retrieves (0: every window); what the
    // hooks wrote before goes, what procedures reported stays.
    void start(Hooks hooks = Hooks::SentAndRetrieved, HWND only = 0);
    void stop();
    bool recording() const { return sendHook_ != 0; }

    void clear() { all_.clear(); }
    void clear(MessageKind kind);

    // For a window procedure: the message reached it.
    static void Received(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    const std::vector<Recorded>& all() const { return all_; }
    std::vector<Recorded> of(MessageKind kind) const;
    // One message, to one window (0: any), of one kind.
    std::vector<Recorded> of(UINT message, HWND to = 0, MessageKind kind = MessageKind::Sent) const;
    // The message numbers one window saw in order, of one kind, leaving out the ones listed.
    std::vector<UINT> messagesTo(HWND hwnd, MessageKind kind = MessageKind::Sent,
                                 const std::vector<UINT>& skip = {}) const;
    // Every message number of one kind, in order.
    std::vector<UINT> messages(MessageKind kind) const;
    // The WM_COMMAND notification codes sent from one control, in order.
    std::vector<WORD> codes(HWND from) const;
    // The caption of the last window sent WM_INITDIALOG ("" if none was).
    std::string lastDialogCaption() const;

  private:
    static LRESULT CALLBACK OnSent(INT code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK OnRetrieved(INT code, WPARAM wParam, LPARAM lParam);
    void add(MessageKind kind, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    static MessageRecorder* current_;
    std::vector<Recorded> all_;
    HHOOK sendHook_ = 0;
    HHOOK getHook_ = 0;
    HWND only_ = 0;
};

} // namespace win16::testing
