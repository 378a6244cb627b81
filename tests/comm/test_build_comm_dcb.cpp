// BuildCommDCB on the MODE form: what each text sets, and the texts it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "windows.h"

namespace {

struct Case {
    const char* text;
    BYTE id;
    UINT baud;
    BYTE parity;
    BYTE byteSize;
    BYTE stopBits;
};

TEST(BuildCommDCB, ReadsTheModeForm) {
    const Case cases[] = {
        {"COM1:9600,n,8,1", 0, 9600, NOPARITY, 8, ONESTOPBIT},
        {"com2:2400,E,7,2", 1, 2400, EVENPARITY, 7, TWOSTOPBITS},
        {"COM3: 1200 , o , 5 , 1.5", 2, 1200, ODDPARITY, 5, ONE5STOPBITS},
        {"COM4 19200,m,6,1", 3, 19200, MARKPARITY, 6, ONESTOPBIT},
        {"COM1:300,s,8,1", 0, 300, SPACEPARITY, 8, ONESTOPBIT},
        // MODE's defaults for what is left out: even parity, 7 data bits, 1 stop bit (2 at 110).
        {"COM1:9600", 0, 9600, EVENPARITY, 7, ONESTOPBIT},
        {"COM1:110", 0, 110, EVENPARITY, 7, TWOSTOPBITS},
        {"COM2:4800,,8", 1, 4800, EVENPARITY, 8, ONESTOPBIT},
        // The rate by its first two digits, and the retry flag at the end.
        {"COM1:96,n,8,1", 0, 9600, NOPARITY, 8, ONESTOPBIT},
        {"COM1:19,n,8,1,p", 0, 19200, NOPARITY, 8, ONESTOPBIT},
        {"COM9:38400,n,8,1", 8, 38400, NOPARITY, 8, ONESTOPBIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        DCB dcb;
        std::memset(&dcb, 0x5A, sizeof dcb);
        ASSERT_EQ(BuildCommDCB(c.text, &dcb), 0);
        EXPECT_EQ(BYTE(dcb.Id), c.id);
        EXPECT_EQ(UINT(dcb.BaudRate), c.baud);
        EXPECT_EQ(BYTE(dcb.Parity), c.parity);
        EXPECT_EQ(BYTE(dcb.ByteSize), c.byteSize);
        EXPECT_EQ(BYTE(dcb.StopBits), c.stopBits);
        EXPECT_EQ(dcb.fParity, c.parity != NOPARITY ? 1u : 0u);
        // The rest of the record is the caller's.
        EXPECT_EQ(static_cast<BYTE>(dcb.XonChar), 0x5A);
        EXPECT_EQ(UINT(dcb.TxDelay), 0x5A5A);
    }
}

TEST(BuildCommDCB, RetryWaitsForeverForTheLine) {
    DCB dcb{};
    ASSERT_EQ(BuildCommDCB("COM1:9600,n,8,1,p", &dcb), 0);
    EXPECT_EQ(UINT(dcb.CtsTimeout), INFINITE);
    EXPECT_EQ(UINT(dcb.DsrTimeout), INFINITE);
}

TEST(BuildCommDCB, RefusesWhatDoesNotRead) {
    const char* bad[] = {
        "",
        "COM1",
        "COM1:",
        "COM0:9600",
        "LPT1:9600",
        "COMX:9600",
        "COM1:9601",
        "COM1:-9600",
        "COM1:9600,x",
        "COM1:9600,n,9",
        "COM1:9600,n,4",
        "COM1:9600,n,8,3",
        "COM1:9600,n,8,1,q",
        "COM1:9600,n,8,1,p,",
        "COM1:9600;n;8;1",
        "COM10:9600",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        DCB dcb{};
        EXPECT_EQ(BuildCommDCB(text, &dcb), -1);
    }
    DCB dcb{};
    EXPECT_EQ(BuildCommDCB(nullptr, &dcb), -1);
    EXPECT_EQ(BuildCommDCB("COM1:9600", nullptr), -1);
}

TEST(BuildCommDCB, ReadsNoFurtherThanItsLimit) {
    // A text without its NUL within the limit is cut there, so it reads as its first part only.
    char text[300];
    std::memset(text, ' ', sizeof text);
    std::memcpy(text + sizeof text - 17, "COM1:9600,n,8,1", 16);
    DCB dcb{};
    EXPECT_EQ(BuildCommDCB(text, &dcb), -1);
}

TEST(DCB, IsLaidOutAsOnWindows) {
    DCB dcb{};
    dcb.fBinary = 1;
    dcb.fDtrDisable = 1;
    dcb.fOutX = 1;
    dcb.fDummy2 = 1;
    WORD flags;
    std::memcpy(&flags, reinterpret_cast<const BYTE*>(&dcb) + 12, 2);
    EXPECT_EQ(flags, 0x8181);
    EXPECT_EQ(offsetof(DCB, XonChar), 14u);
    EXPECT_EQ(offsetof(DCB, EvtChar), 22u);
    EXPECT_EQ(offsetof(DCB, TxDelay), 23u);
    EXPECT_EQ(offsetof(COMSTAT, cbOutQue), 3u);
}

} // namespace
