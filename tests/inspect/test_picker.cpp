// The picker's algorithm with the cursor placed by the test and its timer ticks sent by hand: what it
// frames on the screen, what it reports, the capture it takes and gives back, and what OK counts. The
// same through real input and real ticks is in test_picker_session.cpp.
#include "inspect_fixture.h"

using namespace inspect_test;

namespace {

class PickerTest : public InspectTest {
  protected:
    void SetUp() override {
        InspectTest::SetUp();
        mainWindow = Make("Msgscope", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 80, 260, 260);
        logList = Make("", WS_CHILD | WS_VISIBLE, 0, 0, 200, 150, mainWindow);
        a = Make("A", WS_POPUP | WS_VISIBLE, 10, 420, 180, 55);
        b = Make("B", WS_POPUP | WS_VISIBLE, 520, 20, 110, 100);
        picker = OpenPicker();
    }

    // As the Window command opens one.
    HWND OpenPicker() {
        HWND p = CreateWindow("MXShowDetails", "Informations", WS_OVERLAPPEDWINDOW, 100, 160, 400, 250, 0, 0,
                              0, 0);
        EXPECT_NE(p, 0);
        SetWindowPos(p, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
        ShowWindow(p, SW_SHOW);
        SetWindowWord(p, PICKER_MAIN_WINDOW, mainWindow);
        UpdateWindow(p);
        system.settle();
        return p;
    }

    void Tick(HWND p, int x, int y) {
        SetCursorPos(x, y);
        system.settle();
        SendMessage(p, WM_TIMER, 1, 0);
        system.settle();
    }
    void Release(HWND p, int x, int y) {
        SetCursorPos(x, y);
        system.settle();
        SendMessage(p, WM_LBUTTONUP, 0, 0);
        system.settle();
    }

    // A's left edge from its outer column inwards: the band is the first three columns.
    std::vector<COLORREF> EdgeOf(HWND w) {
        RECT r;
        GetWindowRect(w, &r);
        std::vector<COLORREF> edge;
        for (int x = r.left; x < r.left + 5; ++x)
            edge.push_back(Pixel(x, (r.top + r.bottom) / 2));
        return edge;
    }
    static std::vector<COLORREF> Framed() { return {kBlack, kBlack, kBlack, kWhite, kWhite}; }
    static std::vector<COLORREF> Plain() { return {kWhite, kWhite, kWhite, kWhite, kWhite}; }

    HWND Shown(HWND p) { return (HWND)GetWindowWord(p, PICKER_SHOWN_WINDOW); }

    HWND logList = 0, a = 0, b = 0, picker = 0;
};

TEST_F(PickerTest, OpensHoldingTheCaptureWithItsButtonsAndHelpContext) {
    EXPECT_EQ(GetCapture(), picker);
    EXPECT_EQ(captureHeld, 1);
    EXPECT_EQ(trackedWindow, 0);
    EXPECT_EQ(Shown(picker), 0);
    ASSERT_EQ(windowHelp.size(), 1u);
    EXPECT_EQ(windowHelp[0], std::make_pair(picker, DWORD{6}));
    struct {
        int id;
        const char* text;
        int x, y;
    } buttons[] = {{1, "&OK", 50, 180}, {2, "&Cancel", 250, 180}};
    for (auto& c : buttons) {
        HWND button = GetDlgItem(picker, c.id);
        ASSERT_NE(button, 0) << c.text;
        char text[32];
        GetWindowText(button, text, sizeof text);
        EXPECT_STREQ(text, c.text);
        RECT r;
        GetWindowRect(button, &r);
        POINT origin{0, 0};
        ClientToScreen(picker, &origin);
        EXPECT_EQ(r.left - origin.x, c.x) << c.text;
        EXPECT_EQ(r.top - origin.y, c.y) << c.text;
        EXPECT_EQ(r.right - r.left, 70) << c.text;
        EXPECT_EQ(r.bottom - r.top, 22) << c.text;
    }
}

TEST_F(PickerTest, FramesTheWindowUnderTheCursorAndErasesItOnTheNext) {
    ASSERT_EQ(EdgeOf(a), Plain());
    Tick(picker, 100, 440);
    EXPECT_EQ(trackedWindow, a);
    EXPECT_EQ(Shown(picker), a);
    EXPECT_EQ(frameDrawn, 1);
    EXPECT_EQ(frameRect.left, 13);
    EXPECT_EQ(frameRect.top, 423);
    EXPECT_EQ(frameRect.right, 187);
    EXPECT_EQ(frameRect.bottom, 472);
    EXPECT_EQ(EdgeOf(a), Framed());

    Tick(picker, 560, 60);
    EXPECT_EQ(Shown(picker), b);
    EXPECT_EQ(EdgeOf(a), Plain());
    EXPECT_EQ(EdgeOf(b), Framed());

    // The same window again changes nothing: the frame is not inverted away.
    Tick(picker, 570, 70);
    EXPECT_EQ(EdgeOf(b), Framed());
}

TEST_F(PickerTest, AChildWindowIsFramedAndReportedOnItsOwn) {
    HWND edit = Make("", WS_CHILD | WS_VISIBLE, 100, 10, 60, 30, a);
    Tick(picker, 120, 440);
    EXPECT_EQ(Shown(picker), edit);
    EXPECT_EQ(EdgeOf(edit), Framed());
    EXPECT_EQ(EdgeOf(a), Plain());
}

TEST_F(PickerTest, TheProgramsOwnWindowAndItsChildrenAreNeverFramed) {
    Tick(picker, 560, 60);
    for (POINT p : {POINT{220, 150}, POINT{210, 90}, POINT{455, 300}}) { // log list, caption, frame
        Tick(picker, p.x, p.y);
        EXPECT_EQ(Shown(picker), b) << p.x << "," << p.y;
        EXPECT_EQ(trackedWindow, b);
    }
    EXPECT_EQ(EdgeOf(b), Framed());
}

TEST_F(PickerTest, OverItsButtonsItLetsTheCaptureGoUntilANewWindowIsReached) {
    Tick(picker, 100, 440);
    POINT ok{60, 190};
    ClientToScreen(picker, &ok);
    Tick(picker, ok.x, ok.y);
    EXPECT_EQ(captureHeld, 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(Shown(picker), a);
    // Back over the window framed last: still free.
    Tick(picker, 100, 440);
    EXPECT_EQ(GetCapture(), 0);
    // A new window takes it again.
    Tick(picker, 560, 60);
    EXPECT_EQ(GetCapture(), picker);
    EXPECT_EQ(captureHeld, 1);
}

TEST_F(PickerTest, ReleaseOverTheFramedWindowFreezesAndErasesItsFrame) {
    Tick(picker, 100, 440);
    Release(picker, 100, 440);
    EXPECT_EQ(captureHeld, 0);
    EXPECT_EQ(GetCapture(), 0);
    EXPECT_EQ(frameDrawn, 0);
    EXPECT_EQ(EdgeOf(a), Plain());
    EXPECT_EQ(Shown(picker), a);
    // Frozen: the timer is gone.
    EXPECT_FALSE(KillTimer(picker, 1));
    // Without the capture a release is the window's ordinary business.
    Release(picker, 560, 60);
    EXPECT_EQ(EdgeOf(b), Plain());
}

TEST_F(PickerTest, ReleaseOverTheMainWindowStopsButLeavesTheFrame) {
    Tick(picker, 100, 440);
    Release(picker, 210, 90);
    EXPECT_EQ(captureHeld, 0);
    EXPECT_FALSE(KillTimer(picker, 1));
    EXPECT_EQ(EdgeOf(a), Framed());
}

TEST_F(PickerTest, AWindowThatIsGoneLeavesNoBandWhereItWas) {
    Tick(picker, 100, 440);
    RECT was;
    GetWindowRect(a, &was);
    DestroyWindow(a);
    system.settle();
    COLORREF desktop = Pixel(was.left + 10, was.top + 10);
    Tick(picker, 560, 60);
    EXPECT_EQ(EdgeOf(b), Framed());
    for (int x = was.left; x < was.left + 12; ++x)
        EXPECT_EQ(Pixel(x, was.top + 10), desktop) << x;
}

TEST_F(PickerTest, OkWatchesTheWindowShownAndCountsEveryPick) {
    Tick(picker, 100, 440);
    SendMessage(picker, WM_COMMAND, IDC_PICKER_OK, MAKELPARAM(GetDlgItem(picker, 1), BN_CLICKED));
    EXPECT_FALSE(IsWindow(picker));
    ASSERT_EQ(installed.size(), 1u);
    EXPECT_EQ(installed[0], std::make_pair(a, mainWindow));
    EXPECT_EQ(pickCount, 1);
    EXPECT_EQ(showHandles, 0);

    // A second picker on a window closed meanwhile: nothing watched, but it counts.
    HWND second = OpenPicker();
    Tick(second, 560, 60);
    DestroyWindow(b);
    SendMessage(second, WM_COMMAND, IDC_PICKER_OK, 0);
    EXPECT_EQ(installed.size(), 1u);
    EXPECT_EQ(pickCount, 2);
    EXPECT_EQ(showHandles, 1);

    // OK before any window was reported.
    HWND third = OpenPicker();
    SendMessage(third, WM_COMMAND, IDC_PICKER_OK, 0);
    EXPECT_EQ(installed.size(), 1u);
    EXPECT_EQ(pickCount, 3);
}

TEST_F(PickerTest, CancelAndOtherCommandsWatchNothing) {
    Tick(picker, 100, 440);
    SendMessage(picker, WM_COMMAND, 3, 0);
    EXPECT_TRUE(IsWindow(picker));
    SendMessage(picker, WM_COMMAND, IDC_PICKER_CANCEL, 0);
    EXPECT_FALSE(IsWindow(picker));
    EXPECT_TRUE(installed.empty());
    EXPECT_EQ(pickCount, 0);
    // The picker erases nothing as it goes.
    EXPECT_EQ(EdgeOf(a), Framed());
}

TEST_F(PickerTest, ASecondPickerResetsTheSharedStateAndTakesTheCapture) {
    Tick(picker, 100, 440);
    HWND second = OpenPicker();
    EXPECT_EQ(GetCapture(), second);
    EXPECT_EQ(trackedWindow, 0);
    EXPECT_EQ(frameDrawn, 1) << "kept across pickers";
    EXPECT_EQ(frameRect.left | frameRect.top | frameRect.right | frameRect.bottom, 0);
    // Both follow the same state: the first one's tick frames b for both.
    Tick(picker, 560, 60);
    Tick(second, 560, 60);
    EXPECT_EQ(Shown(picker), b);
    EXPECT_EQ(Shown(second), 0) << "a tick on the window framed last does nothing";
    EXPECT_EQ(EdgeOf(b), Framed());
}

} // namespace
