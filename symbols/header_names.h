// Filling a name list from a header file: the work of the Include commands once a file is chosen.
#pragma once

#include "define_list.h"
#include "name_list.h"

// Rebuilds list from the define list: the head takes the built-in entry's name and value, and the
// chain one entry for each define entry after it, unresolved and blank ones included. The list's chain
// must be empty.
void CopyDefinesToNameList(NameList* list);

// Reads the header file at path, empties both name lists, fills list (&commandNames or
// &userMessageNames) from it and frees the define list. A file that cannot be opened still empties both
// lists.
void IncludeHeaderFile(LPCSTR path, NameList* list);
