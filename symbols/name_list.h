// Names from a header file, looked up by value: commandNames for WM_COMMAND identifiers,
// userMessageNames for messages from WM_USER up.
#pragma once

#include <windows.h>

#define NAME_TEXT_LEN 128

#pragma pack(push, 1)
// One name of a list. The head of a list is a program-wide global; every other entry is a zero-filled
// global memory block of its own, locked from allocation to release.
struct NameEntry {
    char name[NAME_TEXT_LEN]; // zero-terminated
    WORD value;               // 0 for a name whose value could not be worked out
    SEGPTR next;              // far pointer to the next entry, 0 after the last
};
#pragma pack(pop)
static_assert(sizeof(NameEntry) == 134, "NameEntry keeps its 16-bit layout");

// A list is its head entry; the chain hangs off head.next.
typedef NameEntry NameList;
typedef FarPtr<NameEntry> LPNAMEENTRY;

extern NameList commandNames;
extern NameList userMessageNames;

// The first entry, from the head on, whose value equals value (all 16 bits), or NULL. The entry is
// read in place: the pointer stays good until the list is next freed. A chain of more than a few
// entries is searched through an index by value that the first lookup after a change builds and
// FreeNameList frees (a few global blocks); an entry's value must be written before that lookup, as
// the header reader does right after each AppendNameEntry. Without memory for the index the chain is
// walked, with the same answers.
const NameEntry* FindNameByValue(const NameList* list, WORD value);

// Frees every entry after the head and clears the head's link; the head keeps its name and value.
void FreeNameList(NameList* list);

// A new zero-filled entry linked after last (the head or a chain entry, whichever ends the list).
// last is null while the list holds its head alone. Returns the new entry, or a null pointer when no
// memory is left (the list is then unchanged).
LPNAMEENTRY AppendNameEntry(NameList* list, LPNAMEENTRY last);
