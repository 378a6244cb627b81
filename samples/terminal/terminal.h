// TERMINAL's menu commands and dialog controls.
#pragma once

#define TERMINAL_CLASS "TerminalWindow"

#define IDM_NEW 101
#define IDM_OPEN 102
#define IDM_SAVE 103
#define IDM_SAVEAS 104
#define IDM_EXIT 100
#define IDM_COPY 110
#define IDM_PASTE 111
#define IDM_CLEAR 112
#define IDM_SETTINGS 120
#define IDM_PREFERENCES 121
#define IDM_ABOUT 130

#define IDC_PORT 200
#define IDC_BAUD 201
#define IDC_DATABITS 202
#define IDC_PARITY 203
#define IDC_STOPBITS 204

#define IDC_ECHO 210
#define IDC_WRAP 211
#define IDC_SOUND 212
