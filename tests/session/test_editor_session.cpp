// EDITOR and CLIPVIEW in whole headless sessions, driven by real input: the editor opens, edits, finds
// and saves real files on a drive through the file dialogs and asks before it drops changes; its copy
// reaches a chain of clipboard viewers, which have it paint its owner-display data, and its registered
// format is rendered when a paste asks for it and when it ends. A recording hook sees the clipboard's
// messages as the programs send them. CLIPVIEW scrolls its text by moving the bits.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "help/help_journal.h"
#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

using namespace win16::session;

namespace {

struct Sent {
    HWND to;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT blockFlags; // GlobalFlags of the record handle the owner-display messages carry
};
std::vector<Sent> sent;
HHOOK sendHook = 0;

bool IsClipboardMessage(UINT message) {
    return message >= WM_RENDERFORMAT && message <= WM_HSCROLLCLIPBOARD;
}

LRESULT CALLBACK RecordSent(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT cwp = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    if (IsClipboardMessage(cwp.message)) {
        UINT flags = 0;
        if (cwp.message == WM_PAINTCLIPBOARD || cwp.message == WM_SIZECLIPBOARD)
            flags = GlobalFlags(static_cast<HGLOBAL>(LOWORD(cwp.lParam)));
        sent.push_back({cwp.hwnd, cwp.message, cwp.wParam, cwp.lParam, flags});
    }
    return CallNextHookEx(sendHook, code, wParam, lParam);
}

std::string ReadHostFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

class EditorSession : public ::testing::Test {
  protected:
    EditorSession()
        : root(std::filesystem::temp_directory_path() / ("editor-session-" + std::to_string(getpid()))),
          system(Config(root)) {
        sent.clear();
        sendHook = SetWindowsHookEx(WH_CALLWNDPROC, RecordSent, 0, 0);
    }
    ~EditorSession() override {
        UnhookWindowsHookEx(sendHook);
        sendHook = 0;
        std::filesystem::remove_all(root);
    }

