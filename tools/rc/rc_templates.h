// Menu and dialog templates and accelerator tables in the binary layouts Windows 3.1 reads (see
// README.md), and the string-table blocks of sixteen counted strings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::rc {

struct MenuItem {
    std::string text;
    WORD id = 0;
    WORD flags = 0; // MF_ options; MF_POPUP, MF_SEPARATOR and MF_END are set by the encoder
    bool popup = false;
    bool separator = false;
    std::vector<MenuItem> children;
};

std::vector<BYTE> EncodeMenu(const std::vector<MenuItem>& items);

// A name or an ordinal in a dialog template (menu, class or control text).
struct NameOrOrdinal {
    std::optional<WORD> ordinal;
    std::string name;
};

struct DialogControl {
    INT x = 0, y = 0, cx = 0, cy = 0;
    WORD id = 0;
    DWORD style = 0;
    BYTE classCode = 0; // 0x80 button ... 0x85 combo box; 0 when className names the class
    std::string className;
    NameOrOrdinal text;
};

struct Dialog {
    DWORD style = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;
    NameOrOrdinal menu;
    std::string className;
    std::string caption;
    std::optional<WORD> pointSize;
    std::string face;
    std::vector<DialogControl> controls;
};

std::vector<BYTE> EncodeDialog(const Dialog& dialog);

// The predefined class code for a class name ("BUTTON", any case), or 0.
BYTE PredefinedClass(const std::string& name);

struct AcceleratorEntry {
    BYTE flags = 0; // FVIRTKEY, FNOINVERT, FSHIFT, FCONTROL, FALT; the encoder marks the last entry
    WORD key = 0;
    WORD id = 0;
};

// Five bytes an entry: BYTE flags, WORD key, WORD id; 0x80 in the last entry's flags.
std::vector<BYTE> EncodeAccelerators(const std::vector<AcceleratorEntry>& entries);

// The RT_STRING blocks: block (id >> 4) + 1 holds ids with those upper bits, each string a byte count
// then its characters. Every text must be at most 255 characters long.
std::map<WORD, std::vector<BYTE>> EncodeStringBlocks(const std::map<WORD, std::string>& strings);

} // namespace win16::rc
