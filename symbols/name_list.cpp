#include "name_list.h"

#include <cstddef>

#include "entry_block.h"

NameList commandNames;
NameList userMessageNames;

// Chain entries stay locked and never move, so a found entry can be handed out in place.
static const NameEntry* EntryInPlace(SEGPTR entry) {
    return reinterpret_cast<const NameEntry*>(
        win16::FarResolve(entry, sizeof(NameEntry), win16::Access::Read));
}

const NameEntry* FindNameByValue(const NameList* list, WORD value) {
    if (list->value == value) return list;
    for (SEGPTR p = list->next; p != 0;) {
        const NameEntry* entry = EntryInPlace(p);
        if (entry->value == value) return entry;
        p = entry->next;
    }
    return NULL;
}

void FreeNameList(NameList* list) {
    SEGPTR p = list->next;
    while (p != 0) {
        SEGPTR next = EntryInPlace(p)->next;
        FreeEntry(p, next);
        p = next;
    }
    list->next = 0;
}

LPNAMEENTRY AppendNameEntry(NameList* list, LPNAMEENTRY last) {
    LPNAMEENTRY entry(AllocEntry(last.value(), sizeof(NameEntry)));
    if (entry.isNull()) return entry;
    if (last.isNull())
        list->next = entry.value();
    else
        FarPtr<SEGPTR>(last.addBytes(offsetof(NameEntry, next)).value()).write(entry.value());
    return entry;
}
