// WINHELP's window classes and the ids of its controls, menu items and dialog items.
#pragma once

#define VIEWER_CLASS "Win16Help"
#define TOPIC_CLASS "Win16HelpTopic"

// the button bar
#define IDC_CONTENTS 101
#define IDC_SEARCH 102
#define IDC_BACK 103
#define IDC_HISTORY 104
#define IDC_BROWSEBACK 105
#define IDC_BROWSENEXT 106
#define IDC_TOPIC 110

// the menu
#define IDM_EXIT 201
#define IDM_HELPONHELP 202
#define IDM_ABOUT 203

// the Search dialog
#define IDC_SEARCH_WORD 301
#define IDC_SEARCH_KEYWORDS 302
#define IDC_SEARCH_TOPICS 303
#define IDC_SEARCH_GOTO 304

// the History dialog
#define IDC_HISTORY_LIST 401
