// What the test library TMLIB exports.
#pragma once

#include <windows.h>

WIN16_LIBRARY_FUNCTION(TMLIB, int, TMADD, (int a, int b));
WIN16_LIBRARY_FUNCTION(TMLIB, int, TMCALLS, (void));
