#include "decode_options.h"

#include <cctype>

namespace msgscope::decode {

const char* const kOptionNames[17] = {
    "mouse",  "input",    "other",        "window",        "init",     "clipboard",
    "system", "dde",      "nonClient",    "communication", "timer",    "printer",
    "mdi",    "ctlcolor", "notification", "unknown",       "allIdles",
};

const char* const kHelpText =
    "Usage: msgscope-decode [OPTIONS] [HWND MESSAGE WPARAM LPARAM]\n"
    "\n"
    "Runs Msgscope's message description on messages given as numbers and prints, for every message it\n"
    "shows, what the log's output file receives: the summary, CR LF, the detail, CR LF CR LF. A message\n"
    "that is not shown prints nothing there; a line on standard error says which option shows it.\n"
    "\n"
    "Options:\n"
    "  --options LIST       the option flags that are on, comma-separated (mouse,input,other,window,init,\n"
    "                       clipboard,system,dde,nonClient,communication,timer,printer,mdi,ctlcolor,\n"
    "                       notification,unknown,allIdles), none or all; default: input,other,window,\n"
    "                       init,system,unknown\n"
    "  --show-handles       summaries begin with the window handle\n"
    "  --kind 0|1           the captured record: 0 a MSG, 1 a CWPSTRUCT (default 1)\n"
    "  --commands FILE      read WM_COMMAND identifier names from a header file (as Include > WM_COMMAND)\n"
    "  --messages FILE      read message names from WM_USER up from a header file (as Include > Main)\n"
    "                       --commands and --messages run in the order given, each as its menu command\n"
    "  --class HWND=NAME    a window with this handle exists and its class name is NAME\n"
    "  --mem SEL:OFF=DATA   far memory at SEL:OFF holds DATA: hex bytes (0a00ff) or a double-quoted text\n"
    "                       with C escapes (\\n \\xHH \\ooo ...) and a NUL added. Segment SEL is writable\n"
    "                       and ends right after the last byte given for it; a global-memory handle\n"
    "                       equal to SEL names it.\n"
    "                       SEL must be a selector value the runtime hands out (low three bits set: 0x0107)\n"
    "  --trace FILE         messages from a file (- for standard input), one a line of at most 4096\n"
    "                       characters: [KIND] HWND MESSAGE WPARAM LPARAM, # starts a comment; the\n"
    "                       description's state carries from line to line\n"
    "  --help               this text\n"
    "\n"
    "Numbers are decimal (a leading - wraps to the field's width) or 0x hexadecimal. MESSAGE may also be a\n"
    "standard message name (WM_CLOSE), a name of the message catalogue, or WM_USER+N. Bad input (a FILE\n"
    "that is no regular file too), far memory that runs out or an output that cannot be written give\n"
    "exit status 2 and one line on standard error naming the argument or the trace line.\n";

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::string Quote(std::string_view text) {
    // Error lines stay one line and short, whatever the input holds.
    std::string out;
    for (char c : text.substr(0, 60))
        out += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? '?' : c;
    if (text.size() > 60) out += "...";
    return "'" + out + "'";
}

std::optional<std::string> ParseQuoted(std::string_view text) {
    if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::nullopt;
    std::string out;
    for (size_t i = 1; i + 1 < text.size(); ++i) {
        char c = text[i];
        if (c == '"') return std::nullopt; // an inner quote must be escaped
        if (c != '\\') {
            out += c;
            continue;
        }
        if (++i + 1 > text.size() - 1) return std::nullopt; // a lone backslash before the closing quote
        char e = text[i];
        switch (e) {
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case '\'': out += '\''; break;
        case 'x': {
            int value = 0, digits = 0;
            while (digits < 2 && i + 1 < text.size() - 1 && HexDigit(text[i + 1]) >= 0) {
                value = value * 16 + HexDigit(text[++i]);
                ++digits;
            }
            if (digits == 0) return std::nullopt;
            out += static_cast<char>(value);
            break;
        }
        default: {
            // \ooo: one to three octal digits, as in C ("\0" is NUL, "\011" a tab).
            if (e < '0' || e > '7') return std::nullopt;
            int value = e - '0';
            for (int digits = 1;
                 digits < 3 && i + 1 < text.size() - 1 && text[i + 1] >= '0' && text[i + 1] <= '7'; ++digits)
                value = value * 8 + (text[++i] - '0');
            if (value > 0xFF) return std::nullopt;
            out += static_cast<char>(value);
            break;
        }
        }
    }
    return out;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        size_t start = i;
        while (i < line.size() && !std::isspace(static_cast<unsigned char>(line[i])))
            ++i;
        if (i > start) fields.push_back(line.substr(start, i - start));
    }
    return fields;
}

} // namespace

