#include "comm/host_line.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include "comm/comm_port.h"

namespace win16::comm {
namespace {

struct HostSpeed {
    DWORD rate;
    speed_t speed;
};
constexpr std::array kSpeeds{
    HostSpeed{110, B110},     HostSpeed{150, B150},     HostSpeed{300, B300},     HostSpeed{600, B600},
    HostSpeed{1200, B1200},   HostSpeed{2400, B2400},   HostSpeed{4800, B4800},   HostSpeed{9600, B9600},
    HostSpeed{19200, B19200}, HostSpeed{38400, B38400}, HostSpeed{57600, B57600},
};

bool Retry(int error) {
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

// Raw bytes both ways: no echo, no line editing, no CR/LF translation. VMIN 1 makes a read with
// nothing waiting say EAGAIN instead of the 0 that means the line hung up.
void MakeRaw(termios& t) {
    cfmakeraw(&t);
    t.c_cflag |= CLOCAL | CREAD;
    t.c_cc[VMIN] = 1;
    t.c_cc[VTIME] = 0;
}

} // namespace

std::size_t HostLine::send(std::span<const BYTE> bytes) {
    if (lost_ || !fd_ || bytes.empty()) return 0;
    ssize_t n = ::write(fd_.get(), bytes.data(), bytes.size());
    if (n >= 0) return static_cast<std::size_t>(n);
    if (!Retry(errno)) lost_ = true;
    return 0;
}

std::size_t HostLine::receive(std::span<BYTE> into) {
    if (lost_ || !fd_ || into.empty()) return 0;
    ssize_t n = ::read(fd_.get(), into.data(), into.size());
    if (n > 0) return static_cast<std::size_t>(n);
    if (n == 0 || !Retry(errno)) lost_ = true; // end of file on a terminal: it hung up
    return 0;
}

INT HostLine::configure(const DCB& dcb) {
    if (!fd_) return 0;
    termios t{};
    if (tcgetattr(fd_.get(), &t) != 0) return 0; // not a terminal: nothing to set
    MakeRaw(t);
    DWORD rate = BitsPerSecond(dcb.BaudRate);
    const HostSpeed* speed = nullptr;
    for (const HostSpeed& s : kSpeeds)
        if (s.rate == rate) speed = &s;
    if (!speed) return IE_BAUDRATE;
    cfsetispeed(&t, speed->speed);
    cfsetospeed(&t, speed->speed);
    t.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS);
    constexpr std::array<tcflag_t, 5> kSizes{CS5, CS5, CS6, CS7, CS8}; // 4 bits go as 5
    t.c_cflag |= kSizes[std::clamp<int>(dcb.ByteSize, 4, 8) - 4];
    switch (dcb.Parity) {
    case ODDPARITY: t.c_cflag |= PARENB | PARODD; break;
    case EVENPARITY: t.c_cflag |= PARENB; break;
    case MARKPARITY: t.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case SPACEPARITY: t.c_cflag |= PARENB | CMSPAR; break;
    default: break;
    }
    if (dcb.StopBits != ONESTOPBIT) t.c_cflag |= CSTOPB;
    if (dcb.fOutxCtsFlow || dcb.fRtsflow) t.c_cflag |= CRTSCTS;
    if (dcb.fOutX) t.c_iflag |= IXON;
    if (dcb.fInX) t.c_iflag |= IXOFF;
    t.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    t.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    if (tcsetattr(fd_.get(), TCSANOW, &t) != 0) return IE_HARDWARE;
    return 0;
}

void HostLine::setSignal(Signal signal, bool on) {
    if (!fd_) return;
    // Pseudo-terminals have no modem lines; what cannot be set is left as it is.
    int bits = 0;
    switch (signal) {
    case Signal::Dtr: bits = TIOCM_DTR; break;
    case Signal::Rts: bits = TIOCM_RTS; break;
    case Signal::Break: (void)ioctl(fd_.get(), on ? TIOCSBRK : TIOCCBRK); return;
    }
    (void)ioctl(fd_.get(), on ? TIOCMBIS : TIOCMBIC, &bits);
}

INT DeviceLine::attach() {
    lost_ = false;
    int fd = ::open(path_.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return errno == EBUSY ? IE_OPEN : IE_HARDWARE;
    kernel::HostFd device(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISCHR(st.st_mode)) return IE_HARDWARE;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) return errno == EWOULDBLOCK ? IE_OPEN : IE_HARDWARE;
    fd_ = std::move(device);
    return 0;
}

void DeviceLine::detach() {
    fd_.reset();
    lost_ = false;
}

std::unique_ptr<PtyLine> PtyLine::create(std::string& error) {
    int master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (master < 0) {
        error = "no pseudo-terminal to be had";
        return nullptr;
    }
    std::unique_ptr<PtyLine> line(new PtyLine);
    line->fd_.reset(master);
    char name[128];
    if (grantpt(master) != 0 || unlockpt(master) != 0 || ptsname_r(master, name, sizeof name) != 0) {
        error = "the pseudo-terminal cannot be set up";
        return nullptr;
    }
    line->name_ = name;
    line->terminal_.reset(::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (!line->terminal_) {
        error = "the pseudo-terminal " + line->name_ + " cannot be opened";
        return nullptr;
    }
    termios t{};
    if (tcgetattr(line->terminal_.get(), &t) == 0) {
        MakeRaw(t);
        tcsetattr(line->terminal_.get(), TCSANOW, &t);
    }
    return line;
}

} // namespace win16::comm
