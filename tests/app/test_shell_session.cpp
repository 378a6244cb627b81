// MSGSCOPE's shell in whole headless sessions, driven only by script input (keys, the pointer), with
// the samples as the watched programs: the start, the watch commands and their handles in the
// summaries, the Window # dialog, the Options dialog's limits and output file, the Include commands,
// help, and the two ways out.
#include <strings.h>

#include <algorithm>

#include "commdlg.h"
#include "gdi/gdi_layer.h"
#include "msgscope_session.h"
#include "user/windows/user_layer.h"
#include "win16/help/help_journal.h"

using namespace msgscopetest;

namespace {

class Shell : public MsgscopeSession {
  protected:
    // A key pressed in hello (made active by a click into it first).
    std::string KeyInHello(const char* key) { return ClickInto(hello, 20, 20) + "key " + key + "\n"; }
    std::string Handle(HWND hwnd) { return std::to_string(static_cast<INT>(hwnd)); }
    const win16::session::ProgramRecord* Msgscope() {
        for (const auto& p : system.programs())
            if (strcasecmp(p.module.c_str(), "msgscope") == 0) return &p;
        return nullptr;
    }
    // A system-wide hook of the kinds TAPHOOK sets (CUEHOOK's menu hook is one of them too).
    bool AnyMessageHook() {
        auto& hooks = system.user().hooks();
        return hooks.any(WH_GETMESSAGE, 0) || hooks.any(WH_CALLWNDPROC, 0);
    }
};

TEST_F(Shell, StartsWithItsWindowMenuAndAnEmptyLogFillingTheClientArea) {
    ASSERT_NO_FATAL_FAILURE(Start());
    RECT r;
    GetWindowRect(main, &r);
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 80);
    EXPECT_EQ(r.right - r.left, 260);
    EXPECT_EQ(r.bottom - r.top, 260);
    char title[32];
    GetWindowText(main, title, sizeof title);
    EXPECT_STREQ(title, "Msgscope");
    EXPECT_TRUE(IsWindowVisible(main));
    EXPECT_NE(GetClassWord(main, GCW_HICON), 0) << "the class icon \"icon\"";

    HMENU menu = GetMenu(main);
    ASSERT_NE(menu, 0);
    const char* tops[] = {"&Spy", "&Window", "&Options!", "&Include", "Help"};
    ASSERT_EQ(GetMenuItemCount(menu), 5);
    for (int i = 0; i < 5; ++i) {
        char text[32];
        GetMenuString(menu, i, text, sizeof text, MF_BYPOSITION);
        EXPECT_STREQ(text, tops[i]);
    }
    EXPECT_EQ(GetMenuItemID(menu, 2), 1030u) << "Options is a command of the menu bar";
    EXPECT_EQ(GetMenuItemID(GetSubMenu(menu, 1), 2), 40002u);

    EXPECT_EQ(Count(), 0);
    EXPECT_TRUE(IsWindowVisible(list));
    // Made with WS_VSCROLL, the empty log hides its bar until its lines outgrow it.
    EXPECT_EQ(GetWindowLong(list, GWL_STYLE) &
                  (WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_SORT),
              LBS_NOTIFY | LBS_NOINTEGRALHEIGHT);
    char listClass[16];
    GetClassName(list, listClass, sizeof listClass);
    EXPECT_EQ(strcasecmp(listClass, "listbox"), 0) << listClass;
    RECT listAt;
    GetWindowRect(list, &listAt);
    POINT origin{0, 0};
    ClientToScreen(main, &origin);
    EXPECT_EQ(listAt.left, origin.x);
    EXPECT_EQ(listAt.top, origin.y);
    EXPECT_EQ(GetWindowLong(main, GWL_STYLE) & WS_OVERLAPPEDWINDOW, WS_OVERLAPPEDWINDOW);
    // Sized by its bottom-right corner, the main window takes the list with it.
    Do("drag 459 339 499 379\n");
    RECT client, inList;
    GetClientRect(main, &client);
    GetWindowRect(list, &inList);
    EXPECT_EQ(inList.right - inList.left, client.right);
    EXPECT_EQ(inList.bottom - inList.top, client.bottom);
}

