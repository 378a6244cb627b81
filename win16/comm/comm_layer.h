// The serial ports' share of the system: COM1 to COM4 and what each leads to. The System makes one after
// the window manager (a test fixture may make its own) and polls it from the session loop, which moves
// the bytes and posts WM_COMMNOTIFY.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "comm/comm_port.h"
#include "user/windows/user_layer.h"

namespace win16::comm {

// What the command line maps a port to: a host character device, or "pty" for a pseudo-terminal.
struct PortDevice {
    int port; // 1 for COM1
    std::string device;
};

inline constexpr std::size_t kPortCount = 4;
inline constexpr const char* kPtyDevice = "pty";

class CommLayer {
  public:
    // Unmapped, COM1 and COM2 are the two ends of the session's own cable; COM3 and COM4 have no
    // hardware.
    explicit CommLayer(user::User& user, const std::vector<PortDevice>& devices = {});
    ~CommLayer();
    CommLayer(const CommLayer&) = delete;
    CommLayer& operator=(const CommLayer&) = delete;

    // The installed layer; throws std::logic_error when there is none.
    static CommLayer& current();
    static CommLayer* tryCurrent() { return current_; }

    // nullptr for an identifier that names no port.
    CommPort* port(INT id);
    DWORD now() const { return user_.clock().now(); }
    HTASK currentTask() const { return user_.currentTask(); }
    // Where SetCommEventMask's word lives for a port, made the first time; 0 when no segment is left.
    SEGPTR eventWord(CommPort& port);

    // For the person starting the session: which pseudo-terminal each port got; what could not be set up.
    const std::vector<std::string>& notes() const { return notes_; }
    const std::vector<std::string>& errors() const { return errors_; }

    // Moves every open port's bytes and posts the notifications that are due; true when it posted any
    // (so that the tasks have something to run for).
    bool poll();
    // The clock time of the next notification that falls due by time alone, for a virtual clock that
    // jumps.
    std::optional<DWORD> nextDue() const;

  private:
    void taskEnded(HTASK task);

    user::User& user_;
    std::array<std::unique_ptr<CommPort>, kPortCount> ports_;
    std::array<WORD, kPortCount> eventSelectors_{};
    std::vector<std::string> notes_;
    std::vector<std::string> errors_;
    unsigned exitHandler_ = 0;
    unsigned windowFreed_ = 0;
    CommLayer* previous_;
    static CommLayer* current_;
};

} // namespace win16::comm
