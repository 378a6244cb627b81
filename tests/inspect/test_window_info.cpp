// PaintWindowInfo's seven lines, compared pixel for pixel with the texts they must be: drawn on a grey
// bitmap, so that a blank at the end of a value (painted on its opaque white background) counts too.
#include <cstdio>

#include "inspect_fixture.h"

using namespace inspect_test;

namespace {

constexpr int kWidth = 640, kHeight = 160;
constexpr int kStep = 20, kLabelX = 10, kValueX = 120;

const char* const kLabels[7] = {
    "Caption:", "Client Area:", "Position:", "HWND:", "Class Name:", "Parent Name:", "Parent Class:"};

class WindowInfoTest : public InspectTest {
  protected:
    void SetUp() override {
        InspectTest::SetUp();
        actual = Canvas();
        expected = Canvas();
    }
    void TearDown() override {
        for (auto& c : {actual, expected}) {
            SelectObject(c.dc, c.old);
            DeleteObject(c.bitmap);
            DeleteDC(c.dc);
        }
    }

    struct Surface {
        HDC dc;
        HBITMAP bitmap;
        HGDIOBJ old;
    };
    static Surface Canvas() {
        Surface s;
        HDC screen = GetDC(0);
        s.dc = CreateCompatibleDC(screen);
        s.bitmap = CreateCompatibleBitmap(screen, kWidth, kHeight);
        ReleaseDC(0, screen);
        s.old = SelectObject(s.dc, s.bitmap);
        RECT all{0, 0, kWidth, kHeight};
        FillRect(s.dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        return s;
    }

    // The seven values as they must read, drawn the way a reader expects them.
    void Expect(const std::vector<std::string>& values) {
        ASSERT_EQ(values.size(), 7u);
        for (int i = 0; i < 7; ++i) {
            TextOut(expected.dc, kLabelX, (i + 1) * kStep, kLabels[i], lstrlen(kLabels[i]));
            TextOut(expected.dc, kValueX, (i + 1) * kStep, values[i].c_str(),
                    static_cast<INT>(values[i].size()));
        }
    }

    // Paints the window's information and compares; reports the first line that differs.
    void Check(HWND window, const std::vector<std::string>& values) {
        Expect(values);
        PaintWindowInfo(actual.dc, kStep, kLabelX, kValueX, window);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (GetPixel(actual.dc, x, y) != GetPixel(expected.dc, x, y)) {
                    int line = y / kStep;
                    ADD_FAILURE() << "line " << line << " differs at " << x << "," << y << "; expected \""
                                  << (line >= 1 && line <= 7 ? values[line - 1] : "") << "\"";
                    return;
                }
    }

    static std::string Handle(HWND hwnd) {
        char text[32];
        std::snprintf(text, sizeof text, "%d , 0X%X ", static_cast<int16_t>(hwnd), hwnd);
        return text;
    }

    Surface actual, expected;
};

TEST_F(WindowInfoTest, TopLevelWindowWithoutParentOrOwner) {
    HWND w = Make("Sample Caption", WS_POPUP, 10, 20, 300, 200);
    Check(w, {"Sample Caption", "Width: 300 , Depth: 200", "top: 20 , left: 10 , bottom :220 , right :310 ",
              Handle(w), "InfoTest", "NO PARENT", "NO PARENT"});
}

TEST_F(WindowInfoTest, ChildShowsItsParentsCaptionAndClass) {
    HWND parent = Make("Dialog Caption", WS_POPUP, 100, 50, 300, 200);
    HWND child = Make("", WS_CHILD, 5, 7, 40, 12, parent, "button");
    char cls[64];
    GetClassName(child, cls, sizeof cls);
    // An empty caption leaves the label alone on line 1.
    Check(child, {"", "Width: 40 , Depth: 12", "top: 57 , left: 105 , bottom :69 , right :145 ",
                  Handle(child), cls, "Dialog Caption", "InfoTest"});
}

TEST_F(WindowInfoTest, WindowPartlyOffTheScreenHasNegativeCoordinates) {
    HWND w = Make("Off", WS_POPUP, -30, -10, 100, 50);
    Check(w, {"Off", "Width: 100 , Depth: 50", "top: -10 , left: -30 , bottom :40 , right :70 ", Handle(w),
              "InfoTest", "NO PARENT", "NO PARENT"});
}

TEST_F(WindowInfoTest, LongCaptionIsCutTo126Characters) {
    std::string caption(200, 'W');
    HWND w = Make(caption.c_str(), WS_POPUP, 0, 0, 50, 50);
    Check(w, {std::string(126, 'W'), "Width: 50 , Depth: 50", "top: 0 , left: 0 , bottom :50 , right :50 ",
              Handle(w), "InfoTest", "NO PARENT", "NO PARENT"});
}

TEST_F(WindowInfoTest, NoWindowOrAWindowThatIsGoneIsUndefinedOnEveryLine) {
    const std::vector<std::string> undefined(7, "<undefined>");
    Check(0, undefined);
    HWND w = Make("Gone", WS_POPUP, 0, 0, 50, 50);
    DestroyWindow(w);
    RECT all{0, 0, kWidth, kHeight};
    FillRect(actual.dc, &all, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
    Check(w, undefined);
}

} // namespace
