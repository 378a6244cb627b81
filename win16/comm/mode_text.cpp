#include "comm/mode_text.h"

#include <array>
#include <cctype>
#include <cstddef>
#include <string>
#include <vector>

#include "kernel/blank_text.h"

namespace win16::comm {
namespace {

struct Rate {
    std::string_view text;
    UINT rate;
};
// Whole rates first, then MODE's two-digit forms.
constexpr std::array kRates{
    Rate{"110", 110},     Rate{"150", 150},     Rate{"300", 300},     Rate{"600", 600},
    Rate{"1200", 1200},   Rate{"2400", 2400},   Rate{"4800", 4800},   Rate{"9600", 9600},
    Rate{"14400", 14400}, Rate{"19200", 19200}, Rate{"38400", 38400}, Rate{"56000", 56000},
    Rate{"11", 110},      Rate{"15", 150},      Rate{"30", 300},      Rate{"60", 600},
    Rate{"12", 1200},     Rate{"24", 2400},     Rate{"48", 4800},     Rate{"96", 9600},
    Rate{"19", 19200},
};

constexpr std::string_view kParities = "noems"; // in the order of NOPARITY..SPACEPARITY

char Lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

std::vector<std::string_view> Fields(std::string_view s) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t comma = s.find(',');
        fields.push_back(kernel::TrimBlanks(s.substr(0, comma)));
        if (comma == std::string_view::npos) return fields;
        s.remove_prefix(comma + 1);
    }
}

} // namespace

std::optional<ModeSettings> ParseModeText(std::string_view text) {
    std::string_view s = kernel::TrimBlanks(text);
    if (s.size() < 4 || Lower(s[0]) != 'c' || Lower(s[1]) != 'o' || Lower(s[2]) != 'm' || s[3] < '1' ||
        s[3] > '9')
        return std::nullopt;
    ModeSettings m;
    m.port = static_cast<BYTE>(s[3] - '1');
    s.remove_prefix(4);
    if (!s.empty() && s.front() == ':') s.remove_prefix(1);

    std::vector<std::string_view> f = Fields(s);
    if (f.size() > 5 || f[0].empty()) return std::nullopt;

    bool known = false;
    for (const Rate& r : kRates)
        if (f[0] == r.text) {
            m.baudRate = r.rate;
            known = true;
            break;
        }
    if (!known) return std::nullopt;
    if (m.baudRate == 110) m.stopBits = 2;

    if (f.size() > 1 && !f[1].empty()) {
        std::size_t p = f[1].size() == 1 ? kParities.find(Lower(f[1][0])) : std::string_view::npos;
        if (p == std::string_view::npos) return std::nullopt;
        m.parity = static_cast<BYTE>(p);
    }
    if (f.size() > 2 && !f[2].empty()) {
        if (f[2].size() != 1 || f[2][0] < '5' || f[2][0] > '8') return std::nullopt;
        m.byteSize = static_cast<BYTE>(f[2][0] - '0');
    }
    if (f.size() > 3 && !f[3].empty()) {
        if (f[3] == "1")
            m.stopBits = 0;
        else if (f[3] == "1.5")
            m.stopBits = 1;
        else if (f[3] == "2")
            m.stopBits = 2;
        else
            return std::nullopt;
    }
    if (f.size() > 4 && !f[4].empty()) {
        if (f[4].size() != 1 || Lower(f[4][0]) != 'p') return std::nullopt;
        m.retry = true;
    }
    return m;
}

std::optional<PortsEntry> ParsePortsEntry(BYTE port, std::string_view value) {
    if (port > 8) return std::nullopt;
    // MODE's fields are the first four; the flow control follows the fourth comma.
    std::size_t fourth = std::string_view::npos;
    int commas = 0;
    for (std::size_t at = value.find(','); at != std::string_view::npos; at = value.find(',', at + 1))
        if (++commas == 4) {
            fourth = at;
            break;
        }
    PortsEntry entry;
    if (fourth != std::string_view::npos) {
        std::string_view flow = kernel::TrimBlanks(value.substr(fourth + 1));
        if (flow.size() > 1) return std::nullopt;
        if (flow.size() == 1) {
            if (Lower(flow[0]) == 'x')
                entry.flow = FlowControl::XonXoff;
            else if (Lower(flow[0]) == 'p')
                entry.flow = FlowControl::Hardware;
            else
                return std::nullopt;
        }
        value = value.substr(0, fourth);
    }
    std::string text = "COM";
    text += static_cast<char>('1' + port);
    text += ':';
    text += value;
    auto mode = ParseModeText(text);
    if (!mode) return std::nullopt;
    entry.mode = *mode;
    return entry;
}

} // namespace win16::comm
