// Ports mapped to the host: character devices named on the command line and pseudo-terminals the
// session makes. Every case ends at once, whatever the device does.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/file.h>
#include <termios.h>
#include <thread>
#include <unistd.h>

#include "comm_fixture.h"
#include "kernel/host_fd.h"

using namespace commtest;
using win16::kernel::HostFd;

namespace {

// A pseudo-terminal the test holds: the far end of a "device" the session opens by name.
struct HostPty {
    HostFd master;
    std::string name;

    HostPty() {
        master.reset(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK));
        char buffer[128];
        if (!master || grantpt(master.get()) || unlockpt(master.get()) ||
            ptsname_r(master.get(), buffer, sizeof buffer))
            ADD_FAILURE() << "no pseudo-terminal";
        else
            name = buffer;
    }
};

void WriteAll(int fd, const std::string& text) {
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

// What arrives on fd within a second, up to `want` bytes.
std::string ReadHost(int fd, std::size_t want) {
    std::string got;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (got.size() < want && std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buffer[64];
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        got.append(buffer, static_cast<std::size_t>(n));
    }
    return got;
}

std::string Read(INT id) {
    char buffer[128];
    INT n = ReadComm(id, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(n < 0 ? -n : n));
}

class HostDeviceTest : public CommTest {
  protected:
    // The session's poll, until it posts something or a second has gone: the host's terminal layer
    // hands bytes on by itself.
    std::vector<Notice> awaitNotices() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        for (;;) {
            std::vector<Notice> got = notices();
            if (!got.empty() || std::chrono::steady_clock::now() >= deadline) return got;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    std::string ptyName(const char* port) {
        for (const std::string& n : comm->notes())
            if (n.rfind(std::string(port) + " is ", 0) == 0) return n.substr(std::strlen(port) + 4);
        return {};
    }
};

TEST_F(HostDeviceTest, DevicesThatCannotBeUsedGiveTheWindowsCodes) {
    auto file = std::filesystem::temp_directory_path() / ("comm-file-" + std::to_string(getpid()));
    std::ofstream(file) << "not a device";
    HostPty held;
    HostFd holder(::open(held.name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_TRUE(holder);
    ASSERT_EQ(flock(holder.get(), LOCK_EX | LOCK_NB), 0);

    start({{1, "/nonexistent/ttyS9"}, {2, file.string()}, {3, held.name}, {4, "pty"}});
    EXPECT_EQ(OpenComm("COM1", 64, 64), IE_HARDWARE) << "no such device";
    EXPECT_EQ(OpenComm("COM2", 64, 64), IE_HARDWARE) << "a file is no device";
    EXPECT_EQ(OpenComm("COM3", 64, 64), IE_OPEN) << "another program holds it";
    EXPECT_EQ(OpenComm("COM4", 64, 64), 3);
    EXPECT_EQ(ptyName("COM4").rfind("/dev/pts/", 0), 0u) << comm->notes().size();
    EXPECT_TRUE(ptyName("COM1").empty());

    holder.reset();
    EXPECT_EQ(OpenComm("COM3", 64, 64), 2) << "free once the other program lets go";
    std::filesystem::remove(file);
}

TEST_F(HostDeviceTest, OnlyOneEndMappedLeavesTheOtherOnACableToNothing) {
    start({{1, "pty"}});
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    HostFd terminal(::open(ptyName("COM1").c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_TRUE(terminal);
    EXPECT_EQ(WriteComm(1, "abc", 3), 3);
    COMSTAT s{};
    EXPECT_EQ(GetCommError(0, &s), 0);
    EXPECT_EQ(UINT(s.cbInQue), 0) << "COM2's bytes do not reach the pseudo-terminal's port";
    EXPECT_EQ(ReadHost(terminal.get(), 1), "") << "nor the pseudo-terminal";
}

TEST_F(HostDeviceTest, APseudoTerminalCarriesRawBytesBothWaysAndNotifies) {
    start({{2, "pty"}});
    std::string name = ptyName("COM2");
    ASSERT_FALSE(name.empty());
    ASSERT_EQ(OpenComm("COM2", 256, 256), 1);
    ASSERT_TRUE(EnableCommNotification(1, window, 1, -1));
    HostFd terminal(::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_TRUE(terminal);

    WriteAll(terminal.get(), "ping\r\n\x03\x7f");
    EXPECT_EQ(awaitNotices(), (std::vector<Notice>{{1, CN_RECEIVE}}));
    EXPECT_EQ(Read(1), "ping\r\n\x03\x7f") << "no line editing, no translation, no signals";

    EXPECT_EQ(WriteComm(1, "pong\n", 5), 5);
    EXPECT_EQ(ReadHost(terminal.get(), 5), "pong\n");

    // The host program goes; the port stays, and a new one can connect.
    terminal.reset();
    EXPECT_TRUE(awaitNotices().empty());
    COMSTAT s{};
    EXPECT_EQ(GetCommError(1, &s), 0);
    terminal.reset(::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    WriteAll(terminal.get(), "again");
    EXPECT_EQ(awaitNotices(), (std::vector<Notice>{{1, CN_RECEIVE}}));
    EXPECT_EQ(Read(1), "again");
}

TEST_F(HostDeviceTest, ADeviceThatGoesAwayGivesAnIOErrorAndNeverBlocks) {
    auto device = std::make_unique<HostPty>();
    start({{1, device->name}});
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    FarPtr<UINT> events = SetCommEventMask(0, EV_ERR);
    ASSERT_TRUE(EnableCommNotification(0, window, 1, -1));

    WriteAll(device->master.get(), "abc");
    EXPECT_EQ(awaitNotices(), (std::vector<Notice>{{0, CN_RECEIVE}}));
    EXPECT_EQ(Read(0), "abc");

    device.reset(); // unplugged
    EXPECT_EQ(awaitNotices(), (std::vector<Notice>{{0, CN_EVENT}}));
    EXPECT_EQ(events.read(), EV_ERR);
    COMSTAT s{};
    EXPECT_EQ(GetCommError(0, &s), CE_IOE);

    auto begun = std::chrono::steady_clock::now();
    EXPECT_EQ(WriteComm(0, "x", 1), 0);
    EXPECT_EQ(GetCommError(0, &s), CE_IOE) << "each write that cannot go says so";
    EXPECT_EQ(Read(0), "");
    EXPECT_LT(std::chrono::steady_clock::now() - begun, std::chrono::milliseconds(500));
    EXPECT_EQ(CloseComm(0), 0);
    EXPECT_EQ(OpenComm("COM1", 64, 64), IE_HARDWARE) << "it is not there to open again";
}

} // namespace
