// The clipboard's conversations: viewers joining and leaving the chain and passing its messages on,
// formats rendered by their owner when asked or as it goes, registered format names, the order
// formats are offered in, and data kept past the end of the task that made it.
#include <map>

#include "controls_fixture.h"

using namespace controlstest;

namespace {

struct Said {
    HWND to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Said&) const = default;
};
std::vector<Said> said;
std::map<HWND, HWND> nextViewer; // what each test viewer keeps, as a viewer program does
UINT lateFormat = 0;             // the registered format the owner renders late
bool renderLate = true;          // whether the owner renders lateFormat when asked

HGLOBAL TextBlock(const char* text) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(lstrlen(text) + 1));
    FarPtr<char> p = GlobalLock(h);
    lstrcpy(p, text);
    GlobalUnlock(h);
    return h;
}

std::string TextOf(HANDLE block) {
    if (!block) return "(none)";
    char text[64];
    win16::FarReadText(GlobalLock(block).value(), text, sizeof text - 1);
    GlobalUnlock(block);
    return text;
}

bool IsClipboardMessage(UINT message) {
    return message >= WM_RENDERFORMAT && message <= WM_HSCROLLCLIPBOARD;
}

LRESULT CALLBACK ViewerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsClipboardMessage(message)) said.push_back({hwnd, message, wParam, lParam});
    switch (message) {
    case WM_DRAWCLIPBOARD:
        if (nextViewer[hwnd]) SendMessage(nextViewer[hwnd], message, wParam, lParam);
        return 0;
    case WM_CHANGECBCHAIN:
        if (static_cast<HWND>(wParam) == nextViewer[hwnd])
            nextViewer[hwnd] = LOWORD(lParam);
        else if (nextViewer[hwnd])
            SendMessage(nextViewer[hwnd], message, wParam, lParam);
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (IsClipboardMessage(message) || message == WM_DESTROY) said.push_back({hwnd, message, wParam, lParam});
    switch (message) {
    case WM_RENDERFORMAT:
        if (renderLate && wParam == lateFormat) SetClipboardData(lateFormat, TextBlock("late"));
        return 0;
    case WM_RENDERALLFORMATS:
        // Only what is still left to render, so what was rendered already is kept.
        OpenClipboard(hwnd);
        SetClipboardData(lateFormat, TextBlock("at the end"));
        CloseClipboard();
        return 0;
    default: return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

class ClipboardChain : public ControlTest {
  protected:
    void SetUp() override {
        ControlTest::SetUp();
        said.clear();
        nextViewer.clear();
        renderLate = true;
        struct ClassEntry {
            const char* name;
            WNDPROC proc;
        };
        for (const ClassEntry& entry :
             {ClassEntry{"TestViewer", ViewerProc}, ClassEntry{"TestOwner", OwnerProc}}) {
            WNDCLASS wc{};
            wc.lpfnWndProc = entry.proc;
            wc.lpszClassName = entry.name;
            RegisterClass(&wc);
        }
        lateFormat = RegisterClipboardFormat("Test Late Text");
    }

    HWND Viewer() {
        HWND hwnd = CreateWindow("TestViewer", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
        nextViewer[hwnd] = SetClipboardViewer(hwnd);
        return hwnd;
    }
    HWND Owner() { return CreateWindow("TestOwner", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0); }

    // The owner puts CF_TEXT and leaves lateFormat and owner-display data to later.
    static void Offer(HWND owner) {
        OpenClipboard(owner);
        EmptyClipboard();
        SetClipboardData(CF_TEXT, TextBlock("now"));
        SetClipboardData(lateFormat, 0);
        SetClipboardData(CF_OWNERDISPLAY, 0);
        CloseClipboard();
    }

    static std::vector<HWND> Heard(UINT message) {
        std::vector<HWND> to;
        for (const Said& s : said)
            if (s.message == message) to.push_back(s.to);
        return to;
    }
};

TEST_F(ClipboardChain, ViewersJoinPassItOnAndLeave) {
    HWND a = Viewer();
    HWND b = Viewer();
    HWND c = Viewer();
    EXPECT_EQ(nextViewer[a], 0);
    EXPECT_EQ(nextViewer[b], a);
    EXPECT_EQ(nextViewer[c], b);
    EXPECT_EQ(GetClipboardViewer(), c);
    // Each newcomer is told, while it does not know the next viewer yet: those there have seen it all.
    EXPECT_EQ(Heard(WM_DRAWCLIPBOARD), (std::vector<HWND>{a, b, c}));

    said.clear();
    Offer(parent);
    EXPECT_EQ(Heard(WM_DRAWCLIPBOARD), (std::vector<HWND>{c, b, a}));

    // The last one leaves: the head hears of it and passes it to the one before it.
    said.clear();
    ChangeClipboardChain(a, nextViewer[a]);
    EXPECT_EQ(said, (std::vector<Said>{{c, WM_CHANGECBCHAIN, a, 0}, {b, WM_CHANGECBCHAIN, a, 0}}));
    EXPECT_EQ(nextViewer[b], 0);

    // The head leaves: the system's head moves on.
    ChangeClipboardChain(c, nextViewer[c]);
    EXPECT_EQ(GetClipboardViewer(), b);
    said.clear();
    Offer(parent);
    EXPECT_EQ(Heard(WM_DRAWCLIPBOARD), (std::vector<HWND>{b}));

    // Nothing that changes the contents, nothing to tell.
    said.clear();
    OpenClipboard(parent);
    GetClipboardData(CF_TEXT);
    CloseClipboard();
    EXPECT_TRUE(Heard(WM_DRAWCLIPBOARD).empty());
}

TEST_F(ClipboardChain, AViewerDestroyedWithoutLeavingIsSteppedOver) {
    HWND a = Viewer();
    HWND b = Viewer();
    DestroyWindow(b);
    EXPECT_EQ(GetClipboardViewer(), a);
    HWND reuser = CreateWindow("TestViewer", "", WS_POPUP, 0, 0, 10, 10, 0, 0, 0, 0);
    said.clear();
    Offer(parent);
    EXPECT_EQ(Heard(WM_DRAWCLIPBOARD), (std::vector<HWND>{a}));
    DestroyWindow(reuser);
}

TEST_F(ClipboardChain, TheOwnerRendersWhenAskedAndOnce) {
    HWND owner = Owner();
    Offer(owner);
    said.clear();
    ASSERT_TRUE(OpenClipboard(parent));
    EXPECT_TRUE(IsClipboardFormatAvailable(lateFormat));
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "now");
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(TextOf(GetClipboardData(lateFormat)), "late");
    EXPECT_EQ(TextOf(GetClipboardData(lateFormat)), "late");
    EXPECT_EQ(said, (std::vector<Said>{{owner, WM_RENDERFORMAT, lateFormat, 0}}));
    // Owner-display data is the owner's to paint; it is never asked to render it.
    EXPECT_EQ(GetClipboardData(CF_OWNERDISPLAY), 0);
    EXPECT_EQ(said.size(), 1u);
    CloseClipboard();

    // A format the owner does not render gives nothing, and stays on offer.
    renderLate = false;
    Offer(owner);
    OpenClipboard(parent);
    EXPECT_EQ(GetClipboardData(lateFormat), 0);
    EXPECT_TRUE(IsClipboardFormatAvailable(lateFormat));
    CloseClipboard();
    DestroyWindow(owner);
}

TEST_F(ClipboardChain, TheOwnerRendersWhatIsLeftAsItGoes) {
    HWND viewer = Viewer();
    HWND owner = Owner();
    Offer(owner);
    said.clear();
    DestroyWindow(owner);
    // Asked before it is told it is being destroyed, while it can still open the clipboard.
    ASSERT_GE(said.size(), 2u);
    EXPECT_EQ(said[0], (Said{owner, WM_RENDERALLFORMATS, 0, 0}));
    EXPECT_EQ(said[1].message, WM_DRAWCLIPBOARD); // what it set was a change
    EXPECT_EQ(Heard(WM_DESTROY), (std::vector<HWND>{owner}));

    EXPECT_EQ(GetClipboardOwner(), 0);
    ASSERT_TRUE(OpenClipboard(parent));
    EXPECT_EQ(TextOf(GetClipboardData(lateFormat)), "at the end");
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "now");
    // Owner-display data goes with the owner that painted it.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
    EXPECT_EQ(CountClipboardFormats(), 2);
    CloseClipboard();
    DestroyWindow(viewer);
}

TEST_F(ClipboardChain, WhatTheOwnerLeavesUnrenderedGoesAndTheViewersHear) {
    HWND viewer = Viewer();
    HWND owner = Owner();
    OpenClipboard(owner);
    EmptyClipboard();
    SetClipboardData(CF_OWNERDISPLAY, 0);
    SetClipboardData(CF_TEXT, TextBlock("kept"));
    CloseClipboard();
    said.clear();
    DestroyWindow(owner);
    // Nothing it could render: it is not asked, but the viewers hear that the contents changed.
    EXPECT_TRUE(Heard(WM_RENDERALLFORMATS).empty());
    EXPECT_EQ(Heard(WM_DRAWCLIPBOARD), (std::vector<HWND>{viewer}));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_TEXT));
    DestroyWindow(viewer);
}

