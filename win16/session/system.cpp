#include "session/system.h"
#include "session/win_ini_settings.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "gdi/cursor_state.h"
#include "user/windows/session_end.h"
#include "win16/user.h"
#include "win16/constants.h"

namespace win16::session {

namespace {

constexpr int kCommRounds = 8;

// How the report of a program's end names the fault that ended it.
const char* FaultName(kernel::TaskFault fault) {
    switch (fault) {
    case kernel::TaskFault::Stack: return "a stack fault";
    case kernel::TaskFault::HostMemory: return "a host memory fault";
    case kernel::TaskFault::DivideByZero: return "a divide by zero";
    case kernel::TaskFault::InvalidInstruction: return "an invalid instruction";
    case kernel::TaskFault::GeneralProtection:
    case kernel::TaskFault::None: break;
    }
    return "a general protection fault";
}

// Why a module name led nowhere, with the modules that are there.
std::string NotThere(const std::vector<std::string>& found) {
    std::string text = "no such module on the module path (";
    if (found.empty()) return text + "which holds none)";
    text += "found: ";
    for (std::size_t i = 0; i < found.size(); ++i)
        text += (i ? ", " : "") + found[i];
    return text + ")";
}

} // namespace

// The backend's raw input, handed to the window manager's system queue.
class System::InputBridge : public display::InputSink {
  public:
    explicit InputBridge(System& system) : system_(system) {}

    void mouseMoved(int x, int y) override { system_.user().postMouseMove(Coordinate(x), Coordinate(y)); }
    void mouseButton(display::MouseButton button, bool down, int x, int y) override {
        POINT at = system_.user().input().cursor();
        if (at.x != x || at.y != y) mouseMoved(x, y);
        system_.user().postButton(ToUser(button), down);
    }
    void key(const display::KeyEvent& e) override {
        system_.user().postKey(e.virtualKey, e.scanCode, e.down, e.extended);
    }
    void quitRequested() override { system_.requestQuit(); }

