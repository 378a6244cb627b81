// TERMINAL's menu commands and dialog controls.
#pragma once

#define TERMINAL_CLASS "TerminalWindow"

#define IDM_EXIT 100
#define IDM_COPY 110
#define IDM_PASTE 111
#define IDM_CLEAR 112
#define IDM_SETTINGS 120
#define IDM_ABOUT 130

#define IDC_PORT 200
#define IDC_BAUD 201
#define IDC_DATABITS 202
#define IDC_PARITY 203
#define IDC_STOPBITS 204
