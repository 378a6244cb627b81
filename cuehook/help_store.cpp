// Help registrations: SETHELPFILE and the setters, and the store they fill.
#include "help_store.h"

LPTASKHELPRECORD TaskHelpTable[MAX_HELP_TASKS];
WORD TaskCount;

// A zero-filled shared block, locked for as long as it exists; null, with nothing kept, when it cannot
// be had.
static FarPtr<void> AllocShared(DWORD dwBytes) {
    HGLOBAL hBlock;
    FarPtr<void> lpBlock;

    hBlock = GlobalAlloc(GMEM_DDESHARE | GMEM_ZEROINIT, dwBytes);
    if (!hBlock) return nullptr;
    lpBlock = GlobalLock(hBlock);
    if (!lpBlock) GlobalFree(hBlock);
    return lpBlock;
}

static void FreeShared(FarPtr<void> lpBlock) {
    HGLOBAL hBlock;

    hBlock = LOWORD(GlobalHandle(SELECTOROF(lpBlock.value())));
    if (!hBlock) return;
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
}

static LPHELPNODE NextOf(LPHELPNODE lpNode) {
    return LPHELPNODE(FARFIELD(lpNode, HelpNode, next).read());
}

static LPPOOLBLOCK PoolOf(LPTASKHELPRECORD lpRecord) {
    return LPPOOLBLOCK(FARFIELD(lpRecord, TaskHelpRecord, pool).read());
}

static LPHELPNODE LastNodeOf(LPTASKHELPRECORD lpRecord) {
    LPHELPNODE lpNode, lpNext;

    lpNode = HeadOf(lpRecord);
    while ((lpNext = NextOf(lpNode)))
        lpNode = lpNext;
    return lpNode;
}

LPTASKHELPRECORD FindTaskRecord(void) {
    HTASK hTask;
    WORD i;

    hTask = GetCurrentTask();
    for (i = 0; i < TaskCount; i++) {
        if (!TaskHelpTable[i]) continue;
        if (FARFIELD(TaskHelpTable[i], TaskHelpRecord, task).read() == hTask) return TaskHelpTable[i];
    }
    return nullptr;
}

LPHELPNODE PoolAlloc(LPPOOLBLOCK lpPool) {
    LPPOOLBLOCK lpBlock, lpNew;
    WORD used;

    lpBlock = LPPOOLBLOCK(FARFIELD(lpPool, PoolBlock, current).read());
    if (!lpBlock) lpBlock = lpPool;
    used = FARFIELD(lpBlock, PoolBlock, used).read();
    // Strict: the node that would end exactly at the end of the storage goes into a new block.
    if (used + sizeof(HelpNode) < POOL_STORAGE) {
        FARFIELD(lpBlock, PoolBlock, used).write(used + sizeof(HelpNode));
        return LPHELPNODE(lpBlock.addBytes(offsetof(PoolBlock, storage) + used).value());
    }
    lpNew = AllocShared(sizeof(PoolBlock));
    if (!lpNew) return nullptr;
    FARFIELD(lpBlock, PoolBlock, next).write(lpNew.value());
    FARFIELD(lpNew, PoolBlock, first).write(lpPool.value());
    FARFIELD(lpNew, PoolBlock, used).write(sizeof(HelpNode));
    FARFIELD(lpPool, PoolBlock, current).write(lpNew.value());
    return LPHELPNODE(lpNew.addBytes(offsetof(PoolBlock, storage)).value());
}

void PoolRelease(LPPOOLBLOCK lpPool) {
    LPPOOLBLOCK lpBlock, lpPrevious, lpNext;

    // From the last block back to the first.
    while (lpPool) {
        lpPrevious = nullptr;
        lpBlock = lpPool;
        while ((lpNext = LPPOOLBLOCK(FARFIELD(lpBlock, PoolBlock, next).read()))) {
            lpPrevious = lpBlock;
            lpBlock = lpNext;
        }
        if (lpPrevious)
            FARFIELD(lpPrevious, PoolBlock, next).write(0);
        else
            lpPool = nullptr;
        FreeShared(lpBlock);
    }
}

