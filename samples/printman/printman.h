// PRINTMAN's menu commands and controls.
#pragma once

#define IDM_TESTPAGE 101
#define IDM_REFRESH 102
#define IDM_EXIT 103
#define IDM_ABOUT 104
// Also the buttons' ids.
#define IDM_PAUSE 105
#define IDM_RESUME 106
#define IDM_DELETE 107

#define IDC_QUEUE 201
