// EDITOR's menu commands, dialog items and help contexts.
#pragma once

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_SAVE 103
#define IDM_SAVEAS 104
#define IDM_EXIT 105
#define IDM_PRINT 106
#define IDM_PRINTSETUP 107
#define IDM_UNDO 201
#define IDM_CUT 202
#define IDM_COPY 203
#define IDM_PASTE 204
#define IDM_DELETE 205
#define IDM_SELECTALL 206
#define IDM_FIND 301
#define IDM_FINDNEXT 302
#define IDM_HELPCONTENTS 401
#define IDM_ABOUT 402

#define IDC_EDIT 10
#define IDC_FINDTEXT 20
#define IDC_MATCHCASE 21
#define IDC_PRINTINGFILE 30
#define IDC_PRINTINGDEVICE 31

// Topics of EDITOR.HLP
#define HELP_CONTENTS_TOPIC 1
#define HELP_FILE_TOPIC 2
#define HELP_EDIT_TOPIC 3
#define HELP_SEARCH_TOPIC 4
#define HELP_TYPING_TOPIC 5
#define HELP_FIND_TOPIC 6
#define HELP_CLIPBOARD_TOPIC 7
