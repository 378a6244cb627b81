// The keyboard driver's US layout: which character a key makes under the shift keys, and the scan code
// of each key. TranslateMessage, ToAscii, VkKeyScan and MapVirtualKey all read it.
#pragma once

#include "win16/types.h"

namespace win16::user {

struct KeyShift {
    bool shift = false;
    bool ctrl = false;
    bool capsLock = false;
    bool numLock = false;

    // The shift keys as the current task's messages left them (GetKeyState).
    static KeyShift now();
    // From a 256-byte key-state array as GetKeyboardState fills it.
    static KeyShift from(const BYTE* keyState);
};

// The character vk makes under shift; 0 for none.
int KeyCharacter(BYTE vk, KeyShift shift);
// The scan code of vk, 0 for a key the keyboard lacks; the key of a scan code, 0 for none.
BYTE ScanCodeOf(BYTE vk);
BYTE KeyOfScanCode(BYTE scan);

} // namespace win16::user
