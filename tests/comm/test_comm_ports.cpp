// The ports through the API: the codes for what cannot be done, the null-modem pair between COM1 and
// COM2, the queues, settings, signals, event word and WM_COMMNOTIFY.
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <unistd.h>

#include "comm_fixture.h"
#include "win16/files.h"
#include "win16/profile.h"

using namespace commtest;

namespace {

std::string Read(INT id, INT most = 64) {
    char buffer[256];
    INT n = ReadComm(id, buffer, std::min<INT>(most, sizeof buffer));
    return std::string(buffer, static_cast<std::size_t>(n < 0 ? -n : n));
}

INT Write(INT id, const std::string& text) {
    return WriteComm(id, text.data(), static_cast<INT>(text.size()));
}

TEST_F(CommTest, OpeningAndUsingPortsGiveTheWindowsCodes) {
    struct Case {
        const char* what;
        std::function<LONG()> call;
        LONG expected;
    };
    DCB second = {};
    second.Id = 1;
    char byte = 0;
    COMSTAT stat{};
    const Case cases[] = {
        {"no such port", [] { return OpenComm("COM5", 64, 64); }, IE_BADID},
        {"a parallel port", [] { return OpenComm("LPT1", 64, 64); }, IE_BADID},
        {"no name", [] { return OpenComm(nullptr, 64, 64); }, IE_BADID},
        {"a name with more after it", [] { return OpenComm("COM1:9600", 64, 64); }, IE_BADID},
        {"a port with nothing behind it", [] { return OpenComm("COM3", 64, 64); }, IE_HARDWARE},
        {"asking whether a closed port is open", [] { return OpenComm("COM1", 0, 0); }, IE_MEMORY},
        {"a queue of no bytes", [] { return OpenComm("COM2", 0, 64); }, IE_MEMORY},
        {"opening COM1", [] { return OpenComm("com1:", 64, 64); }, 0},
        {"asking whether an open port is open", [] { return OpenComm("COM1", 0, 0); }, IE_OPEN},
        {"opening it again", [] { return OpenComm("COM1", 64, 64); }, IE_OPEN},
        {"reading a closed port", [&] { return ReadComm(1, &byte, 1); }, IE_NOPEN},
        {"writing a closed port", [&] { return WriteComm(1, &byte, 1); }, IE_NOPEN},
        {"setting a closed port", [&] { return SetCommState(&second); }, IE_NOPEN},
        {"a closed port's errors", [&] { return WORD(GetCommError(1, &stat)); }, CE_MODE},
        {"a bad identifier's errors", [&] { return WORD(GetCommError(-1, &stat)); }, CE_MODE},
        {"notifying about a closed port", [&] { return EnableCommNotification(1, window, 1, -1); }, FALSE},
        {"notifying a window that is not there", [] { return EnableCommNotification(0, 0x7777, 1, -1); },
         FALSE},
        {"flushing no queue", [] { return FlushComm(0, 2); }, IE_DEFAULT},
        {"an escape that is none", [] { return EscapeCommFunction(0, 99); }, -1},
        {"the highest port", [] { return EscapeCommFunction(0, GETMAXCOM); }, 3},
        {"COM2's address", [] { return EscapeCommFunction(1, GETBASEIRQ); }, MAKELONG(0x2F8, 3)},
        {"closing COM1", [] { return CloseComm(0); }, 0},
        {"closing it again", [] { return CloseComm(0); }, IE_NOPEN},
        {"closing no port", [] { return CloseComm(7); }, IE_BADID},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(), c.expected) << c.what;
}

TEST_F(CommTest, SetCommStateTakesOnlyWhatAPortCanRun) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    DCB start;
    ASSERT_EQ(GetCommState(0, &start), 0);
    EXPECT_EQ(UINT(start.BaudRate), 9600);
    EXPECT_EQ(BYTE(start.ByteSize), 8);
    EXPECT_EQ(BYTE(start.Parity), NOPARITY);
    EXPECT_EQ(BYTE(start.StopBits), ONESTOPBIT);

