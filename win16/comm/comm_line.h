// What is at the far end of a port: another port of the session, a host device or a pseudo-terminal.
// Every call returns at once: bytes that cannot move now stay where they are.
#pragma once

#include <cstddef>
#include <span>

#include "win16/comm.h"

namespace win16::comm {

enum class Signal { Dtr, Rts, Break };

class CommLine {
  public:
    virtual ~CommLine() = default;

    // When a program opens the port: 0, or the IE_ code that OpenComm answers.
    virtual INT attach() = 0;
    // When the port closes.
    virtual void detach() = 0;
    // Sends what the line takes of bytes now; how many it took. A line whose device has gone takes
    // nothing.
    virtual std::size_t send(std::span<const BYTE> bytes) = 0;
    // Bytes that have come, up to into.size(); how many.
    virtual std::size_t receive(std::span<BYTE> into) = 0;
    // The device has gone: nothing will pass any more.
    virtual bool lost() const = 0;
    // Rate, framing and flow control; 0, or an IE_ code.
    virtual INT configure(const DCB& dcb) = 0;
    virtual void setSignal(Signal signal, bool on) = 0;
};

} // namespace win16::comm
