// SystemParametersInfo: what a set reads back (and the metrics it moves), WIN.INI written only when
// asked and WM_WININICHANGE told only when asked as well, values refused, and settings the system acts
// on: the double-click time and rectangle, swapped buttons, the sizing border, the sizing grid.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "user/nonclient/move_size.h"
#include "user/user_fixture.h"
#include "win16/files.h"
#include "win16/profile.h"

using namespace usertest;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> sectionsTold;

LRESULT CALLBACK ListeningProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_WININICHANGE) {
        char text[32] = "";
        win16::FarReadText(static_cast<SEGPTR>(lParam), text, sizeof text - 1);
        sectionsTold.push_back(text);
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

INT ReadInt(UINT action) {
    INT value = -1;
    EXPECT_TRUE(SystemParametersInfo(action, 0, &value, 0)) << action;
    return value;
}

INT ReadBool(UINT action) {
    BOOL value = -1;
    EXPECT_TRUE(SystemParametersInfo(action, 0, &value, 0)) << action;
    return value;
}

class SystemParameters : public UserTest {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("spi-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        ASSERT_TRUE(win16::MapDrive('C', root.c_str()));
        sectionsTold.clear();
    }
    void TearDown() override {
        UserTest::TearDown();
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(SystemParameters, WhatIsSetReadsBackAndMovesItsMetric) {
    struct Case {
        const char* name;
        UINT set;
        UINT value;
        std::function<INT()> read;
        INT expected;
    };
    const Case cases[] = {
        {"beep off", SPI_SETBEEP, 0, [] { return ReadBool(SPI_GETBEEP); }, FALSE},
        {"border", SPI_SETBORDER, 7, [] { return ReadInt(SPI_GETBORDER); }, 7},
        {"border frame", SPI_SETBORDER, 7, [] { return GetSystemMetrics(SM_CXFRAME); }, 8},
        {"border at least 1", SPI_SETBORDER, 0, [] { return ReadInt(SPI_GETBORDER); }, 1},
        {"keyboard speed", SPI_SETKEYBOARDSPEED, 12, [] { return ReadInt(SPI_GETKEYBOARDSPEED); }, 12},
        {"keyboard speed at most 31", SPI_SETKEYBOARDSPEED, 40, [] { return ReadInt(SPI_GETKEYBOARDSPEED); },
         31},
        {"keyboard delay", SPI_SETKEYBOARDDELAY, 1, [] { return ReadInt(SPI_GETKEYBOARDDELAY); }, 1},
        {"screen saver", SPI_SETSCREENSAVETIMEOUT, 300, [] { return ReadInt(SPI_GETSCREENSAVETIMEOUT); },
         300},
        {"screen saver on", SPI_SETSCREENSAVEACTIVE, 1, [] { return ReadBool(SPI_GETSCREENSAVEACTIVE); },
         TRUE},
        {"grid", SPI_SETGRIDGRANULARITY, 3, [] { return ReadInt(SPI_GETGRIDGRANULARITY); }, 3},
        {"title wrap off", SPI_SETICONTITLEWRAP, 0, [] { return ReadBool(SPI_GETICONTITLEWRAP); }, FALSE},
        {"menus drop right", SPI_SETMENUDROPALIGNMENT, 1,
         [] { return GetSystemMetrics(SM_MENUDROPALIGNMENT); }, 1},
        {"fast switch off", SPI_SETFASTTASKSWITCH, 0, [] { return ReadBool(SPI_GETFASTTASKSWITCH); }, FALSE},
        {"icon width", SPI_ICONHORIZONTALSPACING, 90, [] { return ReadInt(SPI_ICONHORIZONTALSPACING); }, 90},
        {"icon width metric", SPI_ICONHORIZONTALSPACING, 90,
         [] { return GetSystemMetrics(SM_CXICONSPACING); }, 90},
        {"icon height", SPI_ICONVERTICALSPACING, 80, [] { return GetSystemMetrics(SM_CYICONSPACING); }, 80},
        {"double-click width", SPI_SETDOUBLECLKWIDTH, 10, [] { return GetSystemMetrics(SM_CXDOUBLECLK); },
         10},
        {"double-click height", SPI_SETDOUBLECLKHEIGHT, 6, [] { return GetSystemMetrics(SM_CYDOUBLECLK); },
         6},
        {"double-click time", SPI_SETDOUBLECLICKTIME, 250,
         [] { return static_cast<INT>(GetDoubleClickTime()); }, 250},
        {"buttons swapped", SPI_SETMOUSEBUTTONSWAP, 1, [] { return GetSystemMetrics(SM_SWAPBUTTON); }, 1},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(SystemParametersInfo(c.set, c.value, nullptr, 0)) << c.name;
        EXPECT_EQ(c.read(), c.expected) << c.name;
    }
    LOGFONT font{};
    EXPECT_TRUE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, sizeof font, &font, 0));
    EXPECT_NE(font.lfHeight, 0);
    EXPECT_NE(font.lfFaceName[0], 0);
    EXPECT_FALSE(SystemParametersInfo(SPI_GETICONTITLELOGFONT, 4, &font, 0)) << "too small a record";
    EXPECT_FALSE(SystemParametersInfo(SPI_GETBEEP, 0, nullptr, 0)) << "nowhere to answer";
    EXPECT_FALSE(SystemParametersInfo(0x7777, 0, nullptr, SPIF_UPDATEINIFILE)) << "no such action";
}

TEST_F(SystemParameters, WinIniIsWrittenOnlyWhenAskedAndTheWindowsToldOnlyThen) {
    registerClass("Listener", ListeningProc);
    HWND listener = CreateWindow("Listener", "", WS_OVERLAPPED, 0, 0, 10, 10, 0, 0, 0, 0);
    ASSERT_TRUE(IsWindow(listener));
    struct Case {
        UINT flags;
        bool written;
        bool told;
    } cases[] = {
        {0, false, false},
        {SPIF_SENDWININICHANGE, false, false},
        {SPIF_UPDATEINIFILE, true, false},
        {SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE, true, true},
    };
    INT border = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        WriteProfileString("windows", "BorderWidth", nullptr);
        sectionsTold.clear();
        ++border;
        ASSERT_TRUE(SystemParametersInfo(SPI_SETBORDER, static_cast<UINT>(border), nullptr, c.flags));
        EXPECT_EQ(static_cast<INT>(GetProfileInt("windows", "BorderWidth", -1)), c.written ? border : -1);
        EXPECT_EQ(sectionsTold, c.told ? std::vector<std::string>{"windows"} : std::vector<std::string>{});
    }
    // Each setting names its own section and key.
    sectionsTold.clear();
    const UINT both = SPIF_UPDATEINIFILE | SPIF_SENDWININICHANGE;
    char text[64];
    ASSERT_TRUE(SystemParametersInfo(SPI_SETDESKWALLPAPER, 0, const_cast<char*>("LEAVES.BMP"), both));
    ASSERT_TRUE(SystemParametersInfo(SPI_SETBEEP, FALSE, nullptr, both));
    ASSERT_TRUE(
        SystemParametersInfo(SPI_SETDESKPATTERN, 0, const_cast<char*>("170 85 170 85 170 85 170 85"), both));
    EXPECT_EQ(sectionsTold, (std::vector<std::string>{"Desktop", "windows", "Desktop"}));
    GetProfileString("Desktop", "Wallpaper", "", text, sizeof text);
    EXPECT_STREQ(text, "LEAVES.BMP");
    GetProfileString("windows", "Beep", "", text, sizeof text);
    EXPECT_STREQ(text, "no");
    // A pattern is eight rows of 0 to 255 at most; a refused one writes nothing.
    for (const char* bad : {"1 2 3 4 5 6 7 8 9", "256", "x", ""})
        EXPECT_FALSE(SystemParametersInfo(SPI_SETDESKPATTERN, 0, const_cast<char*>(bad), both)) << bad;
    GetProfileString("Desktop", "Pattern", "", text, sizeof text);
    EXPECT_STREQ(text, "170 85 170 85 170 85 170 85");
    EXPECT_EQ(sectionsTold.size(), 3u);
    DestroyWindow(listener);
}