    struct Case {
        const char* what;
        std::function<void(DCB&)> change;
        INT expected;
    };
    const Case cases[] = {
        {"an index rate", [](DCB& d) { d.BaudRate = CBR_19200; }, 0},
        {"a rate in bits per second", [](DCB& d) { d.BaudRate = 2400; }, 0},
        {"no rate", [](DCB& d) { d.BaudRate = 0; }, IE_BAUDRATE},
        {"an index there is not", [](DCB& d) { d.BaudRate = 0xFF19; }, IE_BAUDRATE},
        {"nine data bits", [](DCB& d) { d.ByteSize = 9; }, IE_BYTESIZE},
        {"three data bits", [](DCB& d) { d.ByteSize = 3; }, IE_BYTESIZE},
        {"a parity there is not", [](DCB& d) { d.Parity = 5; }, IE_DEFAULT},
        {"stop bits there are not", [](DCB& d) { d.StopBits = 3; }, IE_DEFAULT},
        {"one and a half after eight bits", [](DCB& d) { d.StopBits = ONE5STOPBITS; }, IE_DEFAULT},
        {"one and a half after five bits",
         [](DCB& d) {
             d.ByteSize = 5;
             d.StopBits = ONE5STOPBITS;
         },
         0},
    };
    for (const Case& c : cases) {
        DCB d = start;
        c.change(d);
        EXPECT_EQ(SetCommState(&d), c.expected) << c.what;
        DCB now;
        GetCommState(0, &now);
        if (c.expected == 0)
            EXPECT_EQ(std::memcmp(&now, &d, sizeof d), 0) << c.what;
        else
            EXPECT_NE(std::memcmp(&now, &d, sizeof d), 0) << c.what << ": a refused state is not kept";
    }
}

TEST_F(CommTest, APortOpensWithWhatWinIniKeepsForIt) {
    const auto root = std::filesystem::temp_directory_path() / ("comm-winini-" + std::to_string(getpid()));
    std::filesystem::create_directories(root);
    ASSERT_TRUE(win16::MapDrive('C', root.c_str()));
    WriteProfileString("ports", "COM1:", "2400,e,7,2,x");
    WriteProfileString("ports", "COM2:", "19200,n,8,1,p");

    struct Case {
        const char* value; // COM1's entry; nullptr: none
        UINT baud;
        BYTE parity;
        BYTE byteSize;
        BYTE stopBits;
        bool xonXoff;
        bool hardware;
    } cases[] = {
        {"2400,e,7,2,x", 2400, EVENPARITY, 7, TWOSTOPBITS, true, false},
        {"1200 , o , 5 , 1.5", 1200, ODDPARITY, 5, ONE5STOPBITS, false, false},
        {"19200,n,8,1,p", 19200, NOPARITY, 8, ONESTOPBIT, false, true},
        // What does not read, or what no port can run, leaves the port as it always opens.
        {"9600,n,8,1,q", 9600, NOPARITY, 8, ONESTOPBIT, false, false},
        {"fast", 9600, NOPARITY, 8, ONESTOPBIT, false, false},
        {"9600,n,8,1.5", 9600, NOPARITY, 8, ONESTOPBIT, false, false},
        {nullptr, 9600, NOPARITY, 8, ONESTOPBIT, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(none)");
        WriteProfileString("ports", "COM1:", c.value);
        ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
        DCB d;
        ASSERT_EQ(GetCommState(0, &d), 0);
        EXPECT_EQ(UINT(d.BaudRate), c.baud);
        EXPECT_EQ(BYTE(d.Parity), c.parity);
        EXPECT_EQ(d.fParity, c.parity != NOPARITY ? 1u : 0u);
        EXPECT_EQ(BYTE(d.ByteSize), c.byteSize);
        EXPECT_EQ(BYTE(d.StopBits), c.stopBits);
        EXPECT_EQ(d.fOutX && d.fInX, c.xonXoff);
        EXPECT_EQ(d.fOutxCtsFlow && d.fRtsflow, c.hardware);
        EXPECT_EQ(CloseComm(0), 0);
    }
    // Each port has its own entry.
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    DCB d;
    ASSERT_EQ(GetCommState(1, &d), 0);
    EXPECT_EQ(UINT(d.BaudRate), 19200);
    EXPECT_EQ(BYTE(d.Id), 1);
    std::filesystem::remove_all(root);
}

TEST_F(CommTest, TheNullModemPairCarriesBytesBothWays) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    // Nobody at the other end yet: the bytes go out on the cable and are gone.
    EXPECT_EQ(Write(0, "lost"), 4);
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    EXPECT_EQ(UINT(Status(1).cbInQue), 0);

    EXPECT_EQ(Write(0, "hello"), 5);
    EXPECT_EQ(UINT(Status(1).cbInQue), 5);
    EXPECT_EQ(Read(1), "hello");
    EXPECT_EQ(Write(1, "back"), 4);
    EXPECT_EQ(Read(0, 2), "ba");
    EXPECT_EQ(Read(0), "ck");
    EXPECT_EQ(Read(0), "");

    // An unread byte put back comes first, once.
    EXPECT_EQ(UngetCommChar(1, 'z'), 0);
    EXPECT_EQ(UngetCommChar(1, 'y'), -1);
    Write(0, "ab");
    EXPECT_EQ(UINT(Status(1).cbInQue), 3);
    EXPECT_EQ(Read(1), "zab");
    Write(0, "gone");
    EXPECT_EQ(FlushComm(1, 1), 0);
    EXPECT_EQ(Read(1), "");
}

