// The hooks told what the window manager is about to do: WH_CBT, which may refuse the step by answering
// nonzero (creating, destroying, activating, focusing, minimizing or maximizing, a system command, the
// end of a move or size), and WH_SHELL, told of top-level windows without an owner coming and going.
#pragma once

#include "user/windows/user_layer.h"

namespace win16::user {

// False when a WH_CBT hook refuses the step.
bool CbtAllows(User& u, INT code, WPARAM wParam, LPARAM lParam);
// The same with the step's record built on the far stack for the hook to read.
bool CbtAllowsCreate(User& u, HWND hwnd, SEGPTR createStruct, HWND insertAfter);
bool CbtAllowsActivate(User& u, HWND hwnd, bool byMouse, HWND active);
bool CbtAllowsMoveSize(User& u, HWND hwnd, const RECT& screen);

// HSHELL_WINDOWCREATED or HSHELL_WINDOWDESTROYED, for a top-level window without an owner only.
void TellShell(User& u, INT code, const Window& w);

} // namespace win16::user