std::optional<uint32_t> ParseNumber(std::string_view text, int bits) {
    const uint64_t max = (uint64_t{1} << bits) - 1;
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        uint64_t value = 0;
        for (char c : text.substr(2)) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            value = value * 16 + static_cast<uint64_t>(d);
            if (value > max) return std::nullopt;
        }
        return static_cast<uint32_t>(value);
    }
    bool negative = !text.empty() && text[0] == '-';
    if (negative) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + static_cast<uint64_t>(c - '0');
        if (value > max) return std::nullopt;
    }
    if (negative) {
        // From -2^(bits-1): the value wraps to the field's width as the 16- or 32-bit field holds it.
        if (value > (max >> 1) + 1) return std::nullopt;
        value = (~value + 1) & max;
    }
    return static_cast<uint32_t>(value);
}

std::optional<uint32_t> ParseUserMessage(std::string_view text) {
    constexpr std::string_view prefix = "WM_USER";
    if (text.size() < prefix.size()) return std::nullopt;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) != prefix[i]) return std::nullopt;
    text.remove_prefix(prefix.size());
    if (text.empty()) return kUserMessageBase;
    if (text[0] != '+' || text.size() == 1 || text[1] == '-') return std::nullopt;
    auto offset = ParseNumber(text.substr(1), 16);
    if (!offset || *offset > 0xFFFF - kUserMessageBase) return std::nullopt;
    return kUserMessageBase + *offset;
}

std::optional<MemoryFill> ParseMemoryFill(std::string_view text, std::string* error) {
    size_t colon = text.find(':');
    size_t equals = text.find('=');
    if (colon == std::string_view::npos || equals == std::string_view::npos || colon > equals) {
        *error = "--mem " + Quote(text) + ": expected SEL:OFF=DATA";
        return std::nullopt;
    }
    auto selector = ParseNumber(text.substr(0, colon), 16);
    auto offset = ParseNumber(text.substr(colon + 1, equals - colon - 1), 16);
    if (!selector || !offset) {
        *error = "--mem " + Quote(text) + ": bad selector or offset";
        return std::nullopt;
    }
    if ((*selector & 7) != 7 || (*selector >> 3) == 0) {
        *error = "--mem " + Quote(text) + ": selector must have its low three bits set";
        return std::nullopt;
    }
    MemoryFill fill;
    fill.selector = static_cast<uint16_t>(*selector);
    fill.offset = static_cast<uint16_t>(*offset);
    std::string_view data = text.substr(equals + 1);
    if (!data.empty() && data.front() == '"') {
        auto quoted = ParseQuoted(data);
        if (!quoted) {
            *error = "--mem " + Quote(text) + ": bad quoted text";
            return std::nullopt;
        }
        fill.bytes.assign(quoted->begin(), quoted->end());
        fill.bytes.push_back(0);
    } else {
        if (data.empty() || data.size() % 2) {
            *error = "--mem " + Quote(text) + ": expected hex bytes or a quoted text";
            return std::nullopt;
        }
        for (size_t i = 0; i < data.size(); i += 2) {
            int hi = HexDigit(data[i]), lo = HexDigit(data[i + 1]);
            if (hi < 0 || lo < 0) {
                *error = "--mem " + Quote(text) + ": bad hex byte";
                return std::nullopt;
            }
            fill.bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
        }
    }
    if (fill.offset + fill.bytes.size() > 0x10000) {
        *error = "--mem " + Quote(text) + ": data runs past 64 KiB";
        return std::nullopt;
    }
    return fill;
}

std::optional<ClassName> ParseClassName(std::string_view text, std::string* error) {
    size_t equals = text.find('=');
    auto hwnd = equals == std::string_view::npos ? std::nullopt : ParseNumber(text.substr(0, equals), 16);
    if (!hwnd || *hwnd == 0 || equals + 1 >= text.size()) {
        *error = "--class " + Quote(text) + ": expected HWND=NAME with a nonzero handle";
        return std::nullopt;
    }
    std::string_view name = text.substr(equals + 1);
    if (name.size() > kMaxClassName) {
        *error = "--class " + Quote(text) + ": a class name has at most " + std::to_string(kMaxClassName) +
                 " characters";
        return std::nullopt;
    }
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            *error = "--class " + Quote(text) + ": a class name cannot hold control characters";
            return std::nullopt;
        }
    for (const char* own : {kLogClass, kFillerClass})
        if (EqualIgnoringCase(name, own)) {
            *error = "--class " + Quote(text) + ": " + own + " is the decoder's own window class";
            return std::nullopt;
        }
    return ClassName{static_cast<uint16_t>(*hwnd), std::string(name)};
}

