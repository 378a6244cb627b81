// The MS-DOS MODE form of a port's settings that BuildCommDCB reads: "COM1:9600,n,8,1".
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "win16/types.h"

namespace win16::comm {

struct ModeSettings {
    BYTE port = 0;      // 0 for COM1
    UINT baudRate = 0;  // in bits per second
    BYTE byteSize = 7;  // MODE's defaults where a field is left out
    BYTE parity = 2;    // EVENPARITY
    BYTE stopBits = 0;  // ONESTOPBIT, TWOSTOPBITS at 110 bits per second
    bool retry = false; // the trailing "p": keep trying while the line is held
};

// COMn (n from 1 to 9, any letter case), an optional colon, then rate, parity (n, o, e, m, s), data
// bits (5 to 8), stop bits (1, 1.5, 2) and retry (p), separated by commas; blanks around the fields are
// allowed, and a field may be empty to keep its default. The rate may be given whole or by MODE's first
// two digits (11, 15, 30, 60, 12, 24, 48, 96, 19). Nothing when the text does not read.
std::optional<ModeSettings> ParseModeText(std::string_view text);

enum class FlowControl { None, XonXoff, Hardware };

struct PortsEntry {
    ModeSettings mode;
    FlowControl flow = FlowControl::None;
};

// A port's value in WIN.INI's [ports], such as "9600,n,8,1,x": the MODE fields that follow the port's
// name, then the flow control CONTROL's Ports sets (x: Xon/Xoff, p: hardware, nothing: none) where MODE
// has its retry flag. Nothing when it does not read.
std::optional<PortsEntry> ParsePortsEntry(BYTE port, std::string_view value);

// BuildCommDCB reads no further than this.
inline constexpr std::size_t kModeTextLimit = 256;

} // namespace win16::comm