TEST_F(SystemParameters, TheDoubleClickTimeAndRectangleDecideWhatIsADoubleClick) {
    registerClass("Clicks", PlainProc, CS_DBLCLKS);
    HWND w = CreateWindow("Clicks", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, 0, 0, 0, 0);
    ASSERT_TRUE(IsWindow(w));
    struct Case {
        UINT time;
        UINT width;
        DWORD gap;
        INT dx;
        bool doubled;
    } cases[] = {
        {500, 4, 300, 0, true},  {200, 4, 300, 0, false}, {400, 4, 300, 0, true},
        {500, 4, 100, 3, false}, {500, 8, 100, 3, true},
    };
    record();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.time << " ms, " << c.width << " px wide, " << c.gap
                                          << " ms and " << c.dx << " px apart");
        ASSERT_TRUE(SystemParametersInfo(SPI_SETDOUBLECLICKTIME, c.time, nullptr, 0));
        ASSERT_TRUE(SystemParametersInfo(SPI_SETDOUBLECLKWIDTH, c.width, nullptr, 0));
        recorder.clear();
        postClick(50, 50);
        userLayer().advanceClock(c.gap);
        postClickNow(static_cast<INT>(50 + c.dx), 50);
        pump();
        EXPECT_EQ(recorder.of(WM_LBUTTONDBLCLK, w, MessageKind::Retrieved).size(), c.doubled ? 1u : 0u);
    }
    // Swapped, the left button is the right one.
    ASSERT_TRUE(SystemParametersInfo(SPI_SETMOUSEBUTTONSWAP, TRUE, nullptr, 0));
    recorder.clear();
    postClick(60, 60);
    pump();
    EXPECT_EQ(recorder.of(WM_RBUTTONDOWN, w, MessageKind::Retrieved).size(), 1u);
    EXPECT_TRUE(recorder.of(WM_LBUTTONDOWN, w, MessageKind::Retrieved).empty());
    EXPECT_TRUE(SwapMouseButton(FALSE)) << "they were swapped";
    DestroyWindow(w);
}