    static SystemConfig Config(const std::filesystem::path& root) {
        std::filesystem::create_directories(root / "c" / "DOCS");
        std::filesystem::create_directories(root / "c" / "HELP");
        std::ofstream(root / "c" / "DOCS" / "NOTES.TXT", std::ios::binary) << "First line\r\nSecond line\r\n";
        std::filesystem::copy_file(EDITOR_HELP_FILE, root / "c" / "HELP" / "EDITOR.HLP");
        SystemConfig config;
        config.drives = {{'C', root / "c"}};
        return config;
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "editor.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }

    // A click on the window's caption, which makes it active.
    static std::string ClickCaption(HWND hwnd) {
        RECT r;
        GetWindowRect(hwnd, &r);
        return "wait 600\nmove " + std::to_string(r.left + 60) + " " + std::to_string(r.top + 10) +
               "\nclick\n";
    }

    std::filesystem::path drive(const char* name) const { return root / "c" / name; }

    std::vector<Sent> SentTo(HWND hwnd, UINT message) const {
        std::vector<Sent> got;
        for (const Sent& s : sent)
            if (s.to == hwnd && s.message == message) got.push_back(s);
        return got;
    }
    std::vector<HWND> Receivers(UINT message) const {
        std::vector<HWND> got;
        for (const Sent& s : sent)
            if (s.message == message) got.push_back(s.to);
        return got;
    }

    // What the clipboard holds in a format, as bytes up to the end of its block.
    static std::string ClipboardBytes(UINT format) {
        std::string bytes;
        if (!OpenClipboard(0)) return "(not open)";
        if (HANDLE block = GetClipboardData(format)) {
            FarPtr<char> p = GlobalLock(block);
            DWORD size = GlobalSize(block);
            if (p)
                bytes.assign(
                    reinterpret_cast<const char*>(win16::FarResolve(p.value(), size, win16::Access::Read)),
                    size);
            GlobalUnlock(block);
        }
        CloseClipboard();
        return bytes;
    }

    // The format names of a CLIPVIEW's Display menu, after its Auto item and the separator.
    static std::vector<std::string> DisplayMenu(HWND viewer) {
        std::vector<std::string> names;
        HMENU display = GetSubMenu(GetMenu(viewer), 2);
        for (INT i = 2; i < GetMenuItemCount(display); ++i) {
            char name[64] = "";
            GetMenuString(display, i, name, sizeof name, MF_BYPOSITION);
            names.push_back(name);
        }
        return names;
    }

    std::filesystem::path root;
    System system;
    std::ostringstream report;
};

TEST_F(EditorSession, OpensEditsFindsAndSavesARealFile) {
    ASSERT_TRUE(Run("run editor\nwait 100\nexpect window \"Editor - (Untitled)\"\n")) << report.str();
    HWND editor = FindWindow("EditorWindow", nullptr);
    ASSERT_NE(editor, 0);

    // File Open, the name typed into the dialog.
    ASSERT_TRUE(Run(ClickCaption(editor) + "key Alt+F\nkey O\nwait 100\nexpect window \"Open\"\n"
                                           "type \"C:\\\\DOCS\\\\NOTES.TXT\"\nkey Enter\nwait 100\n"
                                           "expect window \"Editor - NOTES.TXT\"\n"))
        << report.str();

    // The Edit menu greys what has nothing to work on as it opens.
    auto greyed = [&](UINT item) {
        return (GetMenuState(GetSubMenu(GetMenu(editor), 1), item, MF_BYCOMMAND) & MF_GRAYED) != 0;
    };
    enum : UINT { kUndo = 201, kCut, kCopy, kPaste, kDelete, kSelectAll };
    ASSERT_TRUE(Run("key Alt+E\nwait 50\n")) << report.str();
    for (UINT item : {kUndo, kCut, kCopy, kPaste, kDelete})
        EXPECT_TRUE(greyed(item)) << item;
    EXPECT_FALSE(greyed(kSelectAll));
    ASSERT_TRUE(Run("key Esc\nkey Esc\nkey Shift+End\nkey Alt+E\nwait 50\n")) << report.str();
    for (UINT item : {kCut, kCopy, kDelete})
        EXPECT_FALSE(greyed(item)) << item;
    ASSERT_TRUE(Run("key Esc\nkey Esc\nkey Home\n")) << report.str();

    // Search Find selects the next "second" whatever its case; typing replaces it.
    ASSERT_TRUE(Run("key Alt+S\nkey F\nwait 100\nexpect window \"Find\"\ntype \"second\"\nkey Enter\n"
                    "key Esc\nwait 100\nexpect no window \"Find\"\ntype \"2nd\"\n"
                    "key Ctrl+End\ntype \"Third line\"\n"))
        << report.str();

    // Save As, then a change that the close asks about: Cancel keeps it, Yes saves it.
    ASSERT_TRUE(
        Run("key Alt+F\nkey A\nwait 100\nexpect window \"Save As\"\n"
            "type \"C:\\\\DOCS\\\\OUT.TXT\"\nkey Enter\nwait 100\nexpect window \"Editor - OUT.TXT\"\n"))
        << report.str();
    EXPECT_EQ(ReadHostFile(drive("DOCS/OUT.TXT")), "First line\r\n2nd line\r\nThird line");
    EXPECT_EQ(ReadHostFile(drive("DOCS/NOTES.TXT")), "First line\r\nSecond line\r\n");

    ASSERT_TRUE(Run("type \"!\"\nkey Alt+F4\nwait 100\nexpect window \"Editor\"\nkey Esc\nwait 100\n"
                    "expect window \"Editor - OUT.TXT\"\n"))
        << report.str();
    EXPECT_EQ(ReadHostFile(drive("DOCS/OUT.TXT")), "First line\r\n2nd line\r\nThird line");
    ASSERT_TRUE(Run("key Alt+F4\nwait 100\nkey Y\nwait 100\nexpect no window \"Editor - OUT.TXT\"\n"))
        << report.str();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(ReadHostFile(drive("DOCS/OUT.TXT")), "First line\r\n2nd line\r\nThird line!");

    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

// F1 through CUEHOOK opens EDITOR's own help file at the topic of what is at hand.
TEST_F(EditorSession, F1ShowsTheTopicOfTheTextTheMenuItemOrTheFindDialog) {
    ASSERT_TRUE(Run("run editor\nwait 100\n")) << report.str();
    HWND editor = FindWindow("EditorWindow", nullptr);
    ASSERT_NE(editor, 0);
    const char* const kClickDesktop = "move 20 460\nclick\nwait 600\n";
    struct Case {
        const char* keys; // what puts the focus or the menu cursor there
        DWORD context;
        const char* after; // what ends a menu: the viewer takes the keys once it is up
    };
    const Case cases[] = {
        {"", 5, ""},
        {"key Alt+F\nkey Down\n", 2, kClickDesktop}, // File Open
        {"key Alt+E\n", 3, kClickDesktop},           // Edit Undo
        {"key Alt+S\nkey F\nwait 100\n", 6, ""},
    };
    for (const Case& c : cases) {
        win16::help::ClearRecordedWinHelpCalls();
        ASSERT_TRUE(Run(ClickCaption(editor) + c.keys + "key F1\nwait 100\nexpect window \"Editor Help\"\n"))
            << report.str();
        auto calls = win16::help::RecordedWinHelpCalls();
        ASSERT_EQ(calls.size(), 1u) << c.keys;
        EXPECT_EQ(calls[0].file, "C:\\HELP\\EDITOR.HLP");
        EXPECT_EQ(calls[0].command, HELP_CONTEXT);
        EXPECT_EQ(calls[0].data, c.context) << c.keys;
        HWND viewer = FindWindow("Win16Help", nullptr);
        ASSERT_NE(viewer, 0);
        ASSERT_TRUE(Run(c.after + ClickCaption(viewer) + "key Alt+F4\nwait 100\n")) << report.str();
        EXPECT_FALSE(IsWindow(viewer));
        if (HWND find = FindWindow(nullptr, "Find")) {
            ASSERT_TRUE(Run(ClickCaption(find) + "key Esc\nwait 100\nexpect no window \"Find\"\n"))
                << report.str();
        }
    }
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

TEST_F(EditorSession, CopyReachesTheViewersAndIsRenderedWhenAskedAndAtTheEnd) {
    // Three viewers, each joining at the head of the chain.
    std::vector<HWND> viewers;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Run("run clipview\nwait 100\n")) << report.str();
        viewers.push_back(GetClipboardViewer());
    }
    HWND a = viewers[0], b = viewers[1], c = viewers[2];
    ASSERT_TRUE(a && b && c && a != b && b != c);

    ASSERT_TRUE(Run("run editor C:\\DOCS\\NOTES.TXT\nwait 100\nexpect window \"Editor - NOTES.TXT\"\n"))
        << report.str();
    HWND editor = FindWindow("EditorWindow", nullptr);
    ASSERT_NE(editor, 0);
    const UINT source = RegisterClipboardFormat("Editor Source");

    sent.clear();
    ASSERT_TRUE(Run("key Ctrl+Home\nkey Shift+End\nkey Ctrl+C\nwait 100\n")) << report.str();
    // The change goes down the chain from its head.
    EXPECT_EQ(Receivers(WM_DRAWCLIPBOARD), (std::vector<HWND>{c, b, a}));
    // Each viewer asks the owner the name of its owner-display data, gives it the client area and has
    // it paint there, the records in shared memory.
    for (HWND viewer : viewers) {
        auto named = SentTo(editor, WM_ASKCBFORMATNAME);
        EXPECT_TRUE(std::any_of(named.begin(), named.end(), [&](const Sent& s) { return s.wParam > 0; }));
        bool sized = false, painted = false;
        for (const Sent& s : SentTo(editor, WM_SIZECLIPBOARD))
            if (s.wParam == viewer) sized = (s.blockFlags & GMEM_DDESHARE) != 0;
        for (const Sent& s : SentTo(editor, WM_PAINTCLIPBOARD))
            if (s.wParam == viewer) painted = (s.blockFlags & GMEM_DDESHARE) != 0;
        EXPECT_TRUE(sized) << viewer;
        EXPECT_TRUE(painted) << viewer;
    }
    // The names of the formats, the owner-display one as its owner gives it.
    for (HWND viewer : viewers)
        EXPECT_EQ(DisplayMenu(viewer), (std::vector<std::string>{"Text", "Editor Source", "Editor Text"}));
    // The viewers show the owner's painting: nothing asked the owner to render its own format yet.
    EXPECT_TRUE(SentTo(editor, WM_RENDERFORMAT).empty());
    EXPECT_EQ(ClipboardBytes(CF_TEXT), std::string("First line", 11));

    // A paste asks for the editor's own format, once.
    ASSERT_TRUE(Run("key Ctrl+End\nkey Ctrl+V\nwait 100\n")) << report.str();
    auto rendered = SentTo(editor, WM_RENDERFORMAT);
    ASSERT_EQ(rendered.size(), 1u);
    EXPECT_EQ(rendered[0].wParam, source);
    char text[128] = "";
    GetWindowText(GetWindow(editor, GW_CHILD), text, sizeof text);
    EXPECT_STREQ(text, "First line\r\nSecond line\r\nFirst line");

    // The viewer at the end leaves: the head hears of it and passes it on.
    sent.clear();
    ASSERT_TRUE(Run(ClickCaption(a) + "key Alt+F4\nwait 100\n")) << report.str();
    EXPECT_FALSE(IsWindow(a));
    auto left = SentTo(c, WM_CHANGECBCHAIN);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].wParam, a);
    EXPECT_EQ(LOWORD(left[0].lParam), 0);
    EXPECT_EQ(SentTo(b, WM_CHANGECBCHAIN).size(), 1u);

