// CUEHOOK's registration store: one record per task that registered a help file, each with a linked
// list of registrations whose nodes come from a pool of shared blocks. Records and blocks are shared
// global memory, locked for as long as they exist, so a hook running in any task reaches them through
// the far pointers kept here.
#pragma once

#include <cstddef>

#include "cuehook.h"

#define MAX_HELP_TASKS 128
#define POOL_STORAGE 14336 // bytes of a block's storage: 7168 16-bit units
#define COMPACT_THRESHOLD 1000
#define NO_HELP 0xFFFFFFFFul // the lookups' "none"; a registered context of -1 reads the same
#define HELP_PATH_SIZE 128

enum HelpKind : BYTE { KIND_MENUITEM = 0, KIND_WINDOW = 1, KIND_MOUSEAREA = 2 };

// The records as a 16-bit compiler lays them out in far memory: fields in this order, word aligned.
#pragma pack(push, 2)
struct HelpNode {
    DWORD context;
    HWND window; // for a menu item, the window that owns the menu
    BYTE kind;   // HelpKind
    WORD menuItem;
    SEGPTR next;
};

struct TaskHelpRecord {
    HTASK task;
    HelpNode head; // zero: a menu registration of window 0, item 0, context 0
    char path[HELP_PATH_SIZE];
    DWORD defaultContext;
    SEGPTR pool; // the pool's first block
};

struct PoolBlock {
    BYTE storage[POOL_STORAGE];
    WORD used;      // bytes of storage handed out
    SEGPTR next;    // next block of the chain
    SEGPTR current; // first block only: the block nodes now come from; 0 while that is this block
    SEGPTR first;   // blocks chained on: the chain's first block
};
#pragma pack(pop)

static_assert(sizeof(HelpNode) == 14, "a pad byte after kind: 1024 nodes fill a block's storage exactly");
static_assert(sizeof(TaskHelpRecord) == 152);
static_assert(sizeof(PoolBlock) == POOL_STORAGE + 14);

typedef FarPtr<HelpNode> LPHELPNODE;
typedef FarPtr<TaskHelpRecord> LPTASKHELPRECORD;
typedef FarPtr<PoolBlock> LPPOOLBLOCK;

// One field of a record in far memory, read and written in place through the far-memory checks.
#define FARFIELD(lp, Type, field)                                                                            \
    (FarPtr<decltype(Type::field)>((lp).addBytes(offsetof(Type, field)).value()))

inline LPHELPNODE HeadOf(LPTASKHELPRECORD lpRecord) {
    return FARFIELD(lpRecord, TaskHelpRecord, head);
}
inline FarPtr<char> HelpPathOf(LPTASKHELPRECORD lpRecord) {
    return FarPtr<char>(lpRecord.addBytes(offsetof(TaskHelpRecord, path)).value());
}

// The library's shared data: one copy for the whole system. Entries below TaskCount may be null once
// the record of an ended task has been given back.
extern LPTASKHELPRECORD TaskHelpTable[MAX_HELP_TASKS];
extern WORD TaskCount;

LPTASKHELPRECORD FindTaskRecord(void);
// A zero-filled node from the pool; null when no block can be had for it.
LPHELPNODE PoolAlloc(LPPOOLBLOCK lpPool);
void PoolRelease(LPPOOLBLOCK lpPool);
// 1 when the registration is stored, 0 when it is not.
DWORD SetHelp(HWND hwnd, DWORD dwContext, BYTE kind, WORD wItem);
// FALSE when no new pool could be had; the list then stays in the old pool, less the nodes of
// windows that are gone.
BOOL CompactHelpList(LPTASKHELPRECORD lpRecord);
DWORD FindWindowHelp(LPTASKHELPRECORD lpRecord, HWND hwnd, BYTE kind);
DWORD FindMenuHelp(LPTASKHELPRECORD lpRecord, HWND hwnd, WORD wItem);
// Frees every record and its pool and empties the table, as the library was when it was loaded.
void ReleaseHelpStore(void);