TEST_F(SystemParameters, AWiderBorderNarrowsTheClientOfEverySizableWindow) {
    registerClass("Plain");
    HWND sizable =
        CreateWindow("Plain", "", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, 0);
    HWND fixed = CreateWindow("Plain", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 0, 0, 200, 100, 0, 0, 0, 0);
    RECT before{}, after{}, fixedBefore{}, fixedAfter{};
    GetClientRect(sizable, &before);
    GetClientRect(fixed, &fixedBefore);
    ASSERT_TRUE(SystemParametersInfo(SPI_SETBORDER, 9, nullptr, 0));
    GetClientRect(sizable, &after);
    GetClientRect(fixed, &fixedAfter);
    EXPECT_EQ(after.right, before.right - 2 * (10 - 4));
    EXPECT_EQ(after.bottom, before.bottom - 2 * (10 - 4));
    EXPECT_EQ(fixedAfter.right, fixedBefore.right);
}

TEST(SizingGrid, MovesPutTheCornerAndSizesTheMovedEdgesOnTheNearestLine) {
    using win16::user::SizingEdges;
    struct Case {
        RECT dragged;
        SizingEdges edges;
        INT cell;
        RECT snapped;
    } cases[] = {
        {{13, 21, 113, 71}, {true, true, true, true}, 8, {16, 24, 116, 74}}, // a move keeps the size
        {{11, 19, 111, 69}, {true, true, true, true}, 8, {8, 16, 108, 66}},
        {{13, 21, 113, 71}, {false, true, false, true}, 8, {13, 21, 112, 72}}, // the bottom-right corner
        {{-5, 3, 50, 50}, {true, false, false, false}, 8, {-8, 3, 50, 50}},
        {{13, 21, 113, 71}, {true, true, true, true}, 0, {13, 21, 113, 71}}, // no grid
    };
    for (const Case& c : cases) {
        RECT r = win16::user::SnappedToGrid(c.dragged, c.edges, c.cell);
        EXPECT_TRUE(EqualRect(&r, &c.snapped)) << c.dragged.left << "," << c.dragged.top << " -> " << r.left
                                               << "," << r.top << "," << r.right << "," << r.bottom;
    }
}

} // namespace