    // A new copy, then the editor ends without saving: it renders what it left to render.
    sent.clear();
    ASSERT_TRUE(Run(ClickCaption(editor) + "key Alt+E\nkey A\nkey Ctrl+C\nkey Alt+F4\nwait 100\n"
                                           "expect window \"Editor\"\nkey N\nwait 100\n"))
        << report.str();
    EXPECT_FALSE(IsWindow(editor));
    EXPECT_EQ(SentTo(editor, WM_RENDERALLFORMATS).size(), 1u);
    EXPECT_EQ(GetClipboardOwner(), 0);
    const std::string all = "First line\r\nSecond line\r\nFirst line";
    EXPECT_EQ(ClipboardBytes(CF_TEXT), all + '\0');
    EXPECT_EQ(ClipboardBytes(source), std::string("C:\\DOCS\\NOTES.TXT") + '\0' + all + '\0');
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_OWNERDISPLAY));
    // The viewers left hear that the owner's painting went with it.
    std::vector<HWND> told = Receivers(WM_DRAWCLIPBOARD);
    ASSERT_GE(told.size(), 2u);
    EXPECT_EQ(std::vector<HWND>(told.end() - 2, told.end()), (std::vector<HWND>{c, b}));
    EXPECT_EQ(DisplayMenu(b), (std::vector<std::string>{"Text", "Editor Source"}));

    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

