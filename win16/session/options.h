// The session host's command line.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "display/screen_backend.h"

namespace win16::session {

enum class BackendChoice { Automatic, Headless };

struct ProgramToRun {
    std::string module;
    std::string arguments;
};

struct DriveMapping {
    char letter;
    std::string directory;
};

// --com N=DEVICE: COMN leads to a host character device, or to a new pseudo-terminal for "pty".
struct ComPortMapping {
    int port;
    std::string device;
};

struct SessionOptions {
    BackendChoice backend = BackendChoice::Automatic;
    int screenWidth = 640;
    int screenHeight = 480;
    int scale = 1; // 1 to display::kMaxScale, or display::kAutoScale
    // --colors 256: a palette screen; otherwise true colour.
    bool paletteScreen = false;
    std::optional<std::string> script;
    std::vector<DriveMapping> drives;
    std::vector<ComPortMapping> comPorts;
    // Where WIN.INI and the other initialization files are ("C:\\WINDOWS" when unset).
    std::optional<std::string> windowsDirectory;
    std::vector<std::string> modulePath;
    std::vector<ProgramToRun> programs;
    std::optional<ProgramToRun> shell; // started first; the session ends when it does
    // How long a program may run without yielding before it is ended as not responding; 0: never.
    // Unset: the runtime's default.
    std::optional<int> watchdogMs;
    bool help = false;
};

struct OptionsError {
    std::string message;
};

std::variant<SessionOptions, OptionsError> ParseOptions(const std::vector<std::string>& args);

// What --help prints.
const char* UsageText();

} // namespace win16::session
