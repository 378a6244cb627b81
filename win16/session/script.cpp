#include "session/script.h"

#include <array>
#include <cctype>
#include <charconv>

namespace win16::session {
namespace {

constexpr size_t kMaxLineLength = 4096;
constexpr long kMaxWaitMs = 24L * 60 * 60 * 1000;

struct KeyName {
    const char* name;
    uint8_t code;
};

// Names a script may use for keys, besides single letters and digits, F1-F24 and VK_ names of these.
constexpr std::array<KeyName, 43> kKeyNames{{
    {"BACK", 0x08},      {"BACKSPACE", 0x08}, {"TAB", 0x09},      {"CLEAR", 0x0C},    {"RETURN", 0x0D},
    {"ENTER", 0x0D},     {"SHIFT", 0x10},     {"CONTROL", 0x11},  {"CTRL", 0x11},     {"MENU", 0x12},
    {"ALT", 0x12},       {"PAUSE", 0x13},     {"CAPITAL", 0x14},  {"CAPSLOCK", 0x14}, {"ESCAPE", 0x1B},
    {"ESC", 0x1B},       {"SPACE", 0x20},     {"PRIOR", 0x21},    {"PAGEUP", 0x21},   {"NEXT", 0x22},
    {"PAGEDOWN", 0x22},  {"END", 0x23},       {"HOME", 0x24},     {"LEFT", 0x25},     {"UP", 0x26},
    {"RIGHT", 0x27},     {"DOWN", 0x28},      {"SNAPSHOT", 0x2C}, {"INSERT", 0x2D},   {"INS", 0x2D},
    {"DELETE", 0x2E},    {"DEL", 0x2E},       {"HELP", 0x2F},     {"MULTIPLY", 0x6A}, {"ADD", 0x6B},
    {"SEPARATOR", 0x6C}, {"SUBTRACT", 0x6D},  {"DECIMAL", 0x6E},  {"DIVIDE", 0x6F},   {"NUMLOCK", 0x90},
    {"SCROLL", 0x91},    {"APPS", 0x5D},      {"SELECT", 0x29},
}};

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Splits a line into words; a double-quoted word may hold blanks and the escapes \" \\ \n \t.
class Tokenizer {
  public:
    explicit Tokenizer(std::string_view line) : line_(line) {}

    bool atEnd() {
        skipBlanks();
        return pos_ >= line_.size();
    }
    std::optional<std::string> word() {
        skipBlanks();
        if (pos_ >= line_.size() || line_[pos_] == '"') return std::nullopt;
        size_t start = pos_;
        while (pos_ < line_.size() && !std::isspace(static_cast<unsigned char>(line_[pos_])))
            ++pos_;
        return std::string(line_.substr(start, pos_ - start));
    }
    // A quoted text; error names what went wrong.
    std::optional<std::string> quoted(std::string& error) {
        skipBlanks();
        if (pos_ >= line_.size() || line_[pos_] != '"') {
            error = "expected a double-quoted text";
            return std::nullopt;
        }
        std::string out;
        for (++pos_; pos_ < line_.size(); ++pos_) {
            char c = line_[pos_];
            if (c == '"') {
                ++pos_;
                return out;
            }
            if (c == '\\' && pos_ + 1 < line_.size()) {
                char e = line_[++pos_];
                switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case '\\': out += '\\'; break;
                case '"': out += '"'; break;
                default: error = std::string("unknown escape \\") + e; return std::nullopt;
                }
                continue;
            }
            out += c;
        }
        error = "unterminated text";
        return std::nullopt;
    }
    std::string rest() {
        skipBlanks();
        std::string out(line_.substr(pos_));
        while (!out.empty() && std::isspace(static_cast<unsigned char>(out.back())))
            out.pop_back();
        pos_ = line_.size();
        return out;
    }

