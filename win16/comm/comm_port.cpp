#include "comm/comm_port.h"

#include <algorithm>
#include <array>
#include <utility>

#include "win16/constants.h"

namespace win16::comm {
namespace {

struct RateIndex {
    UINT index;
    DWORD rate;
};
constexpr std::array kRateIndices{
    RateIndex{CBR_110, 110},       RateIndex{CBR_300, 300},     RateIndex{CBR_600, 600},
    RateIndex{CBR_1200, 1200},     RateIndex{CBR_2400, 2400},   RateIndex{CBR_4800, 4800},
    RateIndex{CBR_9600, 9600},     RateIndex{CBR_14400, 14400}, RateIndex{CBR_19200, 19200},
    RateIndex{CBR_38400, 38400},   RateIndex{CBR_56000, 56000}, RateIndex{CBR_128000, 128000},
    RateIndex{CBR_256000, 256000},
};

// Rates given as numbers: what a divisor of the UART's 115200 clock reaches, below the CBR_ range.
constexpr DWORD kLowestRate = 110;
constexpr DWORD kHighestRate = 57600;

constexpr BYTE kXon = 0x11;
constexpr BYTE kXoff = 0x13;

} // namespace

DWORD BitsPerSecond(UINT baudRate) {
    for (const RateIndex& r : kRateIndices)
        if (r.index == baudRate) return r.rate;
    if (baudRate >= kLowestRate && baudRate <= kHighestRate) return baudRate;
    return 0;
}

DCB DefaultState(BYTE id) {
    DCB d{};
    d.Id = id;
    d.BaudRate = 9600;
    d.ByteSize = 8;
    d.Parity = NOPARITY;
    d.StopBits = ONESTOPBIT;
    d.fBinary = 1;
    d.XonChar = static_cast<char>(kXon);
    d.XoffChar = static_cast<char>(kXoff);
    return d;
}

INT CheckState(const DCB& dcb) {
    if (BitsPerSecond(dcb.BaudRate) == 0) return IE_BAUDRATE;
    if (dcb.ByteSize < 4 || dcb.ByteSize > 8) return IE_BYTESIZE;
    if (dcb.Parity > SPACEPARITY || dcb.StopBits > TWOSTOPBITS) return IE_DEFAULT;
    // A UART sends one and a half stop bits only after five data bits.
    if (dcb.StopBits == ONE5STOPBITS && dcb.ByteSize != 5) return IE_DEFAULT;
    return 0;
}

CommPort::CommPort(BYTE id) : id_(id), dcb_(DefaultState(id)) {}

INT CommPort::open(HTASK owner, UINT inSize, UINT outSize, const DCB& settings) {
    if (open_) return IE_OPEN;
    if (!line_) return IE_HARDWARE;
    if (inSize == 0 || outSize == 0) return IE_MEMORY;
    if (INT e = line_->attach(); e != 0) return e;
    dcb_ = settings;
    dcb_.Id = id_;
    if (CheckState(dcb_) != 0 || line_->configure(dcb_) != 0) {
        dcb_ = DefaultState(id_);
        line_->configure(dcb_);
    }
    in_ = ByteQueue(inSize);
    out_ = ByteQueue(outSize);
    priority_.reset();
    unget_.reset();
    errors_ = 0;
    lostNoted_ = false;
    xoffHold_ = breakOn_ = false;
    eventMask_ = events_ = 0;
    eventDue_ = false;
    notifyWindow_ = 0;
    receiveThreshold_ = transmitThreshold_ = -1;
    receiveArmed_ = transmitArmed_ = false;
    owner_ = owner;
    open_ = true;
    mirrorEvents();
    return 0;
}

void CommPort::close() {
    if (!open_) return;
    if (breakOn_) line_->setSignal(Signal::Break, false);
    line_->detach();
    open_ = false;
    owner_ = 0;
    notifyWindow_ = 0;
    in_ = ByteQueue();
    out_ = ByteQueue();
}

INT CommPort::read(std::span<BYTE> out, DWORD now) {
    pump(now);
    std::size_t n = 0;
    if (unget_ && !out.empty()) {
        out[n++] = *unget_;
        unget_.reset();
    }
    n += in_.pop(out.subspan(n));
    // The program has looked: the next arrival, or what is still waiting, is worth a new notification.
    receiveArmed_ = true;
    // Room has come: bytes held at the far end may follow.
    if (n) pump(now);
    INT count = static_cast<INT>(n);
    return errors_ ? static_cast<INT>(-count) : count;
}

INT CommPort::write(std::span<const BYTE> bytes, DWORD now) {
    std::size_t n = 0;
    if (line_->lost()) {
        noteLost();
        errors_ |= CE_IOE;
    } else {
        // The line takes bytes as the queue fills, so a write fits as much as both can hold.
        for (;;) {
            std::size_t pushed = out_.push(bytes.subspan(n));
            n += pushed;
            if (n == bytes.size() || !pushed || !send(now)) break;
        }
        if (n < bytes.size()) errors_ |= CE_TXFULL;
        if (transmitThreshold_ >= 0 && out_.size() >= static_cast<std::size_t>(transmitThreshold_))
            transmitArmed_ = true;
        pump(now);
    }
    INT count = static_cast<INT>(n);
    return errors_ ? static_cast<INT>(-count) : count;
}

INT CommPort::transmitChar(BYTE c, DWORD now) {
    if (priority_) return -1; // the one before has not gone yet
    priority_ = c;
    pump(now);
    return 0;
}

INT CommPort::ungetChar(BYTE c) {
    if (unget_) return -1;
    unget_ = c;
    return 0;
}

WORD CommPort::takeErrors(COMSTAT* stat) {
    if (stat) {
        COMSTAT s{};
        if (xoffHold_) s.status |= CSTF_XOFFHOLD;
        if (priority_) s.status |= CSTF_TXIM;
        s.cbInQue = static_cast<UINT>(in_.size() + (unget_ ? 1 : 0));
        s.cbOutQue = static_cast<UINT>(out_.size());
        *stat = s;
    }
    return std::exchange(errors_, 0);
}

void CommPort::flush(bool receiveQueue) {
    if (receiveQueue) {
        in_.clear();
        unget_.reset();
        receiveArmed_ = true;
    } else {
        out_.clear();
    }
}

INT CommPort::setState(const DCB& dcb) {
    if (INT e = CheckState(dcb); e != 0) return e;
    if (INT e = line_->configure(dcb); e != 0) return e;
    dcb_ = dcb;
    dcb_.Id = id_;
    return 0;
}

LONG CommPort::escape(INT function, DWORD now) {
    switch (function) {
    case SETXOFF: xoffHold_ = true; return 0;
    case SETXON:
        xoffHold_ = false;
        pump(now);
        return 0;
    case SETRTS: line_->setSignal(Signal::Rts, true); return 0;
    case CLRRTS: line_->setSignal(Signal::Rts, false); return 0;
    case SETDTR: line_->setSignal(Signal::Dtr, true); return 0;
    case CLRDTR: line_->setSignal(Signal::Dtr, false); return 0;
    case RESETDEV: return 0; // a printer's reset; a serial port has nothing to reset
    }
    return -1;
}

INT CommPort::setBreak(bool on, DWORD now) {
    if (breakOn_ == on) return 0;
    breakOn_ = on;
    line_->setSignal(Signal::Break, on);
    if (!on) pump(now);
    return 0;
}

void CommPort::setEventMask(UINT mask) {
    eventMask_ = mask;
    events_ &= mask;
    mirrorEvents();
}

UINT CommPort::takeEvents(UINT clear) {
    UINT was = events_;
    events_ &= static_cast<UINT>(~clear);
    mirrorEvents();
    return was;
}

void CommPort::enableNotification(HWND hwnd, INT receiveThreshold, INT transmitThreshold) {
    notifyWindow_ = hwnd;
    receiveThreshold_ = receiveThreshold < 0 ? -1 : receiveThreshold;
    transmitThreshold_ = transmitThreshold < 0 ? -1 : transmitThreshold;
    receiveArmed_ = true;
    transmitArmed_ = transmitThreshold_ >= 0 && out_.size() >= static_cast<std::size_t>(transmitThreshold_);
    eventDue_ = false;
}

void CommPort::forgetWindow(HWND hwnd) {
    if (notifyWindow_ == hwnd) notifyWindow_ = 0;
}

std::size_t CommPort::deliver(std::span<const BYTE> bytes, DWORD now) {
    if (!open_ || bytes.empty()) return 0;
    std::size_t n = in_.push(bytes);
    if (n == 0) return 0;
    UINT events = EV_RXCHAR;
    if (std::find(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n),
                  static_cast<BYTE>(dcb_.EvtChar)) != bytes.begin() + static_cast<std::ptrdiff_t>(n))
        events |= EV_RXFLAG;
    raiseEvents(events);
    lastArrival_ = now;
    return n;
}

