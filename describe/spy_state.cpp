#include "spy_state.h"

SPYOPTIONS SpyOptions;
HWND mainWindow;
BOOL showHandles;
HINSTANCE hInst;
UINT lastShownMessage;