// The show state WinMain is given decides how the main window first shows.
TEST_F(Shell, ShowsItselfAsTheShowStateAsks) {
    for (INT show : {SW_SHOWMINIMIZED, SW_SHOWMAXIMIZED}) {
        ASSERT_GE(WinExec("MSGSCOPE", show), 32);
        system.settle();
        main = FindWindow("MXWindowsInfo", nullptr);
        ASSERT_NE(main, 0);
        EXPECT_EQ(IsIconic(main), show == SW_SHOWMINIMIZED);
        EXPECT_EQ(IsZoomed(main), show == SW_SHOWMAXIMIZED);
        Do("key Alt+F4\n");
        ASSERT_FALSE(IsWindow(main));
    }
}

TEST_F(Shell, OneWindowPickedHasNoHandlesASecondBringsThemSpyOffStartsAgain) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker"}));
    // The picker: point at HELLO, let the timer find it, freeze with a click, then OK.
    auto pick = [&](POINT at) {
        Do(ActivateMain() + kWindow);
        HWND picker = Window("Informations");
        ASSERT_NE(picker, 0) << report.str();
        Do("move " + Point(at.x, at.y) + "\nwait 300\nclick\nwait 600\n" + ClickItem(picker, 1));
        EXPECT_FALSE(IsWindow(picker));
    };
    pick({100, 100});
    Do(KeyInHello("A"));
    EXPECT_GE(CountOf("WM_KEYDOWN"), 1) << AllLines();
    EXPECT_GE(CountOf("WM_CHAR"), 1);
    EXPECT_EQ(LinesOf(hello), 0) << "one window: no handles";

    // A second window, TICKER, by the picker: every summary now begins with its window's handle.
    pick({530, 100});
    const int before = Count();
    Do(KeyInHello("B") + ClickInto(ticker, 10, 10) + "key C\n");
    std::vector<std::string> lines = Lines();
    ASSERT_GT(static_cast<int>(lines.size()), before);
    for (std::size_t i = before; i < lines.size(); ++i)
        EXPECT_TRUE(lines[i].rfind(Handle(hello) + " ", 0) == 0 ||
                    lines[i].rfind(Handle(ticker) + " ", 0) == 0)
            << lines[i];
    EXPECT_GE(CountOf(Handle(hello) + " WM_KEYDOWN"), 1);
    EXPECT_GE(CountOf(Handle(ticker) + " WM_KEYDOWN"), 1);

    // Spy Off: nothing more is captured; the list stays.
    Do(ActivateMain() + kSpyOff);
    const int afterOff = Count();
    Do(KeyInHello("D") + "wait 2000\n");
    EXPECT_EQ(Count(), afterOff);
    // One window again, by number this time: no handles again.
    WatchByNumber(Handle(hello));
    Do(KeyInHello("E"));
    lines = Lines();
    ASSERT_GT(static_cast<int>(lines.size()), afterOff);
    EXPECT_NE(std::find(lines.begin() + afterOff, lines.end(), "WM_KEYDOWN"), lines.end()) << AllLines();
    for (std::size_t i = afterOff; i < lines.size(); ++i)
        EXPECT_NE(lines[i].rfind(Handle(hello) + " ", 0), 0u) << lines[i];
    // A second closing of Window #, even cancelled, is the second window chosen: handles from now on.
    Do(ActivateMain() + kWindowNumber + "key Esc\n");
    ASSERT_EQ(Window("Window Number"), 0);
    Do(KeyInHello("F"));
    EXPECT_GE(CountOf(Handle(hello) + " WM_KEYDOWN"), 2) << AllLines();
}

TEST_F(Shell, WindowNumberWatchesOnlyAnOtherExistingWindowButCountsEveryClosing) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker"}));
    // TICKER goes, leaving a number that names no window.
    const HWND gone = ticker;
    Do(ClickInto(ticker, 10, 10) + "key Alt+F4\nwait 200\n");
    ASSERT_FALSE(IsWindow(gone));

    // Only decimal digits are read: HELLO's handle in hexadecimal names nothing.
    char hex[16];
    wsprintf(hex, "0x%X", hello);
    for (std::string number : {std::string(""), std::string("abc"), std::string("70000"), std::string(hex),
                               Handle(gone), Handle(main), Handle(list)}) {
        WatchByNumber(number);
        Do(KeyInHello("A"));
        Do(ActivateMain() + "key Alt+W\nkey Esc\nkey Esc\n");
        EXPECT_EQ(Count(), 0) << "\"" << number << "\" started watching:\n" << AllLines();
    }
    // Cancel counts as a closing too; the count passed 2 long ago, so the window comes with handles.
    Do(ActivateMain() + kWindowNumber);
    HWND dialog = Window("Window Number");
    ASSERT_NE(dialog, 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 100)) << "the number field has the focus";
    Do(ClickItem(dialog, 2));
    EXPECT_EQ(Window("Window Number"), 0);
    WatchByNumber(Handle(hello));
    Do(KeyInHello("B"));
    EXPECT_GE(CountOf(Handle(hello) + " WM_KEYDOWN"), 1) << AllLines();
    EXPECT_EQ(LinesOf(main) + LinesOf(list), 0);
}