TEST_F(ClipboardChain, AnOpenerDestroyedLeavesTheClipboardClosed) {
    HWND owner = Owner();
    ASSERT_TRUE(OpenClipboard(owner));
    DestroyWindow(owner);
    EXPECT_EQ(GetOpenClipboardWindow(), 0);
    EXPECT_TRUE(OpenClipboard(parent));
    CloseClipboard();
}

TEST_F(ClipboardChain, RegisteredFormatsShareTheMessageNames) {
    EXPECT_GE(lateFormat, 0xC000u);
    EXPECT_EQ(RegisterClipboardFormat("TEST LATE TEXT"), lateFormat);
    EXPECT_EQ(RegisterWindowMessage("test late text"), lateFormat);
    EXPECT_NE(RegisterClipboardFormat("Another"), lateFormat);
    EXPECT_EQ(RegisterClipboardFormat(""), 0u);

    struct Case {
        UINT format;
        INT room;
        const char* name;
        INT length;
    };
    const Case cases[] = {
        {lateFormat, 64, "Test Late Text", 14},
        {lateFormat, 5, "Test", 4}, // cut to the room, NUL included
        {lateFormat, 1, "", 0},
        {CF_TEXT, 64, "", 0}, // predefined formats have no name here
        {0xFFFF, 64, "", 0},
    };
    for (const Case& c : cases) {
        char name[64] = "untouched";
        EXPECT_EQ(GetClipboardFormatName(c.format, name, c.room), c.length) << c.format << "/" << c.room;
        EXPECT_STREQ(name, c.name) << c.format << "/" << c.room;
    }
}

