// Input scripts: one command a line, driving a session through the system queue like a person would.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "user/windows/power_management.h"

namespace win16::session {

enum class MouseButton { Left, Right, Middle };

struct RunCommand {
    std::string module;
    std::string arguments;
};
struct MoveCommand {
    int x, y;
};
struct ButtonCommand {
    MouseButton button;
    bool down;
};
struct ClickCommand {
    MouseButton button;
    bool twice; // dblclick
};
struct DragCommand {
    int x1, y1, x2, y2;
};
struct KeyCommand {
    uint8_t virtualKey;
    bool shift, control, alt;
};
struct TypeCommand {
    std::string text;
};
struct WaitCommand {
    uint32_t milliseconds;
};
struct SnapshotCommand {
    std::string path;
};
struct ExpectWindowCommand {
    std::string title;
    bool present;
};
struct ExpectFileCommand {
    std::string path;
    std::string text;
};
// The host machine suspending or resuming, as its power-management driver reports it.
struct PowerCommand {
    user::PowerEvent event;
};
struct QuitCommand {};

using ScriptAction = std::variant<RunCommand, MoveCommand, ButtonCommand, ClickCommand, DragCommand,
                                  KeyCommand, TypeCommand, WaitCommand, SnapshotCommand, ExpectWindowCommand,
                                  ExpectFileCommand, PowerCommand, QuitCommand>;

struct ScriptLine {
    int line;
    ScriptAction action;
};

struct Script {
    std::string fileName;
    std::vector<ScriptLine> lines;
};

// "FILE:LINE: message", the form every script error takes.
struct ScriptError {
    std::string message;
};

// Parses a whole script. Blank lines and lines starting with '#' are skipped. The first bad line stops
// the parse with its position; nothing of a bad script runs.
std::variant<Script, ScriptError> ParseScript(std::string_view text, const std::string& fileName);

// The virtual-key code for a key name ("F1", "Enter", "A", "VK_TAB", ...), case-insensitive.
std::optional<uint8_t> VirtualKeyFromName(std::string_view name);

} // namespace win16::session
