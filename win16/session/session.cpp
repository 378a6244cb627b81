#include "session/session.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kernel/task_watchdog.h"
#include "session/script_file.h"
#include "session/script_runner.h"
#include "session/system.h"

namespace win16::session {
namespace {

// How long the display loop waits for input when nothing else is due.
constexpr int kIdleWaitMs = 15;

// Where the modules are when nobody says: the modules folder beside the program itself (the build), or
// lib/win16/modules beside its bin/ (an installed runtime).
std::vector<std::filesystem::path> DefaultModulePath() {
    if (const char* env = std::getenv("WIN16_MODULE_PATH"); env && *env) return {};
    std::error_code ec;
    auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    std::filesystem::path beside = self.parent_path() / "modules";
    std::filesystem::path installed = self.parent_path().parent_path() / "lib" / "win16" / "modules";
    if (!std::filesystem::is_directory(beside, ec) && std::filesystem::is_directory(installed, ec))
        return {installed};
    return {beside};
}

SystemConfig ConfigFor(const SessionOptions& o, std::ostream& report) {
    SystemConfig c;
    c.screenWidth = o.screenWidth;
    c.screenHeight = o.screenHeight;
    c.paletteScreen = o.paletteScreen;
    auto choice = o.backend == BackendChoice::Headless ? display::BackendChoice::Headless
                                                       : display::BackendChoice::Automatic;
    int scale = o.scale;
    c.backend = [choice, scale, &report](gdi::Surface& screen) {
        std::string error;
        auto backend = display::CreateBackend(choice, screen, scale, error);
        if (!error.empty()) report << "win16: " << error << "; going on headless\n";
        return backend;
    };
    // A program of one's own still finds the system's modules (COMMDLG, WINHELP) after its own folder.
    for (const std::string& d : o.modulePath)
        c.modulePath.emplace_back(d);
    for (auto& d : DefaultModulePath())
        c.modulePath.push_back(std::move(d));
    for (const DriveMapping& d : o.drives)
        c.drives.emplace_back(d.letter, d.directory);
    for (const ComPortMapping& m : o.comPorts)
        c.comPorts.push_back({m.port, m.device});
    c.windowsDirectory = o.windowsDirectory.value_or("");
    return c;
}

// A person drives the session: until the window closes, a program ends the session or the shell ends;
// without a shell also once no program shows a window (a desktop started empty stays until its window
// is closed).
void RunAtDisplay(System& system) {
    bool empty = system.programs().empty();
    bool shell = std::any_of(system.programs().begin(), system.programs().end(),
                             [](const ProgramRecord& p) { return p.shell; });
    while (system.over() == SessionOver::No && (empty || shell || !system.noProgramShown())) {
        system.backend().pumpEvents(kIdleWaitMs);
        system.settle();
    }
}

const char* OverText(SessionOver why) {
    switch (why) {
    case SessionOver::ExitWindows: return "a program ended the session";
    case SessionOver::ShellEnded: return "the shell ended";
    case SessionOver::WindowClosed:
    case SessionOver::No: break;
    }
    return nullptr;
}

} // namespace

int RunSession(const SessionOptions& options, std::ostream& report) {
    std::optional<Script> script;
    if (options.script) {
        auto loaded = LoadScriptFile(*options.script);
        if (auto* error = std::get_if<ScriptError>(&loaded)) {
            report << error->message << "\n";
            return kSessionBadInput;
        }
        script = std::get<Script>(std::move(loaded));
    }

    System system(ConfigFor(options, report));
    if (options.watchdogMs) kernel::TaskWatchdog::setLimit(std::chrono::milliseconds(*options.watchdogMs));
    bool wentWell = system.setupErrors().empty();
    for (const std::string& e : system.setupErrors())
        report << "win16: " << e << "\n";
    for (const std::string& n : system.comm().notes())
        report << "win16: " << n << std::endl; // a host program may be waiting to connect

    report << "win16: " << options.screenWidth << "x" << options.screenHeight << " desktop, "
           << (system.headless() ? "headless on the virtual clock" : "in a window on real time") << "\n";
    std::vector<std::pair<ProgramToRun, ProgramRole>> starts;
    if (options.shell) starts.emplace_back(*options.shell, ProgramRole::Shell);
    for (const ProgramToRun& p : options.programs)
        starts.emplace_back(p, ProgramRole::Program);
    for (const auto& [p, role] : starts) {
        std::string error;
        if (!system.start(p.module, p.arguments, error, role))
            report << "win16: " << error << "\n";
        else
            report << "win16: started " << p.module << "\n";
    }

    if (script) {
        ScriptResult r = ScriptRunner(system, report).run(*script);
        wentWell = wentWell && r.wentWell();
        report << "win16: " << script->fileName << ": " << (r.completed ? "played" : "stopped") << ", "
               << r.failedChecks << " failed check(s)\n";
    } else if (!system.headless()) {
        RunAtDisplay(system);
    }
    // Headless without a script nothing more can happen once every task waits: the session ends.
    if (const char* why = OverText(system.over())) report << "win16: " << why << "\n";

    system.shutdown();
    // A program that never started was reported when it failed to.
    for (const ProgramRecord& p : system.programs())
        if (p.task)
            report << "win16: " << p.module << ": " << p.how << (p.wentWell ? "" : " (not well)") << "\n";
    wentWell = wentWell && system.everyProgramWentWell();
    return wentWell ? kSessionWentWell : kSessionFailed;
}

} // namespace win16::session
