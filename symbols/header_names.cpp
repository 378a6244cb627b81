#include "header_names.h"

void CopyDefinesToNameList(NameList* list) {
    lstrcpyn(list->name, defineList.name, NAME_TEXT_LEN);
    list->value = defineList.value;

    // An entry that cannot be allocated ends the copy; the entries made so far stay in the list.
    LPNAMEENTRY last;
    for (SEGPTR link = defineList.next; link != 0;) {
        const DefineEntry* define = DefineEntryAt(link);
        LPNAMEENTRY entry = AppendNameEntry(list, last);
        if (entry.isNull()) return;
        NameEntry record = entry.read();
        lstrcpyn(record.name, define->name, NAME_TEXT_LEN);
        record.value = define->value;
        entry.write(record);
        last = entry;
        link = define->next;
    }
}

void IncludeHeaderFile(LPCSTR path, NameList* list) {
    ReadHeaderFile(path);
    FreeNameList(&commandNames);
    FreeNameList(&userMessageNames);
    CopyDefinesToNameList(list);
    FreeDefineList();
}