TEST_F(Shell, AllWindowsLogsEveryWindowButTheMainWindowAndItsChildren) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do(ActivateMain() + kAllWindows);
    Do(KeyInHello("A"));
    Do(ActivateMain() + "key Alt+W\nkey Esc\nkey Esc\n");
    EXPECT_GE(CountOf(Handle(hello) + " WM_KEYDOWN"), 1) << "handles at once, with no window picked";
    EXPECT_EQ(LinesOf(main), 0);
    EXPECT_EQ(LinesOf(list), 0);

    // The picker and the detail popup have no parent or owner: they are logged like any window.
    Do(ActivateMain() + kWindow);
    HWND picker = Window("Informations");
    ASSERT_NE(picker, 0);
    EXPECT_GT(LinesOf(picker), 0) << AllLines();
    Do(ClickItem(picker, 2));
    Do(ClickInto(list, 20, 5));
    HWND popup = FindWindow("MXShowMessage", nullptr);
    ASSERT_NE(popup, 0) << "a selected line opens its popup";
    EXPECT_GT(LinesOf(popup), 0);
    EXPECT_EQ(LinesOf(main) + LinesOf(list), 0);
}

TEST_F(Shell, TheStartingLimitKeeps401LinesAndThe402ndDropsTheFirst) {
    ASSERT_NO_FATAL_FAILURE(Start());
    WatchByNumber(Handle(hello));
    Do(ActivateMain() + kClearWindow + KeyInHello("A"));
    // Each key gives WM_KEYDOWN, WM_CHAR and WM_KEYUP; keys until the list is full.
    for (int i = 0; i < 200 && Count() < 401; ++i)
        Do("key B\n");
    ASSERT_EQ(Count(), 401) << "one more than the limit of 400";
    EXPECT_EQ(static_cast<INT>(SendMessage(list, LB_GETCURSEL, 0, 0)), 400);
    EXPECT_TRUE(GetWindowLong(list, GWL_STYLE) & WS_VSCROLL) << "the lines outgrew the log: its bar shows";
    const std::vector<std::string> full = Lines();
    Do("key C\n");
    const std::vector<std::string> after = Lines();
    ASSERT_EQ(after.size(), 401u) << "each new line drops the oldest";
    // The key's messages (WM_KEYDOWN first, then whatever HELLO's answer brings) end the list; as many
    // of the oldest lines have gone.
    int first = 400;
    while (first > 0 && !(after[first] == "WM_KEYDOWN" && Detail(first).find("VK_C") != std::string::npos))
        --first;
    ASSERT_GT(first, 390) << AllLines();
    const std::size_t added = 401 - first;
    for (std::size_t i = 0; i + added < 401; ++i)
        EXPECT_EQ(after[i], full[i + added]) << i;
    EXPECT_EQ(static_cast<INT>(SendMessage(list, LB_GETCURSEL, 0, 0)), 400);
}

// Clear Window and the line limit free the blocks of lines whose details may be on show: the popup
// paints on from its own copy.
TEST_F(Shell, DetailsOnShowOutliveTheirLine) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker"}));
    WatchByNumber(Handle(hello));
    Do(KeyInHello("A"));
    Do(ActivateMain() + ClickInto(list, 20, 5));
    HWND popup = FindWindow("MXShowMessage", nullptr);
    ASSERT_NE(popup, 0);
    RECT r;
    GetWindowRect(popup, &r);
    const COLORREF grey = win16::gdi::ColorFromPixel(system.gdi().screen().at(r.left + 8, r.top + 8));
    const int before = Count();
    Do(ActivateMain() + kClearWindow);
    ASSERT_LT(Count(), before) << "the shown line went with the others (the ticks go on)";
    // TICKER dragged over the popup and back again: the popup repaints what it showed.
    RECT t;
    GetWindowRect(ticker, &t);
    const int x = (t.left + t.right) / 2, y = t.top + 8;
    Do("drag " + Point(x, y) + " " + Point(x, y + (r.top - t.top) + 10) + "\nwait 100\ndrag " +
       Point(x, y + (r.top - t.top) + 10) + " " + Point(x, y) + "\nwait 100\n");
    EXPECT_TRUE(IsWindow(popup));
    EXPECT_EQ(win16::gdi::ColorFromPixel(system.gdi().screen().at(r.left + 8, r.top + 8)), grey);
    EXPECT_FALSE(Msgscope()->ended) << Msgscope()->how;
}

