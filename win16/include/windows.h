// The Windows 3.1 programming interface of the win16 runtime.
#pragma once

#include "win16/types.h"
#include "win16/farptr.h"
#if __has_include("win16/constants.h")
#include "win16/constants.h"
#endif
#if __has_include("win16/records.h")
#include "win16/records.h"
#endif
#if __has_include("win16/kernel.h")
#include "win16/kernel.h"
#endif
#if __has_include("win16/atoms.h")
#include "win16/atoms.h"
#endif
#if __has_include("win16/strings.h")
#include "win16/strings.h"
#endif
#if __has_include("win16/files.h")
#include "win16/files.h"
#endif
#if __has_include("win16/resources.h")
#include "win16/resources.h"
#endif
#if __has_include("win16/tasks.h")
#include "win16/tasks.h"
#endif
#if __has_include("win16/gdi.h")
#include "win16/gdi.h"
#endif
#if __has_include("win16/user.h")
#include "win16/user.h"
#endif
#if __has_include("win16/controls.h")
#include "win16/controls.h"
#endif
#if __has_include("win16/dialogs.h")
#include "win16/dialogs.h"
#endif
#if __has_include("win16/menus.h")
#include "win16/menus.h"
#endif
#if __has_include("win16/commdlg.h")
#include "win16/commdlg.h"
#endif
#if __has_include("win16/help.h")
#include "win16/help.h"
#endif
