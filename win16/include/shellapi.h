// The shell's icon function: a program's icons taken from its module without starting it.
#pragma once

#include <windows.h>

// The icon of the module's nIconIndex-th icon group (counting from 0, in the order of its resource
// script), made for the caller, who destroys it with DestroyIcon; 0 when the module is not on the module
// path, is no module, or has no such icon. lpszExeFileName is a module name, with or without a path and
// an extension ("HELLO", "C:\\WINDOWS\\HELLO.EXE"). With nIconIndex (UINT)-1 the answer is the number of
// icon groups the module has (0 for a module that is not there). hInst is not used.
HICON ExtractIcon(HINSTANCE hInst, LPCSTR lpszExeFileName, UINT nIconIndex);