// The limit as the "Lines" field gives it: typed text read as a signed number, shown back unsigned.
TEST_F(Shell, LinesFieldAbcKeepsOneLineMinusOneKeepsNoneAndComesBackAs65535) {
    ASSERT_NO_FATAL_FAILURE(Start());
    WatchByNumber(Handle(hello));
    auto options = [&](const std::string& lines, bool ok, const char* shown) {
        Do(ActivateMain() + kOptions);
        HWND dialog = Window("Options");
        ASSERT_NE(dialog, 0) << report.str();
        char text[16];
        GetDlgItemText(dialog, 1006, text, sizeof text);
        EXPECT_STREQ(text, shown);
        Do(TypeInto(dialog, 1006, lines) + ClickItem(dialog, ok ? 1 : 2));
        EXPECT_EQ(Window("Options"), 0);
    };
    // A lower limit does not shorten the list: each test starts from an empty one.
    const std::string clear = ActivateMain() + kClearWindow;
    options("abc", true, "400");
    Do(clear + KeyInHello("A") + "key B\n");
    EXPECT_EQ(Count(), 1) << "limit 0 keeps one line";
    options("-1", true, "0");
    Do(clear + KeyInHello("C"));
    EXPECT_EQ(Count(), 0) << "a negative limit keeps none";
    EXPECT_EQ(static_cast<INT>(SendMessage(list, LB_GETCURSEL, 0, 0)), LB_ERR);
    options("7", false, "65535"); // Cancel changes nothing
    Do(clear + KeyInHello("D"));
    EXPECT_EQ(Count(), 0);
    options("65535", true, "65535"); // out of range for a signed number: 0
    Do(clear + KeyInHello("E") + "key F\n");
    EXPECT_EQ(Count(), 1);
}

TEST_F(Shell, OptionsDialogShowsTheFlagsAndTakesThemOnlyOnOk) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do(ActivateMain() + kOptions);
    HWND dialog = Window("Options");
    ASSERT_NE(dialog, 0);
    struct {
        int id;
        UINT checked;
    } defaults[] = {{1000, 0}, {1001, 1}, {1009, 1}, {1003, 1}, {1004, 1}, {1005, 0},
                    {1002, 1}, {1010, 0}, {1011, 0}, {2013, 0}, {2012, 0}, {2015, 0},
                    {2014, 0}, {1021, 0}, {1022, 0}, {1023, 1}, {2016, 0}};
    for (const auto& d : defaults)
        EXPECT_EQ(IsDlgButtonChecked(dialog, d.id), d.checked) << d.id;
    EXPECT_EQ(GetFocus(), GetDlgItem(dialog, 1000)) << "the focus starts on \"Mou&se\"";
    // Input off, by its mnemonic, then Cancel: keys are still logged. Then again with OK: they are not.
    Do("key Alt+I\n" + ClickItem(dialog, 2));
    WatchByNumber(Handle(hello));
    Do(KeyInHello("A"));
    EXPECT_GE(CountOf("WM_KEYDOWN"), 1);
    Do(ActivateMain() + kOptions);
    dialog = Window("Options");
    Do("key Alt+I\n" + ClickItem(dialog, 1));
    Do(ActivateMain() + kClearWindow + KeyInHello("B"));
    EXPECT_EQ(CountOf("WM_KEYDOWN"), 0) << AllLines();
    EXPECT_EQ(CountOf("WM_CHAR"), 0);
}

