// CONTROLS: menu commands and dialog item ids, shared by the program and its resource script.
#pragma once

#define CONTROLS_CLASS "ControlsSample"

#define IDM_DIALOG 101
#define IDM_MSGBOX 102
#define IDM_EXIT 103
#define IDM_CHECKED 111
#define IDM_GRAYED 112
#define IDM_INACTIVE 113
#define IDM_ABOUT 120

#define IDC_NAME 201
#define IDC_COUNT 202
#define IDC_SMALL 211
#define IDC_MEDIUM 212
#define IDC_LARGE 213
#define IDC_BOLD 221
#define IDC_ITALIC 222
#define IDC_COLORS 231
#define IDC_FRUITS 232
#define IDC_SHAPES 241
#define IDC_CITIES 242
#define IDC_LEVEL 251
#define IDC_LEVELTEXT 252
#define IDC_SWATCH 261