TEST_F(ClipboardChain, FormatsComeInTheOrderTheyWereSet) {
    const UINT wanted[] = {CF_DIB, lateFormat, CF_TEXT};
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 3), 0); // empty
    OpenClipboard(parent);
    EmptyClipboard();
    SetClipboardData(CF_OEMTEXT, TextBlock("oem"));
    SetClipboardData(CF_TEXT, TextBlock("ansi"));
    SetClipboardData(CF_OEMTEXT, TextBlock("oem again")); // keeps its place
    EXPECT_EQ(EnumClipboardFormats(0), CF_OEMTEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_OEMTEXT), CF_TEXT);
    EXPECT_EQ(EnumClipboardFormats(CF_TEXT), 0u);
    EXPECT_EQ(EnumClipboardFormats(CF_DIB), 0u); // not there
    EXPECT_EQ(TextOf(GetClipboardData(CF_OEMTEXT)), "oem again");
    CloseClipboard();
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 3), CF_TEXT);
    EXPECT_EQ(GetPriorityClipboardFormat(wanted, 2), -1);
}

TEST_F(ClipboardChain, DataOutlivesTheTaskThatMadeIt) {
    // A block made as another task's, not shared: the clipboard keeps it when that task ends.
    constexpr HTASK kMaker = 0x0101;
    kernel.globalHeap().setOwnerSource([](void*) { return kMaker; }, nullptr);
    HGLOBAL kept = TextBlock("kept");
    HGLOBAL lost = TextBlock("lost");
    kernel.globalHeap().setOwnerSource(
        [](void* k) { return static_cast<win16::kernel::Kernel*>(k)->currentTask(); }, &kernel);
    OpenClipboard(parent);
    EmptyClipboard();
    SetClipboardData(CF_TEXT, kept);
    CloseClipboard();
    kernel.releaseTask(kMaker);
    EXPECT_EQ(GlobalSize(lost), 0u);
    OpenClipboard(parent);
    EXPECT_EQ(TextOf(GetClipboardData(CF_TEXT)), "kept");
    CloseClipboard();
}

} // namespace
