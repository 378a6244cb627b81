// The message catalogue: the program's string table of message names (id = message number), the
// Include command's file filter (id 100), hit-test texts (4000 + code) and virtual-key names (5000 +
// key code).
#pragma once

#include <windows.h>

#define IDS_HEADER_FILTER 100 // "Header Files (*.h*)|*.h*"
#define IDS_HITTEST_BASE 4000
#define IDS_VIRTUAL_KEY_BASE 5000

// The catalogue text of id into buffer (NAME_SIZE bytes): at most 79 characters and a NUL. Returns its
// length, or 0 (buffer empty) when the catalogue has no entry for id.
int LoadCatalogueText(UINT id, LPSTR buffer);

// As LoadCatalogueText, but an id without an entry gives "wParam = %d" with the id.
void CatalogueText(LPSTR buffer, UINT id);
