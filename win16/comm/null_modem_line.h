// The session's own cable between two ports (COM1 and COM2 unless the command line maps them): what one
// sends arrives in the other's receive queue, DTR shows as DSR and carrier, RTS as CTS. Held bytes stay
// at the sender while the receiver's queue is full, as with hardware handshaking, so nothing is lost;
// rate and framing need not match, since bytes, not bits, cross it.
#pragma once

#include <functional>

#include "comm/comm_line.h"
#include "comm/comm_port.h"

namespace win16::comm {

class NullModemLine : public CommLine {
  public:
    // peer nullptr: the other end of the cable is plugged into nothing.
    NullModemLine(CommPort* peer, std::function<DWORD()> clock) : peer_(peer), clock_(std::move(clock)) {}

    INT attach() override { return 0; }
    void detach() override {}
    // With nobody at the far end the bytes go out on the wire and are gone.
    std::size_t send(std::span<const BYTE> bytes) override {
        return peer_ && peer_->isOpen() ? peer_->deliver(bytes, clock_()) : bytes.size();
    }
    // What the sender could not hand over while this end's queue was full.
    std::size_t receive(std::span<BYTE> into) override {
        return peer_ && peer_->isOpen() ? peer_->takeOutgoing(into) : 0;
    }
    bool lost() const override { return false; }
    INT configure(const DCB&) override { return 0; }
    void setSignal(Signal signal, bool on) override;

  private:
    CommPort* peer_;
    std::function<DWORD()> clock_;
};

} // namespace win16::comm
