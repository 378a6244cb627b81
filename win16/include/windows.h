// The Windows 3.1 programming interface of the win16 runtime.
#pragma once

#include "win16/types.h"
#include "win16/farptr.h"
#include "win16/constants.h"
#include "win16/records.h"
#include "win16/kernel.h"
#include "win16/strings.h"
#include "win16/atoms.h"
#include "win16/files.h"
#include "win16/profile.h"
#include "win16/resources.h"
#include "win16/tasks.h"
#include "win16/gdi.h"
#include "win16/palette.h"
#include "win16/print.h"
#include "win16/user.h"
#include "win16/controls.h"
#include "win16/dialogs.h"
#include "win16/menus.h"
#include "win16/comm.h"
#include "win16/help.h"
// The common dialogs are not part of it: a program includes <commdlg.h> for them.
