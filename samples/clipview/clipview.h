// CLIPVIEW's menu commands. The Display menu's format items follow IDM_FORMATS, one per format.
#pragma once

#define IDM_EXIT 101
#define IDM_DELETE 102
#define IDM_AUTO 103
#define IDM_FORMATS 200
#define IDM_ABOUT 104
#define IDM_OPEN 105
#define IDM_SAVEAS 106
#define MAXFORMATS 32
