// The clipboard (one opener at a time, the owner told when its data goes, blocks owned once set) and
// the caret (hidden until shown, show and hide counted, drawn by inverting, gone with its window, moved
// along when its window scrolls).
#include "controls_fixture.h"

using namespace controlstest;

namespace {

class Clipboard : public ControlTest {
  protected:
    static HGLOBAL Block(const char* text) {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(lstrlen(text) + 1));
        FarPtr<char> p = GlobalLock(h);
        lstrcpy(p, text);
        GlobalUnlock(h);
        return h;
    }
};

TEST_F(Clipboard, OneOpenerAtATime) {
    HWND other = make("static", "", SS_LEFT, 0, 0, 10, 10, 2);
    EXPECT_EQ(GetClipboardData(CF_TEXT), 0);    // not open
    EXPECT_EQ(SetClipboardData(CF_TEXT, 1), 0); // not open
    EXPECT_FALSE(CloseClipboard());
    ASSERT_TRUE(OpenClipboard(parent));
    EXPECT_EQ(GetOpenClipboardWindow(), parent);
    EXPECT_FALSE(OpenClipboard(other));
    EXPECT_TRUE(CloseClipboard());
    EXPECT_TRUE(OpenClipboard(other));
    EXPECT_TRUE(CloseClipboard());
}

TEST_F(Clipboard, EmptyingMakesTheOpenerOwnerAndTellsTheOldOne) {
    HWND other = make("static", "", SS_LEFT, 0, 0, 10, 10, 2);
    ASSERT_TRUE(OpenClipboard(parent));
    EXPECT_TRUE(EmptyClipboard());
    HGLOBAL text = Block("one");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    SetClipboardData(CF_OEMTEXT, Block("two"));
    EXPECT_EQ(CountClipboardFormats(), 2);
    EXPECT_EQ(EnumClipboardFormats(0), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), CF_OEMTEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), 0);
    CloseClipboard();
    EXPECT_EQ(GetClipboardOwner(), parent);
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));

    recorder.clear();
    ASSERT_TRUE(OpenClipboard(other));
    EXPECT_TRUE(EmptyClipboard());
    EXPECT_EQ(recorder.of(WM_DESTROYCLIPBOARD).size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), other);
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(GlobalSize(text), 0u); // the system freed the block it owned
    CloseClipboard();
}

class Caret : public ControlTest {};

TEST_F(Caret, HiddenUntilShownAndCounted) {
    HWND w = make("static", "", SS_LEFT, 10, 10, 100, 40, 2);
    HDC screen = GetDC(0);
    COLORREF before = GetPixel(screen, 15, 15);
    CreateCaret(w, 0, 2, 10);
    SetCaretPos(5, 5);
    EXPECT_EQ(GetPixel(screen, 15, 15), before);
    ShowCaret(w);
    EXPECT_NE(GetPixel(screen, 15, 15), before); // drawn by inverting
    HideCaret(w);
    HideCaret(w);
    ShowCaret(w);
    EXPECT_EQ(GetPixel(screen, 15, 15), before); // still hidden once
    ShowCaret(w);
    EXPECT_NE(GetPixel(screen, 15, 15), before);
    ShowCaret(parent); // not its caret
    SetCaretPos(20, 5);
    EXPECT_EQ(GetPixel(screen, 15, 15), before); // moved away, the old place put back
    POINT at{};
    GetCaretPos(&at);
    EXPECT_EQ(at.x, 20);
    DestroyWindow(w);
    EXPECT_EQ(controls.caret().owner(), 0);
    ReleaseDC(0, screen);
}

// Hidden while the bits move, so no inverted trace travels with them, then shown where its text went.
TEST_F(Caret, ScrollWindowTakesItAlong) {
    HDC screen = GetDC(0);
    const COLORREF paper = GetPixel(screen, 50, 50);
    CreateCaret(parent, 0, 2, 10);
    SetCaretPos(50, 50);
    ShowCaret(parent);
    ScrollWindow(parent, 0, -20, nullptr, nullptr);
    POINT at{};
    GetCaretPos(&at);
    EXPECT_EQ(at.y, 30);
    EXPECT_NE(GetPixel(screen, 50, 30), paper);
    HideCaret(parent);
    EXPECT_EQ(GetPixel(screen, 50, 30), paper);
    EXPECT_EQ(GetPixel(screen, 50, 50), paper);
    DestroyCaret();
    ReleaseDC(0, screen);
}

} // namespace
