// The session host's command line.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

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

struct SessionOptions {
    BackendChoice backend = BackendChoice::Automatic;
    int screenWidth = 640;
    int screenHeight = 480;
    int scale = 1;
    // --colors 256: a palette screen; otherwise true colour.
    bool paletteScreen = false;
    std::optional<std::string> script;
    std::vector<DriveMapping> drives;
    std::vector<std::string> modulePath;
    std::vector<ProgramToRun> programs;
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
