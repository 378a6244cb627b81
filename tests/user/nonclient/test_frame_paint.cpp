// The frame as it shows on the screen: borders, caption colours as activation moves, the boxes, the
// desktop behind windows that move away, and icons with their titles and their painting messages.
#include <functional>

#include "desktop_fixture.h"
#include "user/nonclient/desktop_window.h"
#include "user/nonclient/icon_titles.h"

using namespace desktop_test;

namespace {

COLORREF Sys(int index) {
    return GetSysColor(index);
}

TEST_F(DesktopTest, SizingFrameCaptionAndBoxesInWindowsColours) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    ASSERT_EQ(GetActiveWindow(), hwnd);
    struct {
        const char* what;
        int x, y;
        int color;
    } cases[] = {
        {"outer line", 100, 140, COLOR_WINDOWFRAME},
        {"band", 101, 140, COLOR_ACTIVEBORDER},
        {"band", 102, 140, COLOR_ACTIVEBORDER},
        {"inner line", 103, 140, COLOR_WINDOWFRAME},
        {"notch across the band", 101, 60 + 23, COLOR_WINDOWFRAME},
        {"caption", 100 + 30, 60 + 5, COLOR_ACTIVECAPTION},
        {"line below the caption", 100 + 100, 60 + 22, COLOR_WINDOWFRAME},
        {"system-menu box face", 100 + 5, 60 + 5, COLOR_BTNFACE},
        {"system-menu box edge", 100 + 21, 60 + 5, COLOR_WINDOWFRAME},
        {"line before the minimize box", 100 + 160, 60 + 10, COLOR_WINDOWFRAME},
        {"minimize box highlight", 100 + 161, 60 + 10, COLOR_BTNHIGHLIGHT},
        {"minimize glyph", 100 + 168, 60 + 12, COLOR_BTNTEXT},
        {"client", 100 + 100, 60 + 100, COLOR_WINDOW},
        {"desktop", 20, 400, COLOR_BACKGROUND},
    };
    for (auto& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), Sys(c.color)) << c.what << " at " << c.x << "," << c.y;
}

TEST_F(DesktopTest, CaptionFollowsActivationAndTheDesktopShowsWhereAWindowWas) {
    HWND first = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150, "First");
    EXPECT_EQ(Pixel(130, 65), Sys(COLOR_ACTIVECAPTION));
    HWND second = Make(WS_OVERLAPPEDWINDOW, 350, 60, 200, 150, "Second");
    EXPECT_EQ(GetActiveWindow(), second);
    EXPECT_EQ(Pixel(130, 65), Sys(COLOR_INACTIVECAPTION));
    EXPECT_EQ(Pixel(101, 140), Sys(COLOR_INACTIVEBORDER));
    EXPECT_EQ(Pixel(380, 65), Sys(COLOR_ACTIVECAPTION));

    MoveWindow(first, 100, 260, 200, 150, TRUE);
    system.settle();
    EXPECT_EQ(Pixel(150, 100), Sys(COLOR_BACKGROUND)) << "uncovered desktop repainted";
    EXPECT_EQ(Pixel(130, 265), Sys(COLOR_INACTIVECAPTION)) << "frame painted at the new place";
}

// Retrieves and dispatches what the host's own windows have queued, their painting included.
void Pump() {
    MSG m;
    while (PeekMessage(&m, 0, 0, 0, PM_REMOVE | PM_NOYIELD))
        DispatchMessage(&m);
}

TEST_F(DesktopTest, IconShowsTheClassIconWithItsTitleUnderIt) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150, "Iconic");
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    system.settle();
    RECT icon;
    GetWindowRect(hwnd, &icon);
    EXPECT_EQ(icon.right - icon.left, GetSystemMetrics(SM_CXICON));
    // The class icon replaces the window's own painting, and the window left the screen where it was.
    int drawn = 0;
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x)
            drawn += Pixel(x, y) != Sys(COLOR_BACKGROUND);
    EXPECT_GT(drawn, 100);
    EXPECT_EQ(Pixel(200, 100), Sys(COLOR_BACKGROUND));

    auto titles = win16::user::LayOutIconTitles(system.user());
    ASSERT_EQ(titles.size(), 1u);
    EXPECT_EQ(titles[0].text, "Iconic");
    EXPECT_GE(titles[0].rect.top, icon.bottom);
    int ink = 0;
    for (int y = titles[0].rect.top; y < titles[0].rect.bottom; ++y)
        for (int x = titles[0].rect.left; x < titles[0].rect.right; ++x)
            ink += Pixel(x, y) == Sys(COLOR_WINDOWTEXT);
    EXPECT_GT(ink, 10) << "title text drawn on the desktop";

    RECT title = titles[0].rect;
    ShowWindow(hwnd, SW_RESTORE);
    system.settle();
    for (int y = title.top; y < title.bottom; ++y)
        for (int x = title.left; x < title.right; ++x)
            ASSERT_EQ(Pixel(x, y), Sys(COLOR_BACKGROUND)) << "title left behind at " << x << "," << y;
}

