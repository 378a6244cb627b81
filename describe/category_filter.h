// The fourteen message categories, each switched on by one flag of SpyOptions.
#pragma once

#include <windows.h>

enum class MessageCategory : BYTE {
    Other, // every number no other category lists, WM_COMMAND and everything from WM_USER up
    Window,
    System,
    Ctlcolor,
    NonClient,
    MDI,
    Printer,
    Communication,
    Mouse,
    Input,
    Init,
    Timer,
    Clipboard,
    DDE,
};

MessageCategory CategoryOfMessage(UINT message);

// TRUE when the flag of the message's category is set.
BOOL PassesCategoryFilter(UINT message);
