// A DIALOG template as Windows 3.1 lays it out, read into plain fields. The reader is bounded: a
// template that ends early, has a text without its NUL or names more controls than it holds is refused
// as a whole.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::user {

// A resource name in a template: a number (0xFF, WORD) or a text.
struct TemplateName {
    WORD ordinal = 0; // used when text is empty and isOrdinal
    bool isOrdinal = false;
    std::string text;
    bool empty() const { return !isOrdinal && text.empty(); }
};

struct DialogItemTemplate {
    INT x = 0, y = 0, cx = 0, cy = 0; // dialog units
    WORD id = 0;
    DWORD style = 0;
    std::string className; // "Button", "Edit", ... for the predefined class bytes
    TemplateName text;     // an ICON control may name its icon by number
};

struct DialogTemplate {
    DWORD style = 0;
    INT x = 0, y = 0, cx = 0, cy = 0;
    TemplateName menu;
    std::string className; // empty: the dialog class
    std::string caption;
    WORD pointSize = 0; // DS_SETFONT only
    std::string faceName;
    std::vector<DialogItemTemplate> items;
};

std::optional<DialogTemplate> ReadDialogTemplate(std::span<const BYTE> bytes);

// The class a predefined class byte (0x80 to 0x85) stands for; nullptr for another byte.
const char* PredefinedClassName(BYTE code);

} // namespace win16::user
