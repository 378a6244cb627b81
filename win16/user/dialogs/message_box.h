// Message boxes: a modal dialog built in memory from the MB_ style (its buttons, icon and default
// button), centred on the screen, with or without an owner.
#pragma once

#include <string>
#include <vector>

#include "user/dialogs/dialog_template.h"
#include "win16/types.h"

namespace win16::user {

struct MessageBoxButton {
    WORD id;
    const char* text;
};

// The buttons of an MB_ button set, left to right; MB_OK's for a set that does not exist.
std::vector<MessageBoxButton> MessageBoxButtons(UINT style);
// The system icon of an MB_ICON value; 0 for none.
WORD MessageBoxIcon(UINT style);

// The dialog template of a message box, in the units of the system font.
DialogTemplate MessageBoxTemplate(const std::string& text, const std::string& caption, UINT style);

} // namespace win16::user
