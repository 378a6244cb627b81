// Lines to the host: a device named on the command line (opened when a program opens the port) and a
// pseudo-terminal the session makes (its name printed at start, for a host program to connect to). The
// descriptors never block; a read or write that finds the device gone marks the line lost.
#pragma once

#include <memory>
#include <string>

#include "comm/comm_line.h"
#include "kernel/host_fd.h"

namespace win16::comm {

class HostLine : public CommLine {
  public:
    std::size_t send(std::span<const BYTE> bytes) override;
    std::size_t receive(std::span<BYTE> into) override;
    bool lost() const override { return lost_; }
    INT configure(const DCB& dcb) override;
    void setSignal(Signal signal, bool on) override;

  protected:
    kernel::HostFd fd_;
    bool lost_ = false;
};

// A character device such as /dev/ttyUSB0, opened for the length of a program's use. Missing or
// inaccessible devices and other kinds of file give IE_HARDWARE; one that another program holds
// (open exclusively or locked) gives IE_OPEN.
class DeviceLine : public HostLine {
  public:
    explicit DeviceLine(std::string path) : path_(std::move(path)) {}
    const std::string& path() const { return path_; }

    INT attach() override;
    void detach() override;

  private:
    std::string path_;
};

// A pseudo-terminal for the whole session. The session holds the terminal end open itself, so that a
// host program may come and go without the port seeing it gone.
class PtyLine : public HostLine {
  public:
    // nullptr, with error saying why, when the host gives none.
    static std::unique_ptr<PtyLine> create(std::string& error);
    const std::string& name() const { return name_; }

    INT attach() override { return 0; }
    void detach() override {}

  private:
    PtyLine() = default;
    kernel::HostFd terminal_;
    std::string name_;
};

} // namespace win16::comm