// HELLO is watched and left alone: the only messages it gets are TICKER's ticks, one a second, and with
// every category but Other switched off, each is exactly one known text.
TEST_F(Shell, OutputFileByteForByteCaseBlindNamesEmptyingTheNameAndSpyOff) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker"}));
    WatchByNumber(Handle(hello));
    auto options = [&](const std::string& name, std::vector<int> toggle = {}) {
        Do(ActivateMain() + kOptions);
        HWND dialog = Window("Options");
        ASSERT_NE(dialog, 0);
        std::string script;
        for (int id : toggle)
            script += ClickItem(dialog, id);
        Do(script + TypeInto(dialog, 1007, name) + ClickItem(dialog, 1));
    };
    const std::string tick = "WM_USER+100\r\nWparam = 0 \r\n, lParam = 0 \r\n, HIWORD(lParam) = 0 \r\n, "
                             "LOWORD(lParam) = 0 \r\n\r\n\r\n";
    // How many ticks the file holds, when it holds nothing else; -1 otherwise. Ticks go on while the
    // dialog is open, to the file as it was before OK.
    auto ticks = [&](const char* name) {
        std::string text = File(name);
        std::size_t n = text.size() / tick.size();
        for (std::size_t i = 0; i < n; ++i)
            if (text.compare(i * tick.size(), tick.size(), tick) != 0) return -1;
        return text.size() == n * tick.size() ? static_cast<int>(n) : -1;
    };

    // Input, Window, Init, System and Unknown off, and the file on, with one OK.
    options("C:\\\\OUT.TXT", {1001, 1003, 1004, 1002, 1023});
    const int listed = Count();
    const int first = ticks("OUT.TXT");
    Do("wait 2000\n");
    EXPECT_EQ(ticks("OUT.TXT"), first + 2) << "byte for byte:\n" << File("OUT.TXT");
    EXPECT_EQ(Count(), listed) << "nothing is listed while the file is open";
    // The same name in other letter case leaves the file open and appended to.
    options("c:\\\\out.txt");
    const int appended = ticks("OUT.TXT");
    EXPECT_GT(appended, first + 2);
    Do("wait 2000\n");
    EXPECT_EQ(ticks("OUT.TXT"), appended + 2);
    // Another name closes the old file and creates the new one.
    options("C:\\\\OUT2.TXT");
    const std::string old = File("OUT.TXT");
    const int second = ticks("OUT2.TXT");
    Do("wait 2000\n");
    EXPECT_EQ(ticks("OUT2.TXT"), second + 2);
    EXPECT_EQ(File("OUT.TXT"), old);
    // The old name again: the file is emptied when it is created anew.
    options("C:\\\\OUT.TXT");
    EXPECT_GE(ticks("OUT.TXT"), 0);
    EXPECT_LT(ticks("OUT.TXT"), 2) << "at most the tick of the last moment";
    // An empty name: back to the list.
    options("");
    const std::string closed = File("OUT.TXT");
    const int inList = CountOf("WM_USER+100");
    Do("wait 2000\n");
    EXPECT_EQ(CountOf("WM_USER+100"), inList + 2);
    EXPECT_EQ(File("OUT.TXT"), closed);

    // Spy Off closes the file and forgets its name.
    options("C:\\\\OUT3.TXT");
    Do(ActivateMain() + kSpyOff);
    const std::string third = File("OUT3.TXT");
    EXPECT_GE(ticks("OUT3.TXT"), 0);
    Do(kOptions);
    HWND dialog = Window("Options");
    ASSERT_NE(dialog, 0);
    char name[80];
    GetDlgItemText(dialog, 1007, name, sizeof name);
    EXPECT_STREQ(name, "");
    Do(ClickItem(dialog, 2));
    const int afterOff = CountOf("WM_USER+100");
    WatchByNumber(Handle(hello));
    Do("wait 2000\n");
    EXPECT_GE(CountOf("WM_USER+100"), afterOff + 2) << "listed again after Spy Off";
    EXPECT_EQ(File("OUT3.TXT"), third);
}

