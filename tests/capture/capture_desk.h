// A headless system with MSGSCOPE watching CAPPROG's target window, for the capture tests and the
// capture benchmarks: C: is a folder of its own holding HELP\MX.HLP, input comes from scripts, and
// CAPPROG is ordered by messages from the host.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "capture_orders.h"
#include "session/script_runner.h"
#include "session/system.h"
#include "windows.h"

namespace capture {

class CaptureDesk {
  public:
    CaptureDesk() : drive_(MakeDrive()), system_(Config(drive_)) {}
    ~CaptureDesk() {
        system_.shutdown();
        std::filesystem::remove_all(drive_);
    }
    CaptureDesk(const CaptureDesk&) = delete;
    CaptureDesk& operator=(const CaptureDesk&) = delete;

    win16::session::System& system() { return system_; }
    const std::filesystem::path& drive() const { return drive_; }
    std::string report() const { return report_.str(); }

    // Runs a script; false when a line could not be carried out or a check failed.
    bool run(const std::string& text) {
        auto parsed = win16::session::ParseScript(text, "capture.script");
        if (auto* e = std::get_if<win16::session::ScriptError>(&parsed)) {
            report_ << e->message << "\n";
            return false;
        }
        return win16::session::ScriptRunner(system_, report_)
            .run(std::get<win16::session::Script>(parsed))
            .wentWell();
    }

    // CAPPROG first, then MSGSCOPE, which is then active; finds the windows of both.
    bool start() {
        if (!run("run capprog\nrun msgscope\n")) return false;
        main = FindWindow("MXWindowsInfo", nullptr);
        list = main ? GetDlgItem(main, 10) : 0;
        capMain = FindWindow("CapProgWindow", nullptr);
        target = capMain ? static_cast<HWND>(SendMessage(capMain, CP_TARGET, 0, 0)) : 0;
        return main && list && capMain && target;
    }

    // A click on the main window's caption where nothing covers it, for the menu keys.
    std::string activateMain() {
        RECT r;
        GetWindowRect(main, &r);
        for (INT x = r.left + 24; x < r.right - 40; x += 4) {
            POINT p{x, static_cast<INT>(r.top + 8)};
            if (WindowFromPoint(p) == main)
                return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nclick\nwait 600\n";
        }
        return "";
    }
    // The Window # command with the number typed and OK: true when the dialog went away.
    bool watchByNumber(HWND hwnd) {
        if (!run(activateMain() + "key Alt+W\ntype \"#\"\n")) return false;
        if (!FindWindow(nullptr, "Window Number")) return false;
        return run("type \"" + std::to_string(static_cast<INT>(hwnd)) + "\"\nkey Enter\n") &&
               !FindWindow(nullptr, "Window Number");
    }
    // The Options dialog with the Lines field (unless lines is empty) and the output file typed in, then
    // OK: true when the dialog went away.
    bool setOptions(const std::string& lines, const std::string& file) {
        if (!run(activateMain() + "key Alt+O\n")) return false;
        HWND dialog = FindWindow(nullptr, "Options");
        if (!dialog) return false;
        std::string script;
        if (!lines.empty()) script += typeInto(dialog, 1006, lines);
        script += typeInto(dialog, 1007, file) + clickItem(dialog, IDOK);
        return run(script) && !FindWindow(nullptr, "Options");
    }
    bool watchAll() { return run(activateMain() + "key Alt+W\nkey A\n"); }
    bool spyOff() { return run(activateMain() + "key Alt+S\nkey S\n"); }

    static std::string clickItem(HWND dialog, int id) {
        HWND item = GetDlgItem(dialog, id);
        RECT r;
        GetClientRect(item, &r);
        POINT p{static_cast<INT>(r.right / 2), static_cast<INT>(r.bottom / 2)};
        ClientToScreen(item, &p);
        return "move " + std::to_string(p.x) + " " + std::to_string(p.y) + "\nclick\nwait 600\n";
    }
    // Replaces the text of an edit field of a dialog with text typed in.
    static std::string typeInto(HWND dialog, int id, const std::string& text) {
        std::string script = clickItem(dialog, id) + "key End\nkey Shift+Home\nkey Delete\n";
        std::string quoted;
        for (char c : text) {
            if (c == '\\' || c == '"') quoted += '\\';
            quoted += c;
        }
        if (!text.empty()) script += "type \"" + quoted + "\"\n";
        return script;
    }

    // Another CAPPROG: its main window, 0 if it did not come up.
    HWND startAnother() {
        if (!run("run capprog\n")) return 0;
        for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w; w = GetWindow(w, GW_HWNDNEXT)) {
            char name[32] = "";
            GetClassName(w, name, sizeof name);
            if (w != capMain && lstrcmp(name, "CapProgWindow") == 0) return w;
        }
        return 0;
    }
    // The text of a log line; "" for none.
    std::string line(INT index) {
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, 256);
        FarPtr<char> buffer = GlobalLock(block);
        char text[256] = "";
        if (SendMessage(list, LB_GETTEXTLEN, index, 0) < 256 &&
            SendMessage(list, LB_GETTEXT, index, static_cast<LPARAM>(buffer.value())) >= 0)
            win16::FarReadText(buffer.value(), text, 255);
        GlobalUnlock(block);
        GlobalFree(block);
        return text;
    }
    std::string lastLine() { return line(lines() - 1); }

    // CAPPROG sends its target count messages of its mix, each captured on the way.
    void burst(WORD count, WORD from = 0) { SendMessage(capMain, CP_BURST, count, from); }
    INT lines() { return static_cast<INT>(SendMessage(list, LB_GETCOUNT, 0, 0)); }
    WORD liveBlocks() { return system_.kernel().globalHeap().blockCount(); }

    HWND main = 0;
    HWND list = 0;
    HWND capMain = 0;
    HWND target = 0;

  private:
    static std::filesystem::path MakeDrive() {
        static std::atomic<int> serial{0};
        auto dir = std::filesystem::temp_directory_path() /
                   ("capture-" + std::to_string(getpid()) + "-" + std::to_string(serial++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir / "HELP");
        std::ofstream(dir / "HELP" / "MX.HLP") << "help\n";
        return dir;
    }
    static win16::session::SystemConfig Config(const std::filesystem::path& dir) {
        win16::session::SystemConfig config;
        config.drives = {{'C', dir}};
        config.modulePath = {CAPTURE_MODULE_DIR, WIN16_SYSTEM_MODULE_DIR};
        return config;
    }

    std::filesystem::path drive_;
    win16::session::System system_;
    std::ostringstream report_;
};

} // namespace capture