TEST_F(DesktopTest, AnIconIsDrawnWholeOverTheChildrenItHides) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 100, 60, 200, 150, "Iconic");
    CreateWindow("DesktopTest", "", WS_CHILD | WS_VISIBLE, 0, 0, 150, 100, hwnd, 0, 0, 0);
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    system.settle();
    RECT icon;
    GetWindowRect(hwnd, &icon);
    int drawn = 0;
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x)
            drawn += Pixel(x, y) != Sys(COLOR_BACKGROUND);
    EXPECT_GT(drawn, 100);
}

TEST_F(DesktopTest, ALongIconTitleWrapsUnderItsIconUnlessTitleWrapIsOff) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150, "A title far too long for one line");
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    system.settle();
    auto wrapped = win16::user::LayOutIconTitles(system.user());
    ASSERT_EQ(wrapped.size(), 1u);
    const RECT tall = wrapped[0].rect;
    EXPECT_LE(tall.right - tall.left, GetSystemMetrics(SM_CXICONSPACING));

    ASSERT_TRUE(SystemParametersInfo(SPI_SETICONTITLEWRAP, FALSE, nullptr, 0));
    system.settle();
    auto single = win16::user::LayOutIconTitles(system.user());
    ASSERT_EQ(single.size(), 1u);
    const RECT line = single[0].rect;
    EXPECT_EQ(line.top, tall.top);
    EXPECT_LT(line.bottom - line.top, (tall.bottom - tall.top) / 2) << "one line of several";
    EXPECT_LE(line.right - line.left, GetSystemMetrics(SM_CXICONSPACING)) << "cut at the cell's width";
    // The desktop repainted: the lines below the first are gone, the first is still there.
    auto ink = [&](INT top, INT bottom) {
        int count = 0;
        // The icon sits in the bottom row's first cell: a wide title passes the screen's edges.
        RECT onScreen{}, screen{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
        const RECT lines{tall.left, top, tall.right, bottom};
        IntersectRect(&onScreen, &lines, &screen);
        for (INT y = onScreen.top; y < onScreen.bottom; ++y)
            for (INT x = onScreen.left; x < onScreen.right; ++x)
                count += Pixel(x, y) == Sys(COLOR_WINDOWTEXT);
        return count;
    };
    EXPECT_EQ(ink(line.bottom, tall.bottom), 0);
    EXPECT_GT(ink(line.top, line.bottom), 10);

    ASSERT_TRUE(SystemParametersInfo(SPI_SETICONTITLEWRAP, TRUE, nullptr, 0));
    system.settle();
    EXPECT_EQ(win16::user::LayOutIconTitles(system.user()), wrapped);
}

TEST_F(DesktopTest, AnIconTitleLaidOutFromTheLastLayoutMatchesOneMeasuredAfresh) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150, "Short");
    ShowWindow(hwnd, SW_MINIMIZE);
    Pump();
    system.settle();
    const INT spacing = static_cast<INT>(GetSystemMetrics(SM_CXICONSPACING));
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"nothing changed", [] {}},
        {"a longer text", [&] { SetWindowText(hwnd, "A title far too long for one line"); }},
        {"one line only", [] { SystemParametersInfo(SPI_SETICONTITLEWRAP, FALSE, nullptr, 0); }},
        {"wider spacing",
         [&] {
             SystemParametersInfo(SPI_ICONHORIZONTALSPACING, static_cast<UINT>(spacing + 40), nullptr, 0);
         }},
        {"wrapping again", [] { SystemParametersInfo(SPI_SETICONTITLEWRAP, TRUE, nullptr, 0); }},
        {"the short text again", [&] { SetWindowText(hwnd, "Short"); }},
    };
    auto last = win16::user::LayOutIconTitles(system.user());
    for (const auto& step : steps) {
        step.change();
        system.settle();
        auto reused = win16::user::LayOutIconTitles(system.user(), last);
        EXPECT_EQ(reused, win16::user::LayOutIconTitles(system.user())) << step.what;
        last = reused;
    }
}

std::vector<std::pair<UINT, WPARAM>> painting; // the painting messages an icon heard, with wParam
LRESULT CALLBACK IconProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCPAINT:
    case WM_ERASEBKGND:
    case WM_ICONERASEBKGND:
    case WM_PAINT:
    case WM_PAINTICON: painting.emplace_back(message, wParam); break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

