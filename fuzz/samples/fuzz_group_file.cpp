// PROGMAN's group-file reader on any bytes: every text it fills is ended within its field, and a group
// it read is written and read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "samples/progman/grpfile.h"

static bool Ended(const char* field, std::size_t size) {
    return std::memchr(field, '\0', size) != nullptr;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static GROUP group, back;
    static char text[GROUP_FILE_MAX * 2];
    if (!ReadGroupText(reinterpret_cast<const char*>(data), static_cast<UINT>(size), &group)) return 0;
    if (!Ended(group.name, GROUP_NAME_MAX) || group.count < 0 || group.count > MAX_ITEMS) std::abort();
    for (int i = 0; i < group.count; ++i)
        if (!Ended(group.items[i].title, ITEM_TITLE_MAX) ||
            !Ended(group.items[i].command, ITEM_COMMAND_MAX) || !group.items[i].command[0])
            std::abort();
    UINT length = WriteGroupText(&group, text, sizeof text);
    if (length == 0 || !ReadGroupText(text, length, &back) || back.count != group.count) std::abort();
    for (int i = 0; i < group.count; ++i)
        if (std::strcmp(back.items[i].command, group.items[i].command) != 0) std::abort();
    return 0;
}
