// PROGMAN's group files: a group's name and its program items, kept as text of its own on the
// session's drive, in the manner of an initialization file:
//
//     [Group]
//     Name=Main
//     [Items]
//     Title1=Msgscope
//     Command1=MSGSCOPE
//
// Reading is bounded: at most GROUP_FILE_MAX bytes, MAX_ITEMS items numbered 1 to MAX_ITEMS, and texts
// cut to their fields. Nothing here calls the system, so the reader runs anywhere.
#pragma once

#include <windows.h>

#define GROUP_FILE_MAX 16384
#define MAX_ITEMS 40
#define GROUP_NAME_MAX 40
#define ITEM_TITLE_MAX 40
#define ITEM_COMMAND_MAX 128

typedef struct tagPROGITEM {
    char title[ITEM_TITLE_MAX];
    char command[ITEM_COMMAND_MAX];
} PROGITEM;

typedef struct tagGROUP {
    char name[GROUP_NAME_MAX];
    int count;
    PROGITEM items[MAX_ITEMS];
} GROUP;

// Fills group from the file's text; FALSE when it is too long or has no [Group] section (the group is
// then empty). Items without a command are left out; one without a title takes its command.
BOOL ReadGroupText(const char* text, UINT length, GROUP* group);
// The file's text for group, with CR LF line ends; the bytes written, 0 when buffer is too small.
UINT WriteGroupText(const GROUP* group, char* buffer, UINT size);