TEST_F(Shell, IncludeCommandNamesAndIncludeMainReplacesThem) {
    std::ofstream(drive / "NAMES.H") << "#define IDM_ABOUT 120\r\n#define HM_TICK 1124\r\n";
    std::ofstream(drive / "NAMES.TXT") << "#define IDM_ABOUT 121\r\n";
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker", "controls"}));
    HWND controls = FindWindow("ControlsSample", nullptr);
    ASSERT_NE(controls, 0);
    auto include = [&](const char* command, const char* file) {
        Do(ActivateMain() + command);
        HWND dialog = Window("Open");
        ASSERT_NE(dialog, 0) << "the file dialog\n" << report.str();
        Do(std::string("type \"") + file + "\"\nkey Enter\n");
        EXPECT_EQ(Window("Open"), 0) << report.str();
    };
    auto about = [&] {
        RECT r;
        GetWindowRect(controls, &r);
        Do("move " + Point(r.left + 60, r.top + 8) + "\nclick\nwait 600\nkey Alt+A\n");
        ASSERT_NE(Window("About Controls"), 0);
        Do("key Enter\n");
    };
    // The file dialog offers header files alone: one type, its pattern in the name field.
    Do(ActivateMain() + kIncludeCommand);
    HWND dialog = Window("Open");
    ASSERT_NE(dialog, 0) << report.str();
    char text[64] = "";
    GetDlgItemText(dialog, cmb1, text, sizeof text);
    EXPECT_STREQ(text, "Header Files (*.h*)");
    EXPECT_EQ(SendDlgItemMessage(dialog, cmb1, CB_GETCOUNT, 0, 0), 1);
    GetDlgItemText(dialog, edt1, text, sizeof text);
    EXPECT_STREQ(text, "*.h*");
    EXPECT_EQ(SendDlgItemMessage(dialog, lst1, LB_GETCOUNT, 0, 0), 1) << "NAMES.H, not NAMES.TXT";
    Do("key Esc\n");

    WatchByNumber(Handle(controls));
    include(kIncludeCommand, "C:\\\\NAMES.H");
    about();
    EXPECT_GE(CountOf("WM_COMMAND-IDM_ABOUT"), 1) << AllLines();
    // A cancelled Include changes nothing.
    Do(ActivateMain() + kIncludeMain + "key Esc\n" + kClearWindow);
    about();
    EXPECT_GE(CountOf("WM_COMMAND-IDM_ABOUT"), 1) << AllLines();

    // The second Include fills the message names and empties the command names.
    include(kIncludeMain, "C:\\\\NAMES.H");
    Do(ActivateMain() + kClearWindow);
    about();
    EXPECT_EQ(CountOf("WM_COMMAND-IDM_ABOUT"), 0) << AllLines();
    EXPECT_GE(CountOf("WM_COMMAND"), 1);
    WatchByNumber(Handle(hello));
    Do("wait 2500\n");
    EXPECT_GE(CountOf(Handle(hello) + " HM_TICK"), 1) << AllLines();
    EXPECT_EQ(CountOf(Handle(hello) + " WM_USER+100"), 0);

    // A file that cannot be read still empties the names.
    include(kIncludeMain, "C:\\\\MISSING.H");
    Do(ActivateMain() + kClearWindow + "wait 2500\n");
    EXPECT_EQ(CountOf(Handle(hello) + " HM_TICK"), 0) << AllLines();
    EXPECT_GE(CountOf(Handle(hello) + " WM_USER+100"), 1);
}

TEST_F(Shell, CapturesGoOnWhileItsOwnDialogsAndBoxesAreOpen) {
    ASSERT_NO_FATAL_FAILURE(Start({"hello", "ticker"}));
    WatchByNumber(Handle(hello)); // TICKER sends HELLO a tick every second
    struct {
        const char* command;
        const char* title;
    } modal[] = {{kOptions, "Options"},
                 {kWindowNumber, "Window Number"},
                 {kAbout, "Information"},
                 {kIncludeCommand, "Open"}};
    // Closing Window # counts as a window chosen: from then on the ticks come with HELLO's handle.
    auto ticks = [&] { return CountOf("WM_USER+100") + CountOf(Handle(hello) + " WM_USER+100"); };
    for (const auto& m : modal) {
        Do(ActivateMain() + m.command);
        ASSERT_NE(Window(m.title), 0) << m.title << "\n" << report.str();
        const int before = ticks();
        Do("wait 2100\n");
        EXPECT_GE(ticks(), before + 2) << m.title;
        EXPECT_NE(Window(m.title), 0);
        Do("key Esc\n");
        EXPECT_EQ(Window(m.title), 0) << m.title;
    }
    EXPECT_GE(ticks(), 8);
}

// A message box as the user sees it: its texts (the caption aside), whether it shows an icon, and how
// many lines of the system font its text takes.
struct BoxLook {
    std::vector<std::string> texts;
    bool icon = false;
    int textLines = 0;
};

