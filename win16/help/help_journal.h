// Every WinHelp call the running system has seen, for tests that check what a program asked for.
#pragma once

#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::help {

struct WinHelpCall {
    HWND owner;
    std::string file; // as the program passed it
    UINT command;
    DWORD data;
};

// The calls of the installed help layer, oldest first; empty when there is none.
std::vector<WinHelpCall> RecordedWinHelpCalls();
void ClearRecordedWinHelpCalls();

} // namespace win16::help