BOOL CompactHelpList(LPTASKHELPRECORD lpRecord) {
    LPHELPNODE lpHead, lpPrevious, lpNode, lpCopy, lpFirstCopy, lpLastCopy;
    LPPOOLBLOCK lpNew;
    HelpNode node;
    SEGPTR next;

    lpHead = HeadOf(lpRecord);
    lpPrevious = lpHead;
    for (lpNode = NextOf(lpHead); lpNode; lpNode = LPHELPNODE(node.next)) {
        node = lpNode.read();
        next = node.next;
        if (IsWindow(node.window))
            lpPrevious = lpNode;
        else
            FARFIELD(lpPrevious, HelpNode, next).write(next);
    }

    lpNew = AllocShared(sizeof(PoolBlock));
    if (!lpNew) return FALSE;
    // The copies are chained on their own and put behind the head only once all of them are made, so
    // that a block the new pool cannot get leaves the list whole in the old pool.
    lpFirstCopy = lpLastCopy = nullptr;
    for (lpNode = NextOf(lpHead); lpNode; lpNode = LPHELPNODE(node.next)) {
        node = lpNode.read();
        lpCopy = PoolAlloc(lpNew);
        if (!lpCopy) {
            PoolRelease(lpNew);
            return FALSE;
        }
        lpCopy.write(HelpNode{node.context, node.window, node.kind, node.menuItem, 0});
        if (lpLastCopy)
            FARFIELD(lpLastCopy, HelpNode, next).write(lpCopy.value());
        else
            lpFirstCopy = lpCopy;
        lpLastCopy = lpCopy;
    }
    FARFIELD(lpHead, HelpNode, next).write(lpFirstCopy.value());
    PoolRelease(PoolOf(lpRecord));
    FARFIELD(lpRecord, TaskHelpRecord, pool).write(lpNew.value());
    return TRUE;
}

DWORD SetHelp(HWND hwnd, DWORD dwContext, BYTE kind, WORD wItem) {
    LPTASKHELPRECORD lpRecord;
    LPHELPNODE lpNode, lpLast, lpNew;
    HelpNode node;
    DWORD passed;

    lpRecord = FindTaskRecord();
    if (!lpRecord) return 0;
    passed = 0;
    lpLast = nullptr;
    for (lpNode = HeadOf(lpRecord); lpNode; lpNode = LPHELPNODE(node.next)) {
        node = lpNode.read();
        // Item 0 matches a node of the kind whatever its item; any other item matches whatever its kind.
        if (node.window == hwnd && (wItem ? node.menuItem == wItem : node.kind == kind)) {
            FARFIELD(lpNode, HelpNode, context).write(dwContext);
            return 1;
        }
        passed++;
        lpLast = lpNode;
    }
    if (passed > COMPACT_THRESHOLD) {
        CompactHelpList(lpRecord);
        lpLast = LastNodeOf(lpRecord);
    }
    lpNew = PoolAlloc(PoolOf(lpRecord));
    if (!lpNew) return 0;
    lpNew.write(HelpNode{dwContext, hwnd, kind, wItem, 0});
    FARFIELD(lpLast, HelpNode, next).write(lpNew.value());
    return 1;
}

DWORD FindWindowHelp(LPTASKHELPRECORD lpRecord, HWND hwnd, BYTE kind) {
    LPHELPNODE lpNode;
    HelpNode node;

    for (lpNode = HeadOf(lpRecord); lpNode; lpNode = LPHELPNODE(node.next)) {
        node = lpNode.read();
        if (node.window == hwnd && node.kind == kind && node.menuItem == 0) return node.context;
    }
    return NO_HELP;
}

DWORD FindMenuHelp(LPTASKHELPRECORD lpRecord, HWND hwnd, WORD wItem) {
    LPHELPNODE lpNode;
    HelpNode node;

    for (lpNode = HeadOf(lpRecord); lpNode; lpNode = LPHELPNODE(node.next)) {
        node = lpNode.read();
        if (node.window == hwnd && node.menuItem == wItem && node.kind == KIND_MENUITEM) return node.context;
    }
    return NO_HELP;
}