  private:
    void skipBlanks() {
        while (pos_ < line_.size() && std::isspace(static_cast<unsigned char>(line_[pos_])))
            ++pos_;
    }
    std::string_view line_;
    size_t pos_ = 0;
};

std::optional<long> Number(const std::optional<std::string>& word, long lo, long hi) {
    if (!word) return std::nullopt;
    long value = 0;
    auto [end, ec] = std::from_chars(word->data(), word->data() + word->size(), value);
    if (ec != std::errc() || end != word->data() + word->size() || value < lo || value > hi)
        return std::nullopt;
    return value;
}

std::optional<MouseButton> Button(std::string_view word) {
    std::string w = Upper(word);
    if (w == "LEFT") return MouseButton::Left;
    if (w == "RIGHT") return MouseButton::Right;
    if (w == "MIDDLE") return MouseButton::Middle;
    return std::nullopt;
}

std::optional<KeyCommand> KeyCombination(std::string_view text) {
    KeyCommand key{0, false, false, false};
    while (true) {
        size_t plus = text.find('+', 1);
        std::string part = Upper(text.substr(0, plus));
        if (plus == std::string_view::npos) {
            auto vk = VirtualKeyFromName(part);
            if (!vk) return std::nullopt;
            key.virtualKey = *vk;
            return key;
        }
        if (part == "SHIFT")
            key.shift = true;
        else if (part == "CTRL" || part == "CONTROL")
            key.control = true;
        else if (part == "ALT")
            key.alt = true;
        else
            return std::nullopt;
        text.remove_prefix(plus + 1);
        if (text.empty()) return std::nullopt;
    }
}

using Parsed = std::variant<ScriptAction, std::string>; // the action, or what is wrong

Parsed ParseLine(std::string_view line) {
    constexpr long kCoord = 32767;
    Tokenizer t(line);
    std::string verb = Upper(t.word().value_or(""));
    std::string error;
    auto coordinate = [&] { return Number(t.word(), -kCoord - 1, kCoord); };
    auto done = [&](ScriptAction a) -> Parsed {
        if (!t.atEnd()) return std::string("unexpected text after the command");
        return a;
    };

    if (verb == "RUN") {
        auto module = t.word();
        if (!module) return std::string("run needs a module name");
        return RunCommand{Upper(*module), t.rest()};
    }
    if (verb == "MOVE") {
        auto x = coordinate(), y = coordinate();
        if (!x || !y) return std::string("move needs two coordinates");
        return done(MoveCommand{int(*x), int(*y)});
    }
    if (verb == "DOWN" || verb == "UP") {
        auto b = t.word();
        auto button = b ? Button(*b) : std::optional<MouseButton>(MouseButton::Left);
        if (!button) return std::string("unknown mouse button '") + *b + "'";
        return done(ButtonCommand{*button, verb == "DOWN"});
    }
    if (verb == "CLICK" || verb == "DBLCLICK") {
        auto b = t.word();
        auto button = b ? Button(*b) : std::optional<MouseButton>(MouseButton::Left);
        if (!button) return std::string("unknown mouse button '") + *b + "'";
        return done(ClickCommand{*button, verb == "DBLCLICK"});
    }
    if (verb == "DRAG") {
        auto x1 = coordinate(), y1 = coordinate(), x2 = coordinate(), y2 = coordinate();
        if (!x1 || !y1 || !x2 || !y2) return std::string("drag needs four coordinates");
        return done(DragCommand{int(*x1), int(*y1), int(*x2), int(*y2)});
    }
    if (verb == "KEY") {
        auto name = t.word();
        if (!name) return std::string("key needs a key name");
        auto key = KeyCombination(*name);
        if (!key) return std::string("unknown key '") + *name + "'";
        return done(*key);
    }
    if (verb == "TYPE") {
        auto text = t.quoted(error);
        if (!text) return "type: " + error;
        return done(TypeCommand{*text});
    }
    if (verb == "WAIT") {
        auto ms = Number(t.word(), 0, kMaxWaitMs);
        if (!ms) return std::string("wait needs milliseconds from 0 to ") + std::to_string(kMaxWaitMs);
        return done(WaitCommand{uint32_t(*ms)});
    }
    if (verb == "SNAPSHOT") {
        auto path = t.word();
        if (!path) return std::string("snapshot needs a file name");
        return done(SnapshotCommand{*path});
    }
    if (verb == "EXPECT") {
        std::string what = Upper(t.word().value_or(""));
        bool present = true;
        if (what == "NO") {
            present = false;
            what = Upper(t.word().value_or(""));
            if (what != "WINDOW") return std::string("expected 'expect no window \"TITLE\"'");
        }
        if (what == "WINDOW") {
            auto title = t.quoted(error);
            if (!title) return "expect window: " + error;
            return done(ExpectWindowCommand{*title, present});
        }
        if (what == "FILE") {
            auto path = t.word();
            if (!path) return std::string("expect file needs a file name");
            if (Upper(t.word().value_or("")) != "CONTAINS")
                return std::string("expected 'contains' after the file");
            auto text = t.quoted(error);
            if (!text) return "expect file: " + error;
            return done(ExpectFileCommand{*path, *text});
        }
        return std::string("expect takes 'window', 'no window' or 'file'");
    }
    if (verb == "POWER") {
        std::string what = Upper(t.word().value_or(""));
        if (what == "SUSPEND") return done(PowerCommand{user::PowerEvent::Suspend});
        if (what == "RESUME") return done(PowerCommand{user::PowerEvent::Resume});
        if (what == "CRITICAL") return done(PowerCommand{user::PowerEvent::Critical});
        return std::string("power takes 'suspend', 'resume' or 'critical'");
    }
    if (verb == "QUIT") return done(QuitCommand{});
    return std::string("unknown command '") + verb + "'";
}

} // namespace

std::optional<uint8_t> VirtualKeyFromName(std::string_view name) {
    std::string n = Upper(name);
    if (n.rfind("VK_", 0) == 0) n = n.substr(3);
    if (n.size() == 1 &&
        (std::isupper(static_cast<unsigned char>(n[0])) || std::isdigit(static_cast<unsigned char>(n[0]))))
        return static_cast<uint8_t>(n[0]);
    if (n.size() >= 2 && n[0] == 'F') {
        long f = 0;
        auto [end, ec] = std::from_chars(n.data() + 1, n.data() + n.size(), f);
        if (ec == std::errc() && end == n.data() + n.size() && f >= 1 && f <= 24)
            return static_cast<uint8_t>(0x6F + f);
    }
    if (n.rfind("NUMPAD", 0) == 0 && n.size() == 7 && std::isdigit(static_cast<unsigned char>(n[6])))
        return static_cast<uint8_t>(0x60 + (n[6] - '0'));
    for (const KeyName& k : kKeyNames)
        if (n == k.name) return k.code;
    return std::nullopt;
}

std::variant<Script, ScriptError> ParseScript(std::string_view text, const std::string& fileName) {
    Script script{fileName, {}};
    int number = 0;
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl);
        text.remove_prefix(nl == std::string_view::npos ? text.size() : nl + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        auto where = fileName + ":" + std::to_string(number) + ": ";
        if (line.size() > kMaxLineLength)
            return ScriptError{where + "line longer than " + std::to_string(kMaxLineLength) + " characters"};
        size_t first = line.find_first_not_of(" \t");
        if (first == std::string_view::npos || line[first] == '#') continue;
        Parsed parsed = ParseLine(line);
        if (auto* problem = std::get_if<std::string>(&parsed)) return ScriptError{where + *problem};
        script.lines.push_back({number, std::get<ScriptAction>(parsed)});
    }
    return script;
}

} // namespace win16::session