TEST_F(CommTest, AFullReceiveQueueHoldsTheSenderAndAFullTransmitQueueRefusesTheRest) {
    ASSERT_EQ(OpenComm("COM1", 64, 12), 0);
    ASSERT_EQ(OpenComm("COM2", 8, 64), 1);
    const std::string text = "abcdefghijklmnopqrstuvwxyz";
    // 8 arrive, 12 wait at the sender, the last 6 find no room.
    EXPECT_EQ(Write(0, text), -20);
    INT errors = 0;
    COMSTAT sender = Status(0, &errors);
    EXPECT_EQ(errors, CE_TXFULL);
    EXPECT_EQ(UINT(sender.cbOutQue), 12);
    EXPECT_EQ(UINT(Status(0, &errors).cbOutQue), 12);
    EXPECT_EQ(errors, 0) << "GetCommError clears what it reports";

    std::string got;
    for (int i = 0; i < 4 && got.size() < 20; ++i)
        got += Read(1, 8);
    EXPECT_EQ(got, text.substr(0, 20)) << "nothing lost or out of order";
    EXPECT_EQ(UINT(Status(0).cbOutQue), 0);
}

TEST_F(CommTest, ReceiveNotificationComesAtTheThresholdOrAfterAWhileAndAgainAfterARead) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    ASSERT_TRUE(EnableCommNotification(1, window, 4, -1));

    Write(0, "ab");
    EXPECT_TRUE(notices().empty()) << "below the threshold, before the timeout";
    user.advanceClock(win16::comm::kReceiveTimeoutMs);
    EXPECT_EQ(notices(), (std::vector<Notice>{{1, CN_RECEIVE}}));
    Write(0, "cdef");
    EXPECT_TRUE(notices().empty()) << "one notification until the program reads";
    EXPECT_EQ(Read(1, 1), "a");
    EXPECT_EQ(notices(), (std::vector<Notice>{{1, CN_RECEIVE}})) << "five still wait";
    EXPECT_EQ(Read(1), "bcdef");
    EXPECT_TRUE(notices().empty());
    Write(0, "ghij");
    EXPECT_EQ(notices(), (std::vector<Notice>{{1, CN_RECEIVE}}));

    // -1: no CN_RECEIVE at all; hwnd 0: nothing.
    Read(1);
    ASSERT_TRUE(EnableCommNotification(1, window, -1, -1));
    Write(0, "klmnop");
    user.advanceClock(1000);
    EXPECT_TRUE(notices().empty());
    ASSERT_TRUE(EnableCommNotification(1, window, 1, -1));
    ASSERT_TRUE(EnableCommNotification(1, 0, 1, -1));
    EXPECT_TRUE(notices().empty());
}

