// One serial port, COM1 to COM4: its queues, settings, error word, event word and notification, and the
// line its bytes go through. A program opens and uses it through the API; the session loop moves its
// bytes (pump) and asks which notification is due.
#pragma once

#include <memory>
#include <optional>
#include <span>

#include "comm/byte_queue.h"
#include "comm/comm_line.h"
#include "win16/comm.h"

namespace win16::comm {

// How long bytes fewer than the notification threshold wait before CN_RECEIVE tells of them anyway.
inline constexpr DWORD kReceiveTimeoutMs = 100;

class CommPort {
  public:
    explicit CommPort(BYTE id);
    CommPort(const CommPort&) = delete;
    CommPort& operator=(const CommPort&) = delete;

    BYTE id() const { return id_; }
    // nullptr: the port has no hardware behind it.
    void setLine(std::unique_ptr<CommLine> line) { line_ = std::move(line); }
    CommLine* line() const { return line_.get(); }

    bool isOpen() const { return open_; }
    HTASK owner() const { return owner_; }
    // 0, or the IE_ code for OpenComm. The port starts with settings, or with DefaultState when its line
    // cannot run them.
    INT open(HTASK owner, UINT inSize, UINT outSize, const DCB& settings);
    void close();

    // ---- what the program asks (the port is open)
    INT read(std::span<BYTE> out, DWORD now);
    INT write(std::span<const BYTE> bytes, DWORD now);
    INT transmitChar(BYTE c, DWORD now);
    INT ungetChar(BYTE c);
    WORD takeErrors(COMSTAT* stat);
    void flush(bool receiveQueue);
    INT setState(const DCB& dcb);
    const DCB& state() const { return dcb_; }
    LONG escape(INT function, DWORD now);
    INT setBreak(bool on, DWORD now);
    // The far word the events go into (0: none yet), and which events it takes.
    void setEventWord(SEGPTR word) { eventWord_ = word; }
    SEGPTR eventWord() const { return eventWord_; }
    void setEventMask(UINT mask);
    UINT takeEvents(UINT clear);
    void enableNotification(HWND hwnd, INT receiveThreshold, INT transmitThreshold);
    HWND notifyWindow() const { return notifyWindow_; }
    void forgetWindow(HWND hwnd);

    // ---- what the far end does
    // Bytes arriving; how many the receive queue took (the rest waits at the sender).
    std::size_t deliver(std::span<const BYTE> bytes, DWORD now);
    void raiseEvents(UINT events);
    void breakReceived();
    // Bytes waiting to go, taken by a far end that pulls (the in-session pair, once its receiver has
    // room); none while transmission is held.
    std::size_t takeOutgoing(std::span<BYTE> into);

    // ---- the session loop
    // Moves bytes between the queues and the line; true when any moved or the line was found gone.
    bool pump(DWORD now);
    // The CN_ flags of the WM_COMMNOTIFY due now, if one is; asking takes it.
    std::optional<WORD> takeNotification(DWORD now);
    // When a CN_RECEIVE for bytes below the threshold falls due, if one will without more happening.
    std::optional<DWORD> receiveTimeoutAt() const;

  private:
    bool send(DWORD now);
    bool receive(DWORD now);
    void noteLost();
    void mirrorEvents();
    bool holding() const { return xoffHold_ || breakOn_; }

    BYTE id_;
    std::unique_ptr<CommLine> line_;
    bool open_ = false;
    HTASK owner_ = 0;
    ByteQueue in_;
    ByteQueue out_;
    std::optional<BYTE> priority_; // TransmitCommChar's, ahead of the queue
    std::optional<BYTE> unget_;    // UngetCommChar's, read first
    DCB dcb_{};
    WORD errors_ = 0;
    bool lostNoted_ = false;
    bool xoffHold_ = false;
    bool breakOn_ = false;
    UINT eventMask_ = 0;
    UINT events_ = 0;
    SEGPTR eventWord_ = 0;
    bool eventDue_ = false;
    HWND notifyWindow_ = 0;
    INT receiveThreshold_ = -1;
    INT transmitThreshold_ = -1;
    bool receiveArmed_ = false;
    bool transmitArmed_ = false;
    DWORD lastArrival_ = 0;
};

// The settings a port opens with when WIN.INI keeps none it can run: 9600 bits per second, no parity,
// 8 data bits, 1 stop bit.
DCB DefaultState(BYTE id);
// 0 when a port can run with dcb, else the IE_ code SetCommState answers.
INT CheckState(const DCB& dcb);
// The rate in bits per second that BaudRate names (a CBR_ index or a rate); 0 when none.
DWORD BitsPerSecond(UINT baudRate);

} // namespace win16::comm