std::optional<uint32_t> ParseOptionList(std::string_view text, std::string* error) {
    if (text == "none") return 0u;
    if (text == "all") return (1u << 17) - 1;
    uint32_t flags = 0;
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string_view name =
            text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        int found = -1;
        for (int i = 0; i < 17; ++i)
            if (name == kOptionNames[i]) found = i;
        if (found < 0) {
            *error = "--options: unknown option " + Quote(name);
            return std::nullopt;
        }
        flags |= 1u << found;
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return flags;
}

std::optional<TraceMessage> ParseMessageFields(const std::vector<std::string_view>& fields, uint16_t kind,
                                               const MessageNames& names, std::string* error) {
    static const char* const labels[] = {"HWND", "MESSAGE", "WPARAM", "LPARAM"};
    if (fields.size() != 4) {
        *error = "expected HWND MESSAGE WPARAM LPARAM";
        return std::nullopt;
    }
    TraceMessage m;
    m.kind = kind;
    for (int i = 0; i < 4; ++i) {
        auto value = ParseNumber(fields[i], i == 3 ? 32 : 16);
        if (!value && i == 1) value = ParseUserMessage(fields[i]);
        if (!value && i == 1 && names) {
            if (auto named = names(fields[i])) value = *named;
        }
        if (!value) {
            *error = std::string("bad ") + labels[i] + " " + Quote(fields[i]);
            return std::nullopt;
        }
        switch (i) {
        case 0: m.hwnd = static_cast<uint16_t>(*value); break;
        case 1: m.message = static_cast<uint16_t>(*value); break;
        case 2: m.wParam = static_cast<uint16_t>(*value); break;
        case 3: m.lParam = *value; break;
        }
    }
    return m;
}

TraceLine ParseTraceLine(std::string_view line, uint16_t defaultKind, const MessageNames& names) {
    TraceLine result;
    size_t hash = line.find('#');
    if (hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> fields = SplitFields(line);
    if (fields.empty()) return result;
    uint16_t kind = defaultKind;
    if (fields.size() == 5) {
        if (fields[0] != "0" && fields[0] != "1") {
            result.error = "bad KIND " + Quote(fields[0]) + " (0 or 1)";
            return result;
        }
        kind = fields[0] == "1" ? 1 : 0;
        fields.erase(fields.begin());
    }
    result.message = ParseMessageFields(fields, kind, names, &result.error);
    if (!result.message && result.error.empty()) result.error = "bad line";
    return result;
}

std::variant<Options, OptionsError> ParseCommandLine(const std::vector<std::string>& args) {
    Options options;
    std::string error;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string* out) {
            if (i + 1 >= args.size()) return false;
            *out = args[++i];
            return true;
        };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--show-handles") {
            options.showHandles = true;
        } else if (arg == "--options" || arg == "--kind" || arg == "--commands" || arg == "--messages" ||
                   arg == "--class" || arg == "--mem" || arg == "--trace") {
            if (!value(&v)) return OptionsError{arg + ": missing value"};
            if (arg == "--options") {
                auto flags = ParseOptionList(v, &error);
                if (!flags) return OptionsError{error};
                options.optionFlags = *flags;
                options.optionsGiven = true;
            } else if (arg == "--kind") {
                if (v != "0" && v != "1") return OptionsError{"--kind " + Quote(v) + ": expected 0 or 1"};
                options.kind = v == "1" ? 1 : 0;
            } else if (arg == "--commands" || arg == "--messages") {
                options.includes.push_back({arg == "--commands", v});
            } else if (arg == "--class") {
                auto name = ParseClassName(v, &error);
                if (!name) return OptionsError{error};
                options.classes.push_back(*name);
            } else if (arg == "--mem") {
                auto fill = ParseMemoryFill(v, &error);
                if (!fill) return OptionsError{error};
                options.memory.push_back(std::move(*fill));
            } else {
                options.traces.push_back(v);
            }
        } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
            return OptionsError{arg + ": unknown option"};
        } else {
            options.message.push_back(arg);
        }
    }
    if (!options.message.empty() && options.message.size() != 4)
        return OptionsError{"expected HWND MESSAGE WPARAM LPARAM, got " +
                            std::to_string(options.message.size()) + " values"};
    return options;
}

} // namespace msgscope::decode
