// BADAPP: menu commands, shared by the program and its resource script.
#pragma once

#define BADAPP_CLASS "BadAppWindow"

#define IDM_GPFAULT 101
#define IDM_STACK 102
#define IDM_HANG 103
#define IDM_EXHAUST 104
#define IDM_DIVIDE 105
#define IDM_CASCADE 106
#define IDM_EXITFAULT 107
#define IDM_EXIT 110
#define IDM_ABOUT 111
