// TERMINAL in whole headless sessions: two of them talking over the null-modem pair, one on a
// pseudo-terminal that a host program writes to, one whose device goes away; typed text goes out, what
// arrives comes as WM_COMMNOTIFY, as a recording hook sees it, and shows in the window.
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "kernel/host_fd.h"
#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::session;
using win16::kernel::HostFd;

namespace {

struct Notice {
    HWND hwnd;
    WPARAM port;
    LPARAM lParam;
};
std::vector<Notice> notices;
HHOOK getHook = 0;

LRESULT CALLBACK RecordRetrieved(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    if (m.message == WM_COMMNOTIFY) notices.push_back({m.hwnd, m.wParam, m.lParam});
    return CallNextHookEx(getHook, code, wParam, lParam);
}

class TerminalSession : public ::testing::Test {
  protected:
    explicit TerminalSession(std::vector<win16::comm::PortDevice> ports = {})
        : system(Config(std::move(ports))) {
        notices.clear();
        getHook = SetWindowsHookEx(WH_GETMESSAGE, RecordRetrieved, 0, 0);
    }
    ~TerminalSession() override {
        UnhookWindowsHookEx(getHook);
        getHook = 0;
    }

    static SystemConfig Config(std::vector<win16::comm::PortDevice> ports) {
        SystemConfig c;
        c.comPorts = std::move(ports);
        return c;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "terminal.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }

    // Clicks into the window's client area, so that it is active and has the keys.
    std::string ClickInto(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return "move " + std::to_string(r.left + 12) + " " + std::to_string(r.bottom - 20) + "\nclick\n";
    }

    // TERMINAL's Edit Copy (from the menu, or with the keys given), then what it put on the clipboard.
    std::string CopiedText(HWND hwnd, const char* keys = "key Alt+E\nkey C\n") {
        if (!Run(ClickInto(hwnd) + keys)) return "(copy failed)";
        std::string text;
        if (OpenClipboard(0)) {
            HANDLE block = GetClipboardData(CF_TEXT);
            if (block) {
                char buffer[512];
                int n = win16::FarReadText(GlobalLock(block).value(), buffer, sizeof buffer - 1);
                text.assign(buffer, static_cast<std::size_t>(std::max(n, 0)));
                GlobalUnlock(block);
            }
            CloseClipboard();
        }
        return text;
    }

    std::vector<Notice> NoticesTo(HWND hwnd) const {
        std::vector<Notice> got;
        for (const Notice& n : notices)
            if (n.hwnd == hwnd) got.push_back(n);
        return got;
    }

    // Real time passes for the host's terminal layer while the session's clock runs too.
    void AwaitNotice(HWND hwnd) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (NoticesTo(hwnd).empty() && std::chrono::steady_clock::now() < deadline) {
            system.pass(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    System system;
    std::ostringstream report;
};

TEST_F(TerminalSession, TwoTerminalsTalkOverTheNullModemPair) {
    ASSERT_TRUE(Run("run terminal\nrun terminal\n"
                    "expect window \"Terminal - COM1\"\nexpect window \"Terminal - COM2\"\n"
                    "type \"hello\"\nkey Enter\ntype \"there\"\nwait 50\n"))
        << report.str();
    HWND first = FindWindow("TerminalWindow", "Terminal - COM1");
    HWND second = FindWindow("TerminalWindow", "Terminal - COM2");
    ASSERT_NE(first, 0);
    ASSERT_NE(second, 0);

    // The second, active, sent; the first heard of every byte as CN_RECEIVE on its port, 0.
    std::vector<Notice> heard = NoticesTo(first);
    ASSERT_FALSE(heard.empty());
    for (const Notice& n : heard) {
        EXPECT_EQ(n.port, 0);
        EXPECT_EQ(n.lParam, CN_RECEIVE);
    }
    EXPECT_TRUE(NoticesTo(second).empty());
    EXPECT_EQ(CopiedText(first), "hello\r\nthere");

    ASSERT_TRUE(Run(ClickInto(first) + "type \"hi back\"\nwait 50\n")) << report.str();
    ASSERT_FALSE(NoticesTo(second).empty());
    EXPECT_EQ(NoticesTo(second).front().port, 1);
    EXPECT_EQ(CopiedText(second, "key Ctrl+Ins\n"), "hi back");
    // Shift+Ins pastes it back the other way.
    ASSERT_TRUE(Run(ClickInto(second) + "key Shift+Ins\nwait 50\n")) << report.str();
    EXPECT_EQ(CopiedText(first), "hello\r\ntherehi back");

    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(TerminalSession, TheSettingsDialogChangesTheRateAndRefusesABusyPort) {
    ASSERT_TRUE(Run("run terminal\nrun terminal\n")) << report.str();
    HWND first = FindWindow("TerminalWindow", "Terminal - COM1");
    ASSERT_NE(first, 0);
    // COM2 is the other TERMINAL's: a box says so, and COM1 stays.
    ASSERT_TRUE(Run(ClickInto(first) +
                    "key Alt+S\nkey C\nexpect window \"Communications\"\nkey Down\nkey Enter\n"
                    "expect window \"Terminal\"\nkey Enter\nkey Esc\n"
                    "expect no window \"Communications\"\nexpect window \"Terminal - COM1\"\n"))
        << report.str();
    // 9600 down to 4800 in the Baud Rate list.
    ASSERT_TRUE(Run("key Alt+S\nkey C\nkey Tab\nkey Up\nkey Enter\nexpect no window \"Communications\"\n"))
        << report.str();
    DCB dcb{};
    ASSERT_EQ(GetCommState(0, &dcb), 0);
    EXPECT_EQ(UINT(dcb.BaudRate), 4800);
    EXPECT_EQ(BYTE(dcb.ByteSize), 8);
    EXPECT_EQ(BYTE(dcb.Parity), NOPARITY);
}

// The focused drop-down list is drawn with the dialog, not before it: the dialog erases its background
// first, so a control that painted itself early would be wiped.
TEST_F(TerminalSession, TheSettingsDialogDrawsTheFieldThatHasTheFocus) {
    ASSERT_TRUE(Run("run terminal\n")) << report.str();
    HWND terminal = FindWindow("TerminalWindow", "Terminal - COM1");
    ASSERT_NE(terminal, 0);
    ASSERT_TRUE(Run(ClickInto(terminal) + "key Alt+S\nkey C\nexpect window \"Communications\"\nwait 200\n"))
        << report.str();
    HWND focus = GetFocus();
    ASSERT_NE(focus, 0);
    HWND combo = GetParent(focus) == FindWindow(nullptr, "Communications") ? focus : GetParent(focus);
    RECT r;
    GetWindowRect(combo, &r);
    HDC screen = GetDC(0);
    const INT middle = static_cast<INT>((r.top + r.bottom) / 2);
    // Its frame's left edge and its button's face are drawn, where the dialog's background was.
    EXPECT_EQ(GetPixel(screen, r.left, middle), GetSysColor(COLOR_WINDOWFRAME));
    EXPECT_EQ(GetPixel(screen, static_cast<INT>(r.right - 4), middle), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(0, screen);
    ASSERT_TRUE(Run("key Esc\n")) << report.str();
}

class PtyTerminalSession : public TerminalSession {
  protected:
    PtyTerminalSession() : TerminalSession({{1, "pty"}}) {}
    std::string PtyName() {
        for (const std::string& n : system.comm().notes())
            if (n.rfind("COM1 is ", 0) == 0) return n.substr(8);
        return {};
    }
};

TEST_F(PtyTerminalSession, AHostProgramWritesAndTheTerminalReceivesAndAnswers) {
    std::string name = PtyName();
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(Run("run terminal\nexpect window \"Terminal - COM1\"\n")) << report.str();
    HWND terminal = FindWindow("TerminalWindow", "Terminal - COM1");
    HostFd host(::open(name.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK));
    ASSERT_TRUE(host);

    const char line[] = "from the host\r";
    ASSERT_EQ(::write(host.get(), line, sizeof line - 1), static_cast<ssize_t>(sizeof line - 1));
    AwaitNotice(terminal);
    ASSERT_FALSE(NoticesTo(terminal).empty());
    EXPECT_EQ(NoticesTo(terminal).front().port, 0);
    EXPECT_EQ(LOWORD(NoticesTo(terminal).front().lParam), CN_RECEIVE);
    EXPECT_EQ(CopiedText(terminal), "from the host\r\n");

    ASSERT_TRUE(Run("type \"typed\"\n")) << report.str();
    std::string got;
    for (int i = 0; i < 100 && got.size() < 5; ++i) {
        pollfd p{host.get(), POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) continue;
        char buffer[16];
        ssize_t n = ::read(host.get(), buffer, sizeof buffer);
        if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
    }
    EXPECT_EQ(got, "typed");
}

// A pseudo-terminal the test holds, named to the session as if it were a serial device.
struct UnpluggableDevice {
    HostFd master;
    std::string name;
    UnpluggableDevice() {
        master.reset(posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK));
        char buffer[128];
        if (master && grantpt(master.get()) == 0 && unlockpt(master.get()) == 0 &&
            ptsname_r(master.get(), buffer, sizeof buffer) == 0)
            name = buffer;
    }
};

class UnpluggedTerminalSession : public TerminalSession {
  protected:
    UnpluggedTerminalSession() : TerminalSession({{1, device.name}}) {}
    static inline UnpluggableDevice device;
};

TEST_F(UnpluggedTerminalSession, ADeviceThatGoesAwayShowsInTheCaptionAndNothingHangs) {
    ASSERT_FALSE(device.name.empty());
    ASSERT_TRUE(Run("run terminal\nexpect window \"Terminal - COM1\"\n")) << report.str();
    HWND terminal = FindWindow("TerminalWindow", "Terminal - COM1");
    ASSERT_EQ(::write(device.master.get(), "abc", 3), 3);
    AwaitNotice(terminal);
    EXPECT_EQ(CopiedText(terminal), "abc");

    notices.clear();
    device.master.reset();
    AwaitNotice(terminal);
    ASSERT_FALSE(NoticesTo(terminal).empty());
    EXPECT_EQ(NoticesTo(terminal).front().lParam, CN_EVENT);
    ASSERT_TRUE(Run("expect window \"Terminal - COM1 - Device lost\"\ntype \"still here\"\nwait 100\n"
                    "expect window \"Terminal - COM1 - Device lost\"\n"))
        << report.str();
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

} // namespace
