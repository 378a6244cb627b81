// The detail popup: where it opens, how it fits its text, its panel, border and bevels, Enter, and its
// own copy of the text once the log has freed the line's block.
#include <cstring>

#include "inspect_fixture.h"

using namespace inspect_test;

namespace {

class DetailPopupTest : public InspectTest {
  protected:
    void SetUp() override {
        InspectTest::SetUp();
        // Left of where the program puts it, so that the widest popup fits on the screen.
        mainWindow = Make("Msgscope", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 80, 260, 260);
        RECT client;
        GetClientRect(mainWindow, &client);
        list = CreateWindow("listBox", "",
                            WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT, 0, 0,
                            client.right, client.bottom, mainWindow, (HMENU)10, 0, 0);
        ASSERT_NE(list, 0);
        system.settle();
    }
    void TearDown() override {
        for (SEGPTR d : details)
            FreeFar(d);
    }

    // A log line: its summary, and its detail block as item data (0: no detail).
    INT AddLine(const std::string& summary, const std::string* detail) {
        SEGPTR s = FarText(summary);
        INT index = static_cast<INT>(SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(s)));
        FreeFar(s);
        if (detail) {
            details.push_back(FarText(*detail));
            SendMessage(list, LB_SETITEMDATA, index, static_cast<LPARAM>(details.back()));
        }
        return index;
    }

    HWND Select(INT index) {
        SendMessage(list, LB_SETCURSEL, index, 0);
        showDetailPopup(list);
        if (detailPopup) UpdateWindow(detailPopup);
        system.settle();
        return detailPopup;
    }

    RECT PopupRect() {
        RECT r{};
        GetWindowRect(detailPopup, &r);
        return r;
    }

    // What the popup measures: the widest line and the height of all, in its DC's font.
    SIZE Measured(const std::string& text) {
        HDC dc = GetWindowDC(detailPopup);
        RECT r{0, 0, 200, 200};
        DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &r, DT_CALCRECT);
        ReleaseDC(detailPopup, dc);
        return SIZE{r.right, r.bottom};
    }

    // Pixels of the popup that are neither panel nor frame: its text.
    int TextPixels() {
        RECT r = PopupRect();
        int n = 0;
        for (int y = r.top + 5; y < r.bottom - 5; ++y)
            for (int x = r.left + 5; x < r.right - 5; ++x)
                if (Pixel(x, y) != kLightGray) ++n;
        return n;
    }

    HWND list = 0;
    std::vector<SEGPTR> details;
};

TEST_F(DetailPopupTest, OpensOnTheMainWindowsRightEdgeLevelWithTheLinesBottom) {
    const std::string detail = "Key VK_A";
    AddLine("WM_KEYDOWN", &detail);
    AddLine("WM_CHAR", &detail);
    INT index = AddLine("WM_KEYUP", &detail);
    ASSERT_NE(Select(index), 0);
    RECT main, popup = PopupRect(), item;
    GetWindowRect(mainWindow, &main);
    SendMessage(list, LB_GETCURSEL, 0, 0);
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, sizeof(RECT));
    FarPtr<RECT> far = GlobalLock(block);
    SendMessage(list, LB_GETITEMRECT, index, static_cast<LPARAM>(far.value()));
    item = far.read();
    GlobalFree(block);
    POINT corner{0, item.bottom};
    ClientToScreen(list, &corner);
    EXPECT_EQ(popup.left, main.right);
    EXPECT_EQ(popup.top, corner.y);
    EXPECT_GT(item.bottom, 0);
    EXPECT_TRUE(IsWindowVisible(detailPopup));
    EXPECT_EQ(GetParent(detailPopup), 0);
    // The arrow keys go on moving through the log.
    EXPECT_EQ(GetFocus(), list);
}

TEST_F(DetailPopupTest, FitsItsTextWithinTheWidthBoundsAndAnyHeight) {
    const std::string wide(60, 'M');
    struct Case {
        const char* what;
        std::string text;
        int width; // 0: measured + 40
        int height;
    } cases[] = {
        {"empty: the measure stays 200 by 200", "", 240, 260},
        {"narrow", "A", 150, 0},
        {"wide", wide, 250, 0},
        {"in between, several lines", "Key VK_RETURN\r\nRepeat 1\r\nScan Code 28\r\nExtended FALSE", 0, 0},
    };
    for (const Case& c : cases) {
        INT index = AddLine(c.what, &c.text);
        ASSERT_NE(Select(index), 0) << c.what;
        RECT r = PopupRect();
        SIZE m = Measured(c.text);
        int width = c.width ? c.width : m.cx + 40;
        int height = c.height ? c.height : m.cy + 60;
        EXPECT_EQ(r.right - r.left, width) << c.what;
        EXPECT_EQ(r.bottom - r.top, height) << c.what;
        if (!c.width) {
            EXPECT_GT(width, 150) << c.what;
            EXPECT_LT(width, 250) << c.what;
        }
    }
}

