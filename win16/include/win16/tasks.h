// Tasks and modules as Windows 3.1 offers them to programs.
#pragma once

#include "win16/module.h"
#include "win16/types.h"

// A procedure address as GetProcAddress and MakeProcInstance give it; cast to the procedure's type to
// call it. A pointer to a function of no arguments returning nothing converts to every procedure type
// without a warning, which is how programs use it.
typedef void (*FARPROC)();

// The running task; 0 outside every task.
HTASK GetCurrentTask();
// Lets every other task that is ready run first; returns at once when none is.
void Yield();
// TRUE for a running task's handle.
BOOL IsTask(HTASK hTask);
// How many tasks run.
UINT GetNumTasks();
// The module of that name (any case; a path and extension are ignored); 0 when it is not loaded.
HMODULE GetModuleHandle(LPCSTR lpModuleName);
// The module's file name, cut to nSize - 1 characters; the characters copied, 0 for a bad handle.
// Either the module's or an instance's handle will do.
int GetModuleFileName(HINSTANCE hInstance, LPSTR lpFilename, int nSize);
// An export by name (any case); NULL when the module or the export is not there. Numbers made with
// MAKEINTRESOURCE name no export here and answer NULL.
FARPROC GetProcAddress(HINSTANCE hModule, LPCSTR lpProcName);
// Loads a library by module name, or counts one more use of a loaded one. The library's instance
// handle, or an error code below 32: 2 no such module, 11 not a library or not a module at all, 14 a
// module it needs is missing or lacks an export, 20 its LIBMAIN failed.
HINSTANCE LoadLibrary(LPCSTR lpLibFileName);
// One use fewer; at the last the library's WEP runs and it is unloaded.
void FreeLibrary(HINSTANCE hLibModule);
// A library's uses, a program's running instances; 0 for a bad handle.
int GetModuleUsage(HINSTANCE hInstance);
// Starts a program: the module name first, then its command line. The new instance, or an error
// code below 32 as LoadLibrary gives them (11 also when the module is a library).
HINSTANCE WinExec(LPCSTR lpCmdLine, UINT nCmdShow);
// Not in Windows, where a program looks for .EXE files itself: the names of the modules on the module
// path, sorted, each ended by '\0' and the list by a second '\0', as GetPrivateProfileString lists
// keys. Names that do not fit whole are left out. The characters copied, without the last '\0'.
int GetModulePathNames(LPSTR lpBuffer, int cbBuffer);

// Every task already runs with its own data, so a procedure instance is the procedure itself.
inline FARPROC MakeProcInstance(FARPROC lpProc, HINSTANCE) {
    return lpProc;
}
template <class Proc> inline Proc MakeProcInstance(Proc lpProc, HINSTANCE) {
    return lpProc;
}
inline void FreeProcInstance(FARPROC) {}
template <class Proc> inline void FreeProcInstance(Proc) {}

// The codes WEP receives.
#define WEP_FREE_DLL 0
#define WEP_SYSTEM_EXIT 1
