// DefWindowProc's system commands (WM_SYSCOMMAND with every SC_ code), the actions of a press or a
// double click on a frame part, and the system keys: Alt+F4 closes, Alt+Tab and Alt+Esc switch windows.
#pragma once

#include <vector>

#include "user/windows/user_layer.h"

namespace win16::user {

LRESULT DefSysCommand(User& u, HWND hwnd, WPARAM wParam, LPARAM lParam);

// WM_NCLBUTTONDOWN and WM_NCLBUTTONDBLCLK with the hit-test code; pt in screen coordinates.
void NonClientButtonDown(User& u, HWND hwnd, INT hit, POINT pt);
void NonClientDoubleClick(User& u, HWND hwnd, INT hit, LPARAM lParam);

// Handles the system keys of WM_SYSKEYDOWN; false for the others.
bool DefSysKeyDown(User& u, HWND hwnd, WPARAM vk, LPARAM lParam);
// WM_SYSKEYUP: Alt let go with no other key pressed since it went down sends SC_KEYMENU.
void DefSysKeyUp(User& u, HWND hwnd, WPARAM vk);

// Next: the window below the active one comes to the top (Alt+Tab); Previous: the bottom one does
// (Alt+Shift+Tab); SendToBack: the active window goes to the bottom and the new top one is activated
// (Alt+Esc).
enum class SwitchOrder : BYTE { Next, Previous, SendToBack };
// The top-level windows Alt+Tab goes through: visible, enabled and unowned, topmost first.
std::vector<HWND> SwitchableWindows(User& u);
void SwitchWindows(User& u, SwitchOrder order);
// Brings target up and activates it, opening it first when it is an icon and order is not SendToBack.
void SwitchTo(User& u, HWND target, SwitchOrder order);

// Starts the Task List (the module TASKMAN) for SC_TASKLIST and a double click on the desktop.
void OpenTaskList();
// Ctrl+Esc: SC_TASKLIST to the active top-level window, or the Task List at once when none is active.
void TaskListKey(User& u);

// Lines the minimized top-level windows up along the bottom of the screen, in Z order (SC_ARRANGE).
void ArrangeIcons(User& u);

} // namespace win16::user
