// The one object that owns a running win16 system: every layer's state object, the screen backend, and
// the wiring between them (backend input -> the window manager's system queue, window surfaces -> GDI,
// module resources -> LoadIcon). Constructing it installs each layer as the current one.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/comm_layer.h"
#include "commdlg/commdlg_layer.h"
#include "display/screen_backend.h"
#include "gdi/gdi_layer.h"
#include "help/help_layer.h"
#include "kernel/kernel.h"
#include "session/host_title.h"
#include "user/controls/control_layer.h"
#include "user/nonclient/desktop_window.h"
#include "user/ui/ui_layer.h"
#include "user/windows/user_layer.h"

namespace win16::session {

// How one program's run ended, for the session's exit status.
struct ProgramRecord {
    HTASK task = 0;
    std::string module;
    bool ended = false;
    bool wentWell = true; // returned 0, or was ended by the session itself
    std::string how;      // "exit code 3", "ended by a stack fault", ...
    bool shell = false;   // the session ends with it
};

// Whether a program started by the host is the session's shell.
enum class ProgramRole : BYTE { Program, Shell };

// Why a session is over.
enum class SessionOver : BYTE {
    No,
    WindowClosed, // the person closed the host's window
    ExitWindows,  // a program ended it, every top-level window agreeing
    ShellEnded,   // the shell's task ended
};

struct SystemConfig {
    int screenWidth = 640;
    int screenHeight = 480;
    bool paletteScreen = false;
    // Makes the backend over the new screen; nullptr gives a headless one. Its kind decides the clock:
    // real time on a display, the virtual clock headless.
    std::function<std::unique_ptr<display::ScreenBackend>(gdi::Surface&)> backend;
    std::vector<std::filesystem::path> modulePath; // empty: the loader's default
    std::vector<std::pair<char, std::filesystem::path>> drives;
    std::vector<comm::PortDevice> comPorts; // unmapped: COM1 and COM2 are a null-modem pair
    std::string windowsDirectory;           // empty: C:\WINDOWS
};

class System {
  public:
    explicit System(SystemConfig config = {});
    ~System();
    System(const System&) = delete;
    System& operator=(const System&) = delete;

    kernel::Kernel& kernel() { return *kernel_; }
    gdi::Gdi& gdi() { return *gdi_; }
    user::User& user() { return *user_; }
    user::Desktop& desktop() { return *desktop_; }
    display::ScreenBackend& backend() { return *backend_; }
    comm::CommLayer& comm() { return *comm_; }
    bool headless() const { return backend_->kind() == display::BackendKind::Headless; }

    // Errors met while setting up (a drive that is no directory); empty when all went well.
    const std::vector<std::string>& setupErrors() const { return setupErrors_; }

    // Starts a program by module name; the instance, or 0 with `error` saying why.
    HINSTANCE start(const std::string& module, const std::string& arguments, std::string& error,
                    ProgramRole role = ProgramRole::Program);
    const std::vector<ProgramRecord>& programs() const { return programs_; }
    bool anyProgramRunning() const;
    // Whether the session is over, and why.
    SessionOver over() const;
    // No task shows a top-level window: a session without a shell that a person drives ends then (a
    // program that hides its windows does not keep an empty desktop).
    bool noProgramShown() const;
    bool everyProgramWentWell() const;

    // Runs every task that can run, repaints the desktop, puts the cursor where the pointer is and shows
    // the screen. The host calls it after every piece of input and every tick of time.
    void settle();
    // Lets time pass: virtual milliseconds headless (timers fall due in order on the way), real ones on
    // a display (input from the window is handled meanwhile).
    void pass(DWORD milliseconds);
    // The host machine suspends or resumes: the top-level windows hear WM_POWER as from the
    // power-management driver. False for a suspend a window refused.
    bool power(user::PowerEvent event);
    // Input from the backend's window and scripted input arrive the same way.
    display::InputSink& input();
    // The user closed the window.
    bool quitRequested() const { return quitRequested_; }
    void requestQuit() { quitRequested_ = true; }

    // Ends every task (their windows go with them) and unloads every module.
    void shutdown();

  private:
    class InputBridge;
    void wireResources();
    void taskEnded(kernel::Task& task);
    void showCursor();

    std::unique_ptr<kernel::Kernel> kernel_;
    std::unique_ptr<gdi::Gdi> gdi_;
    std::unique_ptr<display::ScreenBackend> backend_;
    std::unique_ptr<user::User> user_;
    std::unique_ptr<user::Desktop> desktop_;
    std::unique_ptr<user::controls::ControlLayer> controls_;
    std::unique_ptr<user::UiLayer> ui_;
    std::unique_ptr<comm::CommLayer> comm_;
    std::unique_ptr<help::HelpLayer> help_;
    std::unique_ptr<commdlg::CommdlgLayer> commdlg_;
    std::unique_ptr<InputBridge> input_;
    std::vector<ProgramRecord> programs_;
    std::vector<std::string> setupErrors_;
    kernel::Scheduler::ExitHandlerId exitHandler_ = 0;
    HCURSOR shownCursor_ = 0;
    HostTitle title_;
    bool quitRequested_ = false;
    bool shuttingDown_ = false;
};

} // namespace win16::session
