// PRINTMAN's menu commands.
#pragma once

#define IDM_TESTPAGE 101
#define IDM_REFRESH 102
#define IDM_EXIT 103
#define IDM_ABOUT 104