void CommPort::raiseEvents(UINT events) {
    UINT fresh = static_cast<UINT>(events & eventMask_ & ~events_);
    if (!fresh) return;
    events_ |= fresh;
    eventDue_ = true;
    mirrorEvents();
}

void CommPort::breakReceived() {
    if (!open_) return;
    errors_ |= CE_BREAK;
    raiseEvents(EV_BREAK);
}

std::size_t CommPort::takeOutgoing(std::span<BYTE> into) {
    if (!open_ || holding()) return 0;
    bool hadBytes = !out_.empty();
    std::size_t n = out_.pop(into);
    if (hadBytes && out_.empty()) raiseEvents(EV_TXEMPTY);
    return n;
}

bool CommPort::pump(DWORD now) {
    if (!open_) return false;
    bool moved = send(now);
    moved = receive(now) || moved;
    if (line_->lost() && !lostNoted_) {
        noteLost();
        moved = true;
    }
    return moved;
}

bool CommPort::send(DWORD now) {
    (void)now;
    if (holding() || line_->lost()) return false;
    bool moved = false;
    if (priority_) {
        BYTE c = *priority_;
        if (line_->send({&c, 1}) == 0) return false;
        priority_.reset();
        moved = true;
    }
    bool hadBytes = !out_.empty();
    while (!out_.empty()) {
        std::span<const BYTE> piece = out_.front();
        std::size_t n = line_->send(piece);
        out_.drop(n);
        if (n) moved = true;
        if (n < piece.size()) break;
    }
    if (hadBytes && out_.empty()) raiseEvents(EV_TXEMPTY);
    return moved;
}

