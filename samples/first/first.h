// What FIRST's code and its resources agree on.
#pragma once

#define IDM_EXIT 100
#define IDM_ABOUT 101
#define IDS_GREETING 1