TEST_F(DesktopTest, AClassIconIsErasedAndPaintedThroughTheIconMessages) {
    WNDCLASS wc{};
    wc.lpfnWndProc = IconProc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.hIcon = LoadIcon(0, MAKEINTRESOURCE(IDI_APPLICATION));
    wc.lpszClassName = "IconPaint";
    ASSERT_NE(RegisterClass(&wc), 0);
    HWND hwnd = CreateWindow("IconPaint", "Icon", WS_OVERLAPPEDWINDOW, 100, 60, 200, 150, 0, 0, 0, 0);
    ShowWindow(hwnd, SW_SHOWNORMAL);
    UpdateWindow(hwnd);
    using P = std::pair<UINT, WPARAM>;
    struct Case {
        const char* what;
        void (*act)(HWND);
        std::vector<P> expected; // without the frame's WM_NCPAINT; an HDC shows as 0
    };
    // Placing the icon erases it at once; a later repaint erases from WM_PAINTICON's BeginPaint.
    const Case cases[] = {
        {"minimizing",
         [](HWND h) { ShowWindow(h, SW_MINIMIZE); },
         {P{WM_ICONERASEBKGND, 0}, P{WM_PAINTICON, TRUE}}},
        {"invalidated",
         [](HWND h) { InvalidateRect(h, nullptr, TRUE); },
         {P{WM_PAINTICON, TRUE}, P{WM_ICONERASEBKGND, 0}}},
        {"updated at once",
         [](HWND h) {
             InvalidateRect(h, nullptr, TRUE);
             UpdateWindow(h);
         },
         {P{WM_PAINTICON, TRUE}, P{WM_ICONERASEBKGND, 0}}},
    };
    for (const Case& c : cases) {
        painting.clear();
        c.act(hwnd);
        Pump();
        std::vector<P> got;
        for (const P& p : painting)
            if (p.first != WM_NCPAINT) got.push_back(p.second && p.first != WM_PAINTICON ? P{p.first, 0} : p);
        EXPECT_EQ(got, c.expected) << c.what;
    }
    // The icon was drawn by WM_PAINTICON's default, over the desktop its erasing showed.
    RECT icon{};
    GetWindowRect(hwnd, &icon);
    int drawn = 0;
    for (int y = icon.top; y < icon.bottom; ++y)
        for (int x = icon.left; x < icon.right; ++x)
            drawn += Pixel(x, y) != Sys(COLOR_BACKGROUND);
    EXPECT_GT(drawn, 100);
    DestroyWindow(hwnd);
}

} // namespace

namespace {

TEST_F(DesktopTest, AnIconsChildrenPaintNothingUntilItOpens) {
    HWND parent = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    HWND child =
        CreateWindow("DesktopTest", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 80, 60, parent, 0, 0, 0);
    system.settle();
    auto painted = [&] {
        int n = 0;
        for (UINT m : {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT})
            n += static_cast<int>(recorder.of(m, child, MessageKind::Received).size());
        return n;
    };
    InvalidateRect(child, nullptr, TRUE); // pending when the parent goes
    recorder.clear();
    ShowWindow(parent, SW_MINIMIZE);
    pump();
    EXPECT_EQ(painted(), 0) << "what was pending went with the parent";

    // Nothing made to repaint while the parent is an icon reaches the child.
    InvalidateRect(child, nullptr, TRUE);
    InvalidateRect(parent, nullptr, TRUE);
    RedrawWindow(parent, nullptr, 0,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RedrawWindow(child, nullptr, 0, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    SetWindowPos(child, 0, 20, 20, 90, 70, SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(child, SW_HIDE);
    ShowWindow(child, SW_SHOW);
    UpdateWindow(child);
    UpdateWindow(parent);
    pump();
    EXPECT_EQ(painted(), 0);
    RECT r;
    EXPECT_FALSE(GetUpdateRect(child, &r, FALSE));

    // Opened, it paints whole.
    recorder.clear();
    ShowWindow(parent, SW_RESTORE);
    pump();
    for (UINT m : {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT})
        EXPECT_EQ(recorder.of(m, child, MessageKind::Received).size(), 1u) << m;
}

TEST_F(DesktopTest, PaintingCycleIsFrameThenBackgroundThenClient) {
    HWND hwnd = Make(WS_OVERLAPPEDWINDOW, 100, 60, 200, 150);
    InvalidateRect(hwnd, nullptr, TRUE);
    SendMessage(hwnd, WM_NCACTIVATE, TRUE, 0); // nothing pending: repaints the frame alone
    recorder.clear(MessageKind::Received);
    SetWindowPos(hwnd, 0, 0, 0, 220, 160, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(hwnd);
    std::vector<UINT> cycle;
    for (UINT m : received())
        if (m == WM_NCPAINT || m == WM_ERASEBKGND || m == WM_PAINT) cycle.push_back(m);
    EXPECT_EQ(cycle, (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(Pixel(100 + 110, 60 + 100), GetSysColor(COLOR_WINDOW)) << "the class brush erased the new part";
}

} // namespace