BoxLook LookOf(HWND box) {
    BoxLook look;
    HDC dc = GetDC(0);
    HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(0, dc);
    for (HWND child = GetWindow(box, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        char text[128] = "";
        GetWindowText(child, text, sizeof text);
        if ((GetWindowLong(child, GWL_STYLE) & 0xF) == SS_ICON) {
            look.icon = true;
            continue;
        }
        look.texts.push_back(text);
        char cls[16] = "";
        GetClassName(child, cls, sizeof cls);
        RECT r;
        GetClientRect(child, &r);
        if (strcasecmp(cls, "Static") == 0) look.textLines = (r.bottom + tm.tmHeight - 1) / tm.tmHeight;
    }
    return look;
}

TEST_F(Shell, AboutNamesTheProgramOnOneLine) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do(ActivateMain() + kAbout);
    HWND box = Window("Information");
    ASSERT_NE(box, 0);
    EXPECT_EQ(GetParent(box), main) << "owned by the main window";
    BoxLook look = LookOf(box);
    ASSERT_EQ(look.texts.size(), 2u) << "its text and OK";
    EXPECT_NE(look.texts[0].find("Msgscope"), std::string::npos) << look.texts[0];
    EXPECT_EQ(look.texts[1], "OK");
    EXPECT_EQ(look.textLines, 1) << look.texts[0];
    EXPECT_FALSE(look.icon);
    Do("key Enter\n");
    EXPECT_EQ(Window("Information"), 0);
}

TEST_F(Shell, HelpAndF1OnEveryMenuItemOpenTheirTopics) {
    ASSERT_NO_FATAL_FAILURE(Start());
    win16::help::ClearRecordedWinHelpCalls();
    // Each call opens the help viewer over the main window; it is closed again before the next one.
    auto closeViewer = [&] {
        HWND viewer = FindWindow("Win16Help", nullptr);
        ASSERT_NE(viewer, 0) << "the help viewer opens";
        RECT r;
        GetWindowRect(viewer, &r);
        Do("move " + Point((r.left + r.right) / 2, r.top + 8) + "\nclick\nwait 600\nkey Alt+F4\n");
        EXPECT_FALSE(IsWindow(viewer));
    };
    Do(ActivateMain() + kHelp);
    closeViewer();
    auto calls = win16::help::RecordedWinHelpCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].owner, main);
    EXPECT_EQ(calls[0].file, ".\\help\\mx.hlp");
    EXPECT_EQ(calls[0].command, HELP_CONTEXT);
    EXPECT_EQ(calls[0].data, 1u);

    // F1 with the menu cursor on an item: the keys that put it there, and its context.
    struct {
        const char* keys;
        DWORD context;
    } items[] = {{"key Alt+S\n", 8},
                 {"key Alt+W\n", 9},
                 {"key Alt+W\nkey Down\n", 17},
                 {"key Alt+W\nkey Down\nkey Down\n", 16},
                 {"key Alt+W\nkey Up\n", 18},
                 {"key Alt\nkey Right\nkey Right\n", 7},
                 {"key Alt+I\n", 19},
                 {"key Alt+I\nkey Down\n", 20},
                 // Exit and About have no topic of their own: the default one.
                 {"key Alt+S\nkey Up\n", 1},
                 {"key Alt+S\nkey Left\n", 1}};
    for (const auto& item : items) {
        win16::help::ClearRecordedWinHelpCalls();
        // The viewer takes the keys once it is up; a click on the desktop ends the menu.
        Do(ActivateMain() + item.keys + "key F1\nmove 20 460\nclick\nwait 600\n");
        closeViewer();
        calls = win16::help::RecordedWinHelpCalls();
        ASSERT_EQ(calls.size(), 1u) << item.keys;
        EXPECT_EQ(calls[0].command, HELP_CONTEXT);
        EXPECT_EQ(calls[0].data, item.context) << item.keys;
        EXPECT_EQ(calls[0].file, "C:\\HELP\\MX.HLP") << "the full path as it was registered";
    }
    // The main window itself has the default topic; the Options dialog its own.
    win16::help::ClearRecordedWinHelpCalls();
    Do(ActivateMain() + "key F1\n");
    closeViewer();
    Do(ActivateMain() + kOptions + "key F1\n");
    closeViewer();
    calls = win16::help::RecordedWinHelpCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].data, 1u);
    EXPECT_EQ(calls[1].data, 7u);
}

