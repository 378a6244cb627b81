// TASKMAN's dialog items.
#pragma once

#define IDC_TASKS 101
#define IDC_ENDTASK 102
#define IDC_CASCADE 103
#define IDC_TILE 104
#define IDC_ARRANGE 105
