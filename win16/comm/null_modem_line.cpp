#include "comm/null_modem_line.h"

namespace win16::comm {

void NullModemLine::setSignal(Signal signal, bool on) {
    if (!peer_ || !peer_->isOpen()) return;
    switch (signal) {
    case Signal::Dtr: peer_->raiseEvents(EV_DSR | EV_RLSD); break;
    case Signal::Rts: peer_->raiseEvents(EV_CTS); break;
    case Signal::Break:
        if (on) peer_->breakReceived();
        break;
    }
}

} // namespace win16::comm
