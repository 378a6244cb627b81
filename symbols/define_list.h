// The define list: every #define line of a header file with the 16-bit value worked out for its name.
// It lives only while an Include command runs: ReadHeaderFile builds it, the command copies it into a
// name list and frees it.
#pragma once

#include <windows.h>

#define DEFINE_TEXT_LEN 128

#pragma pack(push, 1)
struct DefineEntry {
    char name[DEFINE_TEXT_LEN];      // as the line spells it, parameter list included: FOO(x)
    WORD resolved;                   // 1 once a non-zero value has been worked out
    WORD value;                      // 0 while unresolved
    char valueText[DEFINE_TEXT_LEN]; // the value tokens joined without separators
    SEGPTR next;                     // far pointer to the next entry, 0 after the last
};
#pragma pack(pop)
static_assert(sizeof(DefineEntry) == 264, "DefineEntry keeps its 16-bit layout");

typedef FarPtr<DefineEntry> LPDEFINEENTRY;

// The built-in entry that begins the list ("WM_USER", 1024 after a read whose file opened). Never
// allocated or freed; the accepted lines follow it, and one blank entry ends the list.
extern DefineEntry defineList;

// Reads the #define lines of the file at path (a full DOS path) into the define list and resolves
// them. A file that cannot be opened leaves the list as it was. The list must have been freed since the
// last read.
void ReadHeaderFile(LPCSTR path);

// The decimal value of a text made only of digits after one optional sign; 0 for any other text.
WORD ParseDecimalValue(LPCSTR text);

// Works out entry (one of the define list) as a sum and difference of numbers and of names defined
// before it.
void EvaluateDefine(DefineEntry* entry);

// Frees every entry after the built-in one and clears its link.
void FreeDefineList(void);

// The entry that link points to, read and written in place: entries stay locked and never move.
DefineEntry* DefineEntryAt(SEGPTR link);