bool CommPort::receive(DWORD now) {
    bool moved = false;
    BYTE buffer[512];
    while (in_.room() > 0 && !line_->lost()) {
        std::size_t want = std::min(in_.room(), sizeof buffer);
        std::size_t n = line_->receive({buffer, want});
        if (n == 0) break;
        deliver({buffer, n}, now);
        moved = true;
    }
    return moved;
}

void CommPort::noteLost() {
    if (lostNoted_) return;
    lostNoted_ = true;
    errors_ |= CE_IOE;
    raiseEvents(EV_ERR);
}

std::optional<WORD> CommPort::takeNotification(DWORD now) {
    if (!open_ || !notifyWindow_) return std::nullopt;
    WORD flags = 0;
    std::size_t waiting = in_.size() + (unget_ ? 1 : 0);
    if (receiveThreshold_ >= 0 && receiveArmed_ && waiting > 0 &&
        (waiting >= static_cast<std::size_t>(std::max<INT>(receiveThreshold_, 1)) ||
         now - lastArrival_ >= kReceiveTimeoutMs)) {
        flags |= CN_RECEIVE;
        receiveArmed_ = false;
    }
    if (transmitThreshold_ >= 0 && transmitArmed_ &&
        out_.size() < static_cast<std::size_t>(transmitThreshold_)) {
        flags |= CN_TRANSMIT;
        transmitArmed_ = false;
    }
    if (eventDue_) {
        flags |= CN_EVENT;
        eventDue_ = false;
    }
    if (!flags) return std::nullopt;
    return flags;
}

std::optional<DWORD> CommPort::receiveTimeoutAt() const {
    if (!open_ || !notifyWindow_ || receiveThreshold_ < 0 || !receiveArmed_) return std::nullopt;
    if (in_.empty() && !unget_) return std::nullopt;
    return lastArrival_ + kReceiveTimeoutMs;
}

void CommPort::mirrorEvents() {
    if (!eventWord_) return;
    FarPtr<UINT> word(eventWord_);
    if (!IsBadWritePtr(word, sizeof(UINT))) word.write(events_);
}

} // namespace win16::comm