  private:
    static INT Coordinate(int v) { return static_cast<INT>(std::clamp(v, -32768, 32767)); }
    static user::MouseButton ToUser(display::MouseButton b) {
        switch (b) {
        case display::MouseButton::Left: return user::MouseButton::Left;
        case display::MouseButton::Right: return user::MouseButton::Right;
        case display::MouseButton::Middle: return user::MouseButton::Middle;
        }
        return user::MouseButton::Left;
    }
    System& system_;
};

System::System(SystemConfig config) {
    kernel_ = std::make_unique<kernel::Kernel>();
    gdi_ = std::make_unique<gdi::Gdi>(config.screenWidth, config.screenHeight,
                                      config.paletteScreen ? gdi::ScreenColors::Palette
                                                           : gdi::ScreenColors::TrueColor);
    backend_ = config.backend ? config.backend(gdi_->screen()) : nullptr;
    if (!backend_) backend_ = display::CreateHeadlessBackend(gdi_->screen());
    user_ =
        std::make_unique<user::User>(*kernel_, headless() ? user::ClockMode::Virtual : user::ClockMode::Real);
    // DOS's time of day moves with the clock that timers run on: virtual headless, the host's otherwise.
    if (headless()) kernel_->dosClock().useTicks([u = user_.get()] { return u->clock().now(); });
    input_ = std::make_unique<InputBridge>(*this);
    backend_->setInputSink(input_.get());
    backend_->followCursor(&gdi_->cursor());

    if (!config.modulePath.empty()) kernel_->modules().loader().setSearchPath(config.modulePath);
    for (const auto& [letter, directory] : config.drives)
        if (!kernel_->dosFiles().drives().map(letter, directory))
            setupErrors_.push_back(std::string("drive ") + letter + ": '" + directory.string() +
                                   "' is not a directory");
    wireResources();
    if (!config.windowsDirectory.empty() && !kernel_->profiles().setWindowsDirectory(config.windowsDirectory))
        setupErrors_.push_back("the Windows directory '" + config.windowsDirectory + "' is no DOS path");
    ApplyWinIniSettings(*kernel_, *gdi_, *user_);
    exitHandler_ = kernel_->scheduler().addExitHandler([this](kernel::Task& t) { taskEnded(t); });
    desktop_ = std::make_unique<user::Desktop>(*user_);
    controls_ = std::make_unique<user::controls::ControlLayer>();
    // Dialogs and menus last: they fill the desktop's menu seam and use the controls.
    ui_ = std::make_unique<user::UiLayer>();
    comm_ = std::make_unique<comm::CommLayer>(*user_, config.comPorts);
    for (const std::string& e : comm_->errors())
        setupErrors_.push_back(e);
    help_ = std::make_unique<help::HelpLayer>();
    commdlg_ = std::make_unique<commdlg::CommdlgLayer>();
    settle();
}

System::~System() {
    shutdown();
    kernel_->scheduler().removeExitHandler(exitHandler_);
    backend_->setInputSink(nullptr);
    backend_->followCursor(nullptr);
    // The layers go in the reverse order of their making.
    input_.reset();
    commdlg_.reset();
    help_.reset();
    comm_.reset();
    ui_.reset();
    controls_.reset();
    desktop_.reset();
    kernel_->dosClock().useTicks(nullptr);
    user_.reset();
    backend_.reset();
    gdi_.reset();
    kernel_.reset();
}

display::InputSink& System::input() {
    return *input_;
}

void System::wireResources() {
    kernel::Kernel& k = *kernel_;
    gdi_->setResourceLookup(
        [&k](HINSTANCE instance, LPCSTR name, WORD type) -> std::optional<std::span<const BYTE>> {
            const kernel::Resource* r = k.resources().find(instance, kernel::ResourceName::number(type),
                                                           kernel::ResourceName::fromArgument(name));
            if (!r) return std::nullopt;
            return r->data;
        });
}

HINSTANCE System::start(const std::string& module, const std::string& arguments, std::string& error,
                        ProgramRole role) {
    // A module on no path is told here with what is there, in the session's report rather than a box.
    kernel::ModuleTable& modules = kernel_->modules();
    std::string name = kernel::NormalizeModuleName(module);
    std::vector<std::string> found = modules.loader().available();
    bool there = name.empty() || modules.find(name) || std::binary_search(found.begin(), found.end(), name);
    HINSTANCE instance = there ? modules.startProgram(module, arguments, SW_SHOWNORMAL) : HINSTANCE(2);
    if (instance < 32) {
        error = "cannot start " + module + ": " +
                // Found, yet "file not found": the loader could not find a library it imports.
                (instance == 2    ? (there && !name.empty() ? std::string("a module it needs is missing")
                                                            : NotThere(found))
                 : instance == 11 ? std::string("not a program")
                 : instance == 14 ? std::string("a module it needs is missing")
                                  : "error " + std::to_string(instance));
        programs_.push_back({0, module, true, false, "not started"});
        return 0;
    }
    const kernel::Instance* i = kernel_->modules().instance(instance);
    programs_.push_back({i ? i->task : HTASK(0), module, false, true, "running", role == ProgramRole::Shell});
    settle();
    return instance;
}

void System::taskEnded(kernel::Task& task) {
    for (ProgramRecord& p : programs_) {
        if (p.ended || p.task != task.handle()) continue;
        p.ended = true;
        switch (task.endReason()) {
        case kernel::TaskEnd::Returned:
            p.wentWell = task.exitCode() == 0;
            p.how = "exit code " + std::to_string(task.exitCode());
            break;
        case kernel::TaskEnd::Faulted:
            p.wentWell = false;
            p.how = std::string("ended by ") + FaultName(task.fault());
            break;
        case kernel::TaskEnd::Terminated:
            p.wentWell = shuttingDown_;
            p.how = shuttingDown_ ? "ended with the session" : "terminated";
            break;
        case kernel::TaskEnd::NotResponding:
            p.wentWell = false;
            p.how = "ended for not responding";
            break;
        }
    }
}

bool System::anyProgramRunning() const {
    for (const ProgramRecord& p : programs_)
        if (!p.ended) return true;
    return false;
}

SessionOver System::over() const {
    if (quitRequested_) return SessionOver::WindowClosed;
    if (user_->sessionEnd().ended()) return SessionOver::ExitWindows;
    for (const ProgramRecord& p : programs_)
        if (p.shell && p.ended) return SessionOver::ShellEnded;
    return SessionOver::No;
}

bool System::noProgramShown() const {
    user::Window* desktop = user_->windows().find(user_->desktop());
    if (!desktop) return true;
    for (HWND h : desktop->children)
        if (user::Window* w = user_->windows().find(h);
            w && w->task && w->visibleFlag() && w->life == user::WindowLife::Alive)
            return false;
    return true;
}

bool System::everyProgramWentWell() const {
    for (const ProgramRecord& p : programs_)
        if (!p.wentWell) return false;
    return true;
}

void System::settle() {
    kernel::Scheduler& s = kernel_->scheduler();
    user_->wakeDueTimers();
    s.runUntilIdle();
    // Serial ports move their bytes here; a notification gives its task something to do, whose answer
    // may bring the next. Bounded, so two programs that echo each other still let the session go on.
    for (int round = 0; round < kCommRounds && comm_->poll(); ++round)
        s.runUntilIdle();
    // At rest, the files' held-back writes go to the host, as a disk cache writes back when idle; a
    // display session rests every few milliseconds, so nothing waits long.
    kernel_->dosFiles().flushAll();
    desktop_->paint();
    showCursor();
    backend_->setTitle(title_.current(*user_));
    backend_->present();
}

bool System::power(user::PowerEvent event) {
    bool done = user_->power().handle(*user_, event);
    settle();
    return done;
}

void System::showCursor() {
    // The window manager says which cursor; GDI keeps its shape for the backend to draw.
    if (user_->cursor != shownCursor_) {
        shownCursor_ = user_->cursor;
        for (UINT id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON,
                        IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_HAND})
            if (shownCursor_ && LoadCursor(0, MAKEINTRESOURCE(id)) == shownCursor_)
                if (auto shape = gdi::StandardCursor(static_cast<WORD>(id))) gdi_->cursor().setShape(*shape);
    }
    bool visible = user_->cursorShowCount >= 0;
    if (visible != gdi_->cursor().visible()) gdi_->cursor().show(visible);
    POINT at = user_->input().cursor();
    if (at.x != backend_->cursorX() || at.y != backend_->cursorY()) backend_->setCursorPosition(at.x, at.y);
}

