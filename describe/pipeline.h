// The capture pipeline: each captured message is filtered, named and described, and its summary and
// detail go to the main window as two UM_LOGTEXT messages.
#pragma once

#include <windows.h>

// kind is UM_CAPTURED's wParam (0: record is a far MSG, 1: a far CWPSTRUCT), record its lParam.
void DescribeMessage(WPARAM kind, LPARAM record);

// A zero-filled, locked global block of size bytes, or a null pointer when none can be had.
LPFARSTR AllocTextBlock(UINT size);
// Frees a block from AllocTextBlock, found by its pointer's segment.
void FreeTextBlock(LPFARSTR block);
