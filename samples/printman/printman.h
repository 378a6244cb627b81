// PRINTMAN's menu commands.
#pragma once

#define IDM_TESTPAGE 101
#define IDM_REFRESH 102
#define IDM_EXIT 103
