// What the test library TMLIB exports.
#pragma once

#include <windows.h>

WIN16_LIBRARY_FUNCTION(TMLIB, int, TMADD, (int a, int b));
WIN16_LIBRARY_FUNCTION(TMLIB, int, TMCALLS, (void));
// A block of `flags` holding text, allocated by the library's code; the text also becomes an atom of
// the library's own local table. With GMEM_MODIFY the block is made plain and then shared.
WIN16_LIBRARY_FUNCTION(TMLIB, HGLOBAL, TMSHARE, (UINT flags, LPCSTR text));