TEST_F(Shell, ExitEndsWithCodeZeroAndLeavesNoHook) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Do(ActivateMain() + kAllWindows);
    ASSERT_TRUE(AnyMessageHook());
    Do(ActivateMain() + kExit);
    ASSERT_NE(Msgscope(), nullptr);
    EXPECT_TRUE(Msgscope()->ended);
    EXPECT_EQ(Msgscope()->how, "exit code 0");
    EXPECT_FALSE(AnyMessageHook());
    EXPECT_EQ(GetModuleHandle("TAPHOOK"), 0);
    EXPECT_EQ(GetModuleHandle("CUEHOOK"), 0);
    EXPECT_TRUE(IsWindow(hello));
}

TEST_F(Shell, CloseEndsWithCodeZeroAndLeavesNoHook) {
    ASSERT_NO_FATAL_FAILURE(Start());
    WatchByNumber(Handle(hello));
    ASSERT_TRUE(AnyMessageHook());
    Do(ActivateMain() + "key Alt+F4\n");
    ASSERT_NE(Msgscope(), nullptr);
    EXPECT_TRUE(Msgscope()->ended);
    EXPECT_EQ(Msgscope()->how, "exit code 0");
    EXPECT_FALSE(AnyMessageHook());
    EXPECT_FALSE(IsWindow(main));
    Do(KeyInHello("A")); // HELLO goes on without its spy
}

// docs/demo.script, which ./run plays headless: the picker chooses HELLO, input reaches it, and a line
// of the log ends up selected with its details open.
TEST_F(Shell, TheDemoWatchesHelloAndEndsWithALineAndItsDetailsOnShow) {
    std::ifstream in(MSGSCOPE_DEMO_SCRIPT);
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    // Its screenshots go to this test's own folder.
    std::string script = text.str();
    for (std::size_t at; (at = script.find("snapshot out/")) != std::string::npos;)
        script.replace(at, 13, "snapshot " + (drive / "").string());
    Do(script);
    main = FindWindow("MXWindowsInfo", nullptr);
    list = GetDlgItem(main, 10);
    hello = FindWindow("HelloWindow", nullptr);
    ASSERT_NE(main, 0);
    EXPECT_GE(CountOf("WM_CHAR"), 2) << AllLines();
    EXPECT_GE(CountOf("WM_USER+100"), 2);
    EXPECT_EQ(LinesOf(hello), 0) << "one window, picked: no handles";
    HWND popup = FindWindow("MXShowMessage", nullptr);
    ASSERT_NE(popup, 0);
    EXPECT_TRUE(IsWindowVisible(popup));
    EXPECT_TRUE(std::filesystem::exists(drive / "desktop.png"));
}

class WithoutHelpFolder : public MsgscopeSession {
  protected:
    WithoutHelpFolder() : MsgscopeSession(false) {}
};

TEST_F(WithoutHelpFolder, SaysNotExistingHelpFileBeforeTheMainWindowThenRuns) {
    Do("run hello\nrun msgscope\n");
    HWND box = Window("Error");
    ASSERT_NE(box, 0) << report.str();
    EXPECT_EQ(FindWindow("MXWindowsInfo", nullptr), 0) << "no main window before the box is closed";
    EXPECT_EQ(GetParent(box), 0) << "no owner";
    BoxLook look = LookOf(box);
    EXPECT_EQ(look.texts, (std::vector<std::string>{"Not existing Help File", "OK"}));
    EXPECT_TRUE(look.icon) << "the stop sign";
    Do("key Enter\n");
    main = FindWindow("MXWindowsInfo", nullptr);
    ASSERT_NE(main, 0);
    EXPECT_TRUE(IsWindowVisible(main));
    list = GetDlgItem(main, 10);
    hello = FindWindow("HelloWindow", nullptr);
    // It runs normally, only without context help.
    win16::help::ClearRecordedWinHelpCalls();
    Do(ActivateMain() + "key F1\n");
    EXPECT_TRUE(win16::help::RecordedWinHelpCalls().empty());
    WatchByNumber(std::to_string(static_cast<INT>(hello)));
    Do(ClickInto(hello, 20, 20) + "key A\n");
    EXPECT_GE(CountOf("WM_KEYDOWN"), 1);
}

} // namespace
