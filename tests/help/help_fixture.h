// A whole headless system with drive C: in a fresh folder that holds a small compiled help file, and
// the helpers the help tests share: real keys and clicks, and looks at the viewer's windows.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "help/format/help_file.h"
#include "help/format/help_source.h"
#include "help/viewer/viewer_ids.h"
#include "session/system.h"
#include "windows.h"

namespace helptest {

// Four topics: the contents with jumps, two topics in a browse sequence, and one long enough to scroll.
inline constexpr char kTestSource[] = R"(.title Test
.topic 1 contents
.title Contents
.keywords alpha
Start here. Read about {Beta|beta} or {Gamma|3}.

.topic 2 beta
.title Beta
.keywords beta; letters
.browse letters 1
Beta goes back to {the contents|contents}. It is the second letter, after alpha and before gamma.

.topic 3 gamma
.title Gamma
.keywords gamma; letters
.browse letters 2
Gamma is the third letter.

.topic 4 long
.title Long
.keywords long
)";

inline std::string LongTopicSource() {
    std::string text = kTestSource;
    for (int i = 0; i < 60; ++i)
        text += "Line " + std::to_string(i) + " of a topic that is longer than the window.\n\n";
    return text;
}

class HelpSession : public ::testing::Test {
  protected:
    HelpSession() : drive(MakeDrive()), system(Config(drive)) {}
    ~HelpSession() override {
        system.shutdown();
        std::filesystem::remove_all(drive);
    }

    static std::filesystem::path MakeDrive() {
        static int count = 0;
        auto dir = std::filesystem::temp_directory_path() /
                   ("help-session-" + std::to_string(getpid()) + "-" + std::to_string(++count));
        std::filesystem::create_directories(dir / "HELP");
        auto compiled = win16::help::CompileHelpSource(LongTopicSource());
        auto bytes = win16::help::WriteHelpFile(*compiled.document);
        Write(dir / "HELP" / "TEST.HLP", std::string(bytes.begin(), bytes.end()));
        // The right magic, then tables that point outside the file.
        std::string bad(bytes.begin(), bytes.begin() + 80);
        bad[12] = 80, bad[13] = bad[14] = bad[15] = 0;
        Write(dir / "BAD.HLP", bad);
        Write(dir / "README.TXT", "This is no help file.\r\n");
        return dir;
    }
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static win16::session::SystemConfig Config(const std::filesystem::path& dir) {
        win16::session::SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    // Starts a HELPCALL that asks for `file`; its window lies at the left edge, clear of the viewer.
    HWND startCaller(const std::string& file = "C:\\HELP\\TEST.HLP") {
        std::string error;
        EXPECT_NE(system.start("helpcall", file, error), 0) << error;
        system.settle();
        HWND found = 0;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (ClassIs(h, "HelpCall") && GetWindowTask(h) == system.programs().back().task) found = h;
        // One under the other, so that a click reaches the one meant.
        if (found) MoveWindow(found, 0, static_cast<INT>(20 + 130 * callers++), 160, 120, TRUE);
        system.settle();
        return found;
    }
    // Clicks into a caller, below its caption, so that its keys go to it.
    void clickInto(HWND caller) {
        POINT middle = Middle(caller);
        clickAt(middle.x, middle.y + 8);
    }
    // Clicks into a caller, then presses the key.
    void ask(HWND caller, char key) {
        clickInto(caller);
        press(static_cast<BYTE>(key));
    }
    // Asks a caller with the key, then gives the one viewer open (0 when there is none or more).
    HWND askForViewer(HWND caller, char key) {
        ask(caller, key);
        return Viewer();
    }
    void press(BYTE vk) {
        system.user().postKey(vk, 0, true);
        system.user().postKey(vk, 0, false);
        system.settle();
    }
    void pressWith(BYTE modifier, BYTE vk) {
        system.user().postKey(modifier, 0, true);
        press(vk);
        system.user().postKey(modifier, 0, false);
        system.settle();
    }
    void type(const std::string& text) {
        for (char c : text)
            press(static_cast<BYTE>(c >= 'a' && c <= 'z' ? c - 32 : c));
    }
    void clickAt(int x, int y) {
        system.user().advanceClock(1000);
        system.user().postMouseMove(static_cast<INT>(x), static_cast<INT>(y));
        system.user().postButton(win16::user::MouseButton::Left, true);
        system.user().postButton(win16::user::MouseButton::Left, false);
        system.settle();
    }
    void clickButton(HWND viewer, int id) {
        POINT middle = Middle(GetDlgItem(viewer, id));
        clickAt(middle.x, middle.y);
    }

    // The middle of a window, on the screen.
    static POINT Middle(HWND h) {
        RECT r;
        GetWindowRect(h, &r);
        return {static_cast<INT>((r.left + r.right) / 2), static_cast<INT>((r.top + r.bottom) / 2)};
    }
    static bool ClassIs(HWND h, const char* name) {
        char cls[64] = {};
        GetClassName(h, cls, sizeof cls);
        return lstrcmpi(cls, name) == 0;
    }
    static std::string Text(HWND h) {
        char text[256] = {};
        GetWindowText(h, text, sizeof text);
        return text;
    }
    static HWND TopLevel(HWND h) {
        while (h && GetParent(h))
            h = GetParent(h);
        return h;
    }
    static std::vector<HWND> Viewers() {
        std::vector<HWND> out;
        for (HWND h = GetWindow(GetDesktopWindow(), GW_CHILD); h; h = GetWindow(h, GW_HWNDNEXT))
            if (ClassIs(h, VIEWER_CLASS) && IsWindowVisible(h)) out.push_back(h);
        return out;
    }
    static HWND Viewer() {
        auto v = Viewers();
        return v.size() == 1 ? v.front() : 0;
    }
    // The title of the topic a viewer shows (its pane's text).
    static std::string Shown(HWND viewer) { return viewer ? Text(GetDlgItem(viewer, IDC_TOPIC)) : ""; }
    // The texts inside a visible top-level window with this caption (a message box's text), or
    // "(none)" when there is no such window.
    static std::string BoxText(const char* caption) {
        HWND box = FindWindow(nullptr, caption);
        if (!box || !IsWindowVisible(box)) return "(none)";
        std::string all;
        for (HWND c = GetWindow(box, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT))
            all += Text(c) + "|";
        return all;
    }
    // The screen position of the first pixel in the jump colour inside the viewer's topic pane.
    static std::optional<POINT> JumpOnScreen(HWND viewer) {
        RECT r;
        GetWindowRect(GetDlgItem(viewer, IDC_TOPIC), &r);
        HDC screen = GetDC(0);
        std::optional<POINT> found;
        for (INT y = r.top; y < r.bottom && !found; ++y)
            for (INT x = r.left; x < r.right && !found; ++x)
                if (GetPixel(screen, x, y) == 0x008000)
                    found = POINT{static_cast<INT>(x + 1), static_cast<INT>(y)};
        ReleaseDC(0, screen);
        return found;
    }

    std::filesystem::path drive;
    win16::session::System system;
    int callers = 0;
};

} // namespace helptest