TEST_F(CommTest, TransmitNotificationComesWhenTheQueueFallsBelowItsMark) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    ASSERT_EQ(OpenComm("COM2", 4, 64), 1);
    ASSERT_TRUE(EnableCommNotification(0, window, -1, 6));
    EXPECT_EQ(Write(0, "0123456789ab"), 12); // 4 cross, 8 wait
    EXPECT_EQ(UINT(Status(0).cbOutQue), 8);
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(Read(1, 4), "0123"); // 4 more cross: 4 wait, below 6
    EXPECT_EQ(notices(), (std::vector<Notice>{{0, CN_TRANSMIT}}));
    EXPECT_EQ(Read(1, 4), "4567");
    EXPECT_TRUE(notices().empty()) << "again only after a write reaches the mark";
}

TEST_F(CommTest, EventsGoIntoTheFarWordAndComeWithTheOtherFlagsDue) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    DCB d;
    GetCommState(1, &d);
    d.EvtChar = '\n';
    ASSERT_EQ(SetCommState(&d), 0);
    FarPtr<UINT> word = SetCommEventMask(1, EV_RXCHAR | EV_RXFLAG | EV_BREAK);
    ASSERT_NE(word.value(), 0u);
    ASSERT_TRUE(EnableCommNotification(1, window, 1, -1));

    Write(0, "line\n");
    EXPECT_EQ(word.read(), EV_RXCHAR | EV_RXFLAG);
    EXPECT_EQ(notices(), (std::vector<Notice>{{1, CN_RECEIVE | CN_EVENT}}));
    EXPECT_EQ(GetCommEventMask(1, EV_RXCHAR), EV_RXCHAR | EV_RXFLAG);
    EXPECT_EQ(word.read(), EV_RXFLAG);

    // Events outside the mask are not kept; the sender's signals show at the receiver.
    SetCommEventMask(1, EV_DSR | EV_RLSD | EV_CTS | EV_BREAK);
    EXPECT_EQ(word.read(), 0);
    EXPECT_EQ(EscapeCommFunction(0, SETDTR), 0);
    EXPECT_EQ(EscapeCommFunction(0, SETRTS), 0);
    EXPECT_EQ(GetCommEventMask(1, 0xFFFF), EV_DSR | EV_RLSD | EV_CTS);
    EXPECT_EQ(notices(), (std::vector<Notice>{{1, CN_EVENT}}));

    // A break: the receiver sees it; the sender's bytes wait until it ends.
    Read(1);
    EXPECT_EQ(SetCommBreak(0), 0);
    INT errors = 0;
    Status(1, &errors);
    EXPECT_EQ(errors, CE_BREAK);
    EXPECT_EQ(GetCommEventMask(1, EV_BREAK), EV_BREAK);
    Write(0, "held");
    EXPECT_EQ(UINT(Status(0).cbOutQue), 4);
    EXPECT_EQ(ClearCommBreak(0), 0);
    EXPECT_EQ(Read(1), "held");

    // SETXOFF holds the same way, and says so.
    EscapeCommFunction(0, SETXOFF);
    Write(0, "xy");
    EXPECT_EQ(BYTE(Status(0).status) & CSTF_XOFFHOLD, CSTF_XOFFHOLD);
    EscapeCommFunction(0, SETXON);
    EXPECT_EQ(Read(1), "xy");
}

TEST_F(CommTest, AWindowThatGoesHearsNoMore) {
    ASSERT_EQ(OpenComm("COM1", 64, 64), 0);
    ASSERT_EQ(OpenComm("COM2", 64, 64), 1);
    ASSERT_TRUE(EnableCommNotification(1, window, 1, -1));
    DestroyWindow(window);
    // A new window may get the old handle; it must not get the port's messages.
    window = CreateWindow("CommTestWindow", "other", WS_OVERLAPPED, 0, 0, 100, 100, 0, 0, 0, 0);
    Write(0, "x");
    EXPECT_TRUE(notices().empty());
}

TEST_F(CommTest, APortOpenedByATaskClosesWhenItEnds) {
    INT got = 99;
    kernel.scheduler().createTask(win16::kernel::TaskSpec{"opener"}, [&] {
        got = OpenComm("COM1", 64, 64);
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    EXPECT_EQ(got, 0);
    EXPECT_EQ(OpenComm("COM1", 64, 64), 0) << "free again once its task ended";
}

} // namespace
