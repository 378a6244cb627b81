// The help engine: WinHelp opens a help file in the help viewer, at a topic or its contents.
#pragma once

#include "win16/types.h"

// fuCommand is one of the HELP_ values (constants.h): HELP_CONTEXT (dwData: the topic's context
// number), HELP_CONTENTS and HELP_INDEX, HELP_KEY (dwData: a far pointer to the keyword), HELP_HELPONHELP,
// HELP_QUIT. hwnd, the caller's window, may be 0. lpszHelpFile is a DOS path, relative to the calling
// task's current directory. FALSE when the file cannot be shown or the viewer cannot be started.
BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData);