TEST_F(DetailPopupTest, PanelBlackBorderAndTwoBevels) {
    const std::string detail = "";
    ASSERT_NE(Select(AddLine("WM_NULL", &detail)), 0);
    RECT r = PopupRect();
    const int L = r.left, T = r.top, R = r.right - 1, B = r.bottom - 1; // the last column and row
    struct {
        const char* what;
        int x, y;
        COLORREF color;
    } cases[] = {
        {"border left", L, T + 50, kBlack},
        {"border top", L + 50, T, kBlack},
        {"border bottom-left corner", L, B, kBlack},
        {"border right, top end", R, T + 1, kBlack},
        {"raised bevel right", R, T + 50, kDarkGray},
        {"raised bevel bottom-right corner", R, B, kDarkGray},
        {"raised bevel bottom", L + 50, B, kDarkGray},
        {"raised bevel bottom-left end is light", L + 1, B, kWhite},
        {"raised bevel left", L + 1, T + 50, kWhite},
        {"raised bevel top", L + 50, T + 1, kWhite},
        {"raised bevel top-left", L + 1, T + 1, kWhite},
        {"panel between the bevels", L + 2, T + 50, kLightGray},
        {"panel between the bevels", L + 3, T + 3, kLightGray},
        {"sunken bevel left", L + 4, T + 50, kDarkGray},
        {"sunken bevel top", L + 50, T + 4, kDarkGray},
        {"sunken bevel bottom-left end is dark", L + 4, B - 3, kDarkGray},
        {"sunken bevel bottom", L + 50, B - 3, kWhite},
        {"sunken bevel right", R - 3, T + 50, kWhite},
        {"sunken bevel top-right end unpainted", R - 3, T + 4, kLightGray},
        {"panel inside", L + 5, T + 5, kLightGray},
        {"panel middle", L + 120, T + 130, kLightGray},
    };
    for (auto& c : cases)
        EXPECT_EQ(Pixel(c.x, c.y), c.color) << c.what << " at " << c.x - L << "," << c.y - T;
    // An empty detail paints no text.
    EXPECT_EQ(TextPixels(), 0);
}

TEST_F(DetailPopupTest, OneAtATimeAndEnterInThePopupClosesIt) {
    const std::string detail = "Key VK_A";
    INT first = AddLine("WM_KEYDOWN", &detail);
    INT second = AddLine("WM_KEYUP", &detail);
    HWND one = Select(first);
    ASSERT_NE(one, 0);
    EXPECT_GT(TextPixels(), 0);
    HWND two = Select(second);
    ASSERT_NE(two, 0);
    EXPECT_FALSE(IsWindow(one) && one != two) << "the old popup is destroyed first";
    EXPECT_EQ(FindWindow("MXShowMessage", nullptr), two);

    SendMessage(two, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(IsWindow(two));
    SendMessage(two, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(IsWindow(two));
}

TEST_F(DetailPopupTest, APopupClosedByEnterLeavesTheWindowThatTakesItsHandleAlone) {
    const std::string detail = "Key VK_A";
    HWND closed = Select(AddLine("WM_KEYDOWN", &detail));
    ASSERT_NE(closed, 0);
    SendMessage(closed, WM_KEYDOWN, VK_RETURN, 0);
    HWND other = Make("Other", WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
    ASSERT_EQ(other, closed) << "handles are reused at once";
    ASSERT_NE(Select(AddLine("WM_KEYUP", &detail)), 0);
    EXPECT_EQ(FindWindow("InfoTest", "Other"), other) << "still there";
    EXPECT_NE(detailPopup, other);
}

TEST_F(DetailPopupTest, NoLineOrNoDetailOpensNothing) {
    AddLine("WM_PAINT", nullptr); // its detail never came
    EXPECT_EQ(Select(0), 0);
    EXPECT_EQ(Select(-1), 0);
    EXPECT_EQ(FindWindow("MXShowMessage", nullptr), 0);
}

TEST_F(DetailPopupTest, KeepsShowingItsTextAfterTheLogFreedTheLinesBlock) {
    const std::string detail = "Window Handle 4660\r\nFlags SWP_NOSIZE";
    INT index = AddLine("WM_WINDOWPOSCHANGED", &detail);
    HWND popup = Select(index);
    ASSERT_NE(popup, 0);
    RECT r = PopupRect();
    std::vector<COLORREF> before;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            before.push_back(Pixel(x, y));

    // The line limit drops the line: its block is freed, and its selector may name another text next.
    FreeFar(details.back());
    details.pop_back();
    details.push_back(FarText("something else entirely"));
    InvalidateRect(popup, nullptr, TRUE);
    UpdateWindow(popup);
    system.settle();
    std::vector<COLORREF> after;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            after.push_back(Pixel(x, y));
    EXPECT_TRUE(before == after) << "repainted with the same text";

    // Its copy goes with it.
    WORD blocks = system.kernel().globalHeap().blockCount();
    DestroyWindow(popup);
    EXPECT_EQ(system.kernel().globalHeap().blockCount(), blocks - 1);
}

} // namespace
