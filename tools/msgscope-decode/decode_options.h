// The command line and trace lines of msgscope-decode, parsed without touching the runtime. Every
// reader here is bounded: bad input gives an error naming the argument, never a partial result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace msgscope::decode {

// A number of the given width: decimal (a leading '-' wraps to the width) or 0x hexadecimal.
std::optional<uint32_t> ParseNumber(std::string_view text, int bits);

// "WM_USER" or "WM_USER+N" (any case, N a number as above) as a message number that fits 16 bits.
inline constexpr uint32_t kUserMessageBase = 0x0400;
std::optional<uint32_t> ParseUserMessage(std::string_view text);

// Far memory the user describes: bytes placed at SEL:OFF.
struct MemoryFill {
    uint16_t selector = 0;
    uint16_t offset = 0;
    std::vector<uint8_t> bytes;
};
// SEL:OFF=DATA, DATA hex pairs ("0a00ff") or a double-quoted text with C escapes (\ooo octal too) and
// a NUL added.
std::optional<MemoryFill> ParseMemoryFill(std::string_view text, std::string* error);

// The decoder's own window classes, which --class may not name, and the longest class name.
inline constexpr const char* kLogClass = "MXDecodeLog";
inline constexpr const char* kFillerClass = "MXDecodeFiller";
inline constexpr size_t kMaxClassName = 255;

// HWND=NAME.
struct ClassName {
    uint16_t hwnd = 0;
    std::string name;
};
std::optional<ClassName> ParseClassName(std::string_view text, std::string* error);

// The 17 option flags in their order, by field name.
extern const char* const kOptionNames[17];
// "none", "all" or names separated by commas: the flags that are on (bit i = kOptionNames[i]).
std::optional<uint32_t> ParseOptionList(std::string_view text, std::string* error);

struct TraceMessage {
    uint16_t kind = 1;
    uint16_t hwnd = 0;
    uint16_t message = 0;
    uint16_t wParam = 0;
    uint32_t lParam = 0;
};

// A message name (catalogue name) to its number, for MESSAGE fields that are not numbers.
using MessageNames = std::function<std::optional<uint16_t>(std::string_view name)>;

// HWND MESSAGE WPARAM LPARAM, from four fields.
std::optional<TraceMessage> ParseMessageFields(const std::vector<std::string_view>& fields, uint16_t kind,
                                               const MessageNames& names, std::string* error);

// One trace line, "[KIND] HWND MESSAGE WPARAM LPARAM" with '#' starting a comment. An empty or comment
// line gives no message and no error.
struct TraceLine {
    std::optional<TraceMessage> message;
    std::string error; // set when the line is bad
};
TraceLine ParseTraceLine(std::string_view line, uint16_t defaultKind, const MessageNames& names);

struct Options {
    uint32_t optionFlags = 0;
    bool optionsGiven = false;
    bool showHandles = false;
    bool help = false;
    uint16_t kind = 1;
    struct Include {
        bool commands; // --commands (WM_COMMAND names) or --messages (WM_USER names)
        std::string path;
    };
    std::vector<Include> includes;
    std::vector<ClassName> classes;
    std::vector<MemoryFill> memory;
    std::vector<std::string> traces;  // "-" is standard input
    std::vector<std::string> message; // HWND MESSAGE WPARAM LPARAM, when given on the command line
};

struct OptionsError {
    std::string message; // one line naming the argument
};

std::variant<Options, OptionsError> ParseCommandLine(const std::vector<std::string>& args);

extern const char* const kHelpText;

} // namespace msgscope::decode