// CLIPVIEW scrolls its text by moving the bits and painting the lines that come into view: after the
// bar's arrows and a page, it looks as if it had painted all of it.
TEST_F(EditorSession, ViewerScrolledByItsBarLooksRepaintedWhole) {
    std::string lines;
    for (int i = 1; i <= 60; ++i)
        lines += "Line " + std::to_string(i) + " of the text\r\n";
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, static_cast<DWORD>(lines.size() + 1));
    FarPtr<char> p = GlobalLock(block);
    lstrcpy(p, lines.c_str());
    GlobalUnlock(block);
    ASSERT_TRUE(OpenClipboard(0));
    EmptyClipboard();
    SetClipboardData(CF_TEXT, block);
    CloseClipboard();
    ASSERT_TRUE(Run("run clipview\nwait 100\n")) << report.str();
    HWND viewer = GetClipboardViewer();
    ASSERT_NE(viewer, 0);

    RECT client;
    GetClientRect(viewer, &client);
    const INT bar = static_cast<INT>(GetSystemMetrics(SM_CXVSCROLL)),
              arrow = static_cast<INT>(GetSystemMetrics(SM_CYVSCROLL));
    POINT down{static_cast<INT>(client.right + bar / 2), static_cast<INT>(client.bottom - arrow / 2)};
    POINT page{down.x, static_cast<INT>(down.y - 3 * arrow)};
    ClientToScreen(viewer, &down);
    ClientToScreen(viewer, &page);
    auto pixels = [&] {
        POINT o{0, 0};
        ClientToScreen(viewer, &o);
        std::vector<win16::gdi::Pixel> out;
        for (INT y = 0; y < client.bottom; ++y)
            for (INT x = 0; x < client.right; ++x)
                out.push_back(system.gdi().screen().at(o.x + x, o.y + y));
        return out;
    };
    auto clickAt = [](POINT pt) {
        return "move " + std::to_string(pt.x) + " " + std::to_string(pt.y) + "\nclick\nwait 600\n";
    };
    ASSERT_TRUE(Run(clickAt(down) + clickAt(down) + clickAt(page))) << report.str();
    EXPECT_GT(GetScrollPos(viewer, SB_VERT), 2);
    const auto scrolled = pixels();
    InvalidateRect(viewer, nullptr, TRUE);
    ASSERT_TRUE(Run("wait 100\n")) << report.str();
    EXPECT_TRUE(scrolled == pixels());
    system.shutdown();
    EXPECT_TRUE(system.everyProgramWentWell()) << report.str();
}

} // namespace
