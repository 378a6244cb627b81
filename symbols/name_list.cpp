#include "name_list.h"

#include <cstddef>

#include "entry_block.h"

NameList commandNames;
NameList userMessageNames;

// A header of thousands of names makes a walk for every WM_USER+ message and WM_COMMAND too slow, so a
// list of more than a few entries gets an index by value, built by the first lookup after the list
// changed and freed with the list. The index is a directory of pages, one page for each 4096 values,
// each slot the far pointer of the first chain entry with that value (0: none). Only pages that hold
// a value are allocated, so a header's usual clusters of numbers take a page or two.
#define INDEX_PAGE_VALUES 4096U
#define INDEX_PAGES (0x10000UL / INDEX_PAGE_VALUES)
#define INDEX_MIN_ENTRIES 16 // shorter chains are walked
#define INDEXED_LISTS 4      // the two lists of the program, and room for a few more

#define INDEX_NONE 0   // not built since the list last changed
#define INDEX_READY 1  // directory is the index
#define INDEX_WALKED 2 // short chain, or no memory for an index: lookups walk until the list changes

typedef struct {
    const NameList* list; // 0: a free slot
    SEGPTR first;         // the list's first chain entry when the slot was last set
    SEGPTR directory;     // INDEX_PAGES far pointers to pages, 0 for a page with no value
    WORD state;
} NAMEINDEX;

static NAMEINDEX nameIndexes[INDEXED_LISTS];

// Chain entries stay locked and never move, so a found entry can be handed out in place.
static const NameEntry* EntryInPlace(SEGPTR entry) {
    return reinterpret_cast<const NameEntry*>(
        win16::FarResolve(entry, sizeof(NameEntry), win16::Access::Read));
}

static SEGPTR* SlotsOf(SEGPTR block, DWORD slots) {
    return reinterpret_cast<SEGPTR*>(win16::FarResolve(block, slots * sizeof(SEGPTR), win16::Access::Write));
}

static SEGPTR AllocSlots(DWORD slots) {
    HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, slots * sizeof(SEGPTR));
    if (block == 0) return 0;
    FarPtr<void> p = GlobalLock(block);
    if (p.isNull()) {
        GlobalFree(block);
        return 0;
    }
    return p.value();
}

static void FreeSlots(SEGPTR block) {
    HGLOBAL handle = LOWORD(GlobalHandle(SELECTOROF(block)));
    GlobalUnlock(handle);
    GlobalFree(handle);
}

static void FreeIndexBlocks(NAMEINDEX* index) {
    DWORD page;
    SEGPTR* pages;

    if (index->directory == 0) return;
    pages = SlotsOf(index->directory, INDEX_PAGES);
    for (page = 0; page < INDEX_PAGES; page++)
        if (pages[page] != 0) FreeSlots(pages[page]);
    FreeSlots(index->directory);
    index->directory = 0;
}

// The slot of list, or 0. A slot whose list was emptied or refilled without this file (a list record
// reset in place) is forgotten unfreed: its blocks may belong to a system that has gone.
static NAMEINDEX* FindIndex(const NameList* list) {
    int i;

    for (i = 0; i < INDEXED_LISTS; i++) {
        if (nameIndexes[i].list != list) continue;
        if (nameIndexes[i].first != list->next) {
            nameIndexes[i] = NAMEINDEX{};
            return 0;
        }
        return &nameIndexes[i];
    }
    return 0;
}

// Frees the index of list, if it has one: the list is about to change.
static void DropIndex(const NameList* list) {
    NAMEINDEX* index = FindIndex(list);

    if (index == 0) return;
    FreeIndexBlocks(index);
    *index = NAMEINDEX{};
}

// Fills index from the list's chain in list order, so the first entry of each value keeps its slot.
// FALSE when a block cannot be had; the blocks made so far are then freed.
static BOOL BuildIndex(NAMEINDEX* index, const NameList* list) {
    SEGPTR p;
    SEGPTR* pages;
    SEGPTR* slots;
    const NameEntry* entry;
    DWORD page;

    index->directory = AllocSlots(INDEX_PAGES);
    if (index->directory == 0) return FALSE;
    for (p = list->next; p != 0; p = entry->next) {
        entry = EntryInPlace(p);
        page = entry->value / INDEX_PAGE_VALUES;
        pages = SlotsOf(index->directory, INDEX_PAGES);
        if (pages[page] == 0) {
            SEGPTR block = AllocSlots(INDEX_PAGE_VALUES);
            if (block == 0) {
                FreeIndexBlocks(index);
                return FALSE;
            }
            SlotsOf(index->directory, INDEX_PAGES)[page] = block;
        }
        slots = SlotsOf(SlotsOf(index->directory, INDEX_PAGES)[page], INDEX_PAGE_VALUES);
        if (slots[entry->value % INDEX_PAGE_VALUES] == 0) slots[entry->value % INDEX_PAGE_VALUES] = p;
    }
    return TRUE;
}

static BOOL ShortChain(const NameList* list) {
    SEGPTR p = list->next;
    int n;

    for (n = 0; p != 0 && n < INDEX_MIN_ENTRIES; n++)
        p = EntryInPlace(p)->next;
    return p == 0;
}

// The index of list, built now if the list changed since the last lookup; 0 when lookups walk.
static NAMEINDEX* IndexFor(const NameList* list) {
    NAMEINDEX* index = FindIndex(list);
    int i;

    if (index == 0) {
        for (i = 0; i < INDEXED_LISTS && nameIndexes[i].list != 0; i++)
            ;
        if (i == INDEXED_LISTS) return 0;
        index = &nameIndexes[i];
        index->list = list;
        index->first = list->next;
        index->directory = 0;
        index->state = INDEX_NONE;
    }
    if (index->state == INDEX_NONE)
        index->state = !ShortChain(list) && BuildIndex(index, list) ? INDEX_READY : INDEX_WALKED;
    return index->state == INDEX_READY ? index : 0;
}

static const NameEntry* WalkChain(const NameList* list, WORD value) {
    for (SEGPTR p = list->next; p != 0;) {
        const NameEntry* entry = EntryInPlace(p);
        if (entry->value == value) return entry;
        p = entry->next;
    }
    return NULL;
}

// The head comes first in list order and is never indexed: the header reader writes it in place.
const NameEntry* FindNameByValue(const NameList* list, WORD value) {
    NAMEINDEX* index;
    SEGPTR page;
    SEGPTR entry;

    if (list->value == value) return list;
    if (list->next == 0) return NULL;
    index = IndexFor(list);
    if (index == 0) return WalkChain(list, value);
    page = SlotsOf(index->directory, INDEX_PAGES)[value / INDEX_PAGE_VALUES];
    if (page == 0) return NULL;
    entry = SlotsOf(page, INDEX_PAGE_VALUES)[value % INDEX_PAGE_VALUES];
    return entry != 0 ? EntryInPlace(entry) : NULL;
}

void FreeNameList(NameList* list) {
    DropIndex(list);
    SEGPTR p = list->next;
    while (p != 0) {
        SEGPTR next = EntryInPlace(p)->next;
        FreeEntry(p, next);
        p = next;
    }
    list->next = 0;
}

LPNAMEENTRY AppendNameEntry(NameList* list, LPNAMEENTRY last) {
    DropIndex(list);
    LPNAMEENTRY entry(AllocEntry(last.value(), sizeof(NameEntry)));
    if (entry.isNull()) return entry;
    if (last.isNull())
        list->next = entry.value();
    else
        FarPtr<SEGPTR>(last.addBytes(offsetof(NameEntry, next)).value()).write(entry.value());
    return entry;
}