static void FreeRecord(WORD i) {
    PoolRelease(PoolOf(TaskHelpTable[i]));
    FreeShared(TaskHelpTable[i]);
    TaskHelpTable[i] = nullptr;
}

void ReleaseHelpStore(void) {
    WORD i;

    for (i = 0; i < TaskCount; i++)
        if (TaskHelpTable[i]) FreeRecord(i);
    TaskCount = 0;
}

// Records of tasks that have ended are given back, so that they neither fill the table nor pass
// their help file to a later task that is given the same handle.
static void FreeEndedTasks(void) {
    WORD i;

    for (i = 0; i < TaskCount; i++)
        if (TaskHelpTable[i] && !IsTask(FARFIELD(TaskHelpTable[i], TaskHelpRecord, task).read()))
            FreeRecord(i);
}

// The entry for a new record of hTask: the one its handle already has, else the first free one, else
// MAX_HELP_TASKS when the table is full.
static WORD EntryFor(HTASK hTask) {
    WORD i, free;

    free = TaskCount < MAX_HELP_TASKS ? TaskCount : MAX_HELP_TASKS;
    for (i = 0; i < TaskCount; i++) {
        if (!TaskHelpTable[i]) {
            if (free > i) free = i;
            continue;
        }
        if (FARFIELD(TaskHelpTable[i], TaskHelpRecord, task).read() == hTask) return i;
    }
    return free;
}

WORD SETHELPFILE(LPCSTR lpszHelpFile) {
    OFSTRUCT of;
    LPTASKHELPRECORD lpRecord;
    LPPOOLBLOCK lpPool;
    HTASK hTask;
    WORD entry;

    if (OpenFile(lpszHelpFile, &of, OF_EXIST) == HFILE_ERROR) return 1;
    FreeEndedTasks();
    hTask = GetCurrentTask();
    // A record under this handle is either one an ended task left there before the handle was given
    // again, or this task's own earlier help file: either way the new file replaces it, with the
    // contexts that belonged to the old one. A task that finds the table full of live tasks, or no
    // memory for its record and first block, gets 1 as for a missing file: the only answer that a
    // program reads as "not registered". Nothing is kept of a half-made record, and the old one stays.
    entry = EntryFor(hTask);
    if (entry >= MAX_HELP_TASKS) return 1;
    lpRecord = AllocShared(sizeof(TaskHelpRecord));
    if (!lpRecord) return 1;
    lpPool = AllocShared(sizeof(PoolBlock));
    if (!lpPool) {
        FreeShared(lpRecord);
        return 1;
    }
    FARFIELD(lpRecord, TaskHelpRecord, task).write(hTask);
    FARFIELD(lpRecord, TaskHelpRecord, pool).write(lpPool.value());
    lstrcpyn(HelpPathOf(lpRecord), of.szPathName, HELP_PATH_SIZE);
    if (TaskHelpTable[entry]) FreeRecord(entry);
    TaskHelpTable[entry] = lpRecord;
    if (entry == TaskCount) TaskCount++;
    return 0;
}

DWORD SETDEFAULTHELP(DWORD dwContext) {
    LPTASKHELPRECORD lpRecord;

    lpRecord = FindTaskRecord();
    if (!lpRecord) return 0;
    FARFIELD(lpRecord, TaskHelpRecord, defaultContext).write(dwContext);
    return dwContext;
}

DWORD SETWINDOWHELP(HWND hwnd, DWORD dwContext) {
    if (!FindTaskRecord()) return 0;
    return SetHelp(hwnd, dwContext, KIND_WINDOW, 0);
}

DWORD SETMENUHELP(HWND hwnd, UINT wItem, DWORD dwContext) {
    if (!FindTaskRecord()) return 0;
    return SetHelp(hwnd, dwContext, KIND_MENUITEM, wItem);
}

DWORD SETMOUSEHELP(HWND hwnd, DWORD dwContext) {
    if (!FindTaskRecord()) return 0;
    return SetHelp(hwnd, dwContext, KIND_MOUSEAREA, 0);
}