void System::pass(DWORD milliseconds) {
    if (headless()) {
        // Timers and serial port notifications fall due one after the other, each at its own time;
        // one that its task leaves due still lets time go on, a millisecond at a time.
        for (DWORD left = milliseconds; left > 0;) {
            DWORD step = left;
            for (auto next : {user_->timers().nextDue(), comm_->nextDue()}) {
                if (!next) continue;
                LONG until = static_cast<LONG>(*next - user_->clock().now());
                step = std::min<DWORD>(step, static_cast<DWORD>(std::max<LONG>(until, 1)));
            }
            user_->advanceClock(step);
            left -= step;
            settle();
        }
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    do {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline -
                                                                          std::chrono::steady_clock::now());
        int wait = static_cast<int>(std::clamp<long long>(left.count(), 0, 10));
        backend_->pumpEvents(wait);
        settle();
        if (quitRequested_) return;
    } while (std::chrono::steady_clock::now() < deadline);
}

void System::shutdown() {
    if (shuttingDown_) return;
    shuttingDown_ = true;
    // The programs hear that the session ends before their tasks go, so that they may save their work.
    user_->sessionEnd().hostEnding(*user_);
    kernel_->modules().shutdown();
    kernel_->scheduler().shutdown();
    kernel_->scheduler().runUntilIdle();
    kernel_->dosFiles().flushAll();
}

} // namespace win16::session
