// DefWindowProc's share of the frame: the default client rectangle, hit test and non-client messages.
#pragma once

#include "user/windows/user_layer.h"
#include "win16/user.h"

namespace win16::user {

RECT DefaultClientRect(User& u, const Window& w, const RECT& windowRect);
LRESULT DefaultHitTest(User& u, const Window& w, POINT pt);
LRESULT DefNonClientProc(User& u, Window& w, UINT message, WPARAM wParam, LPARAM lParam, bool& handled);
bool HasMenu(const Window& w);

} // namespace win16::user
