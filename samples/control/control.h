// CONTROL: menu commands and dialog item ids, shared by the program and its resource script.
#pragma once

#define CONTROL_CLASS "ControlPanel"

#define IDM_COLOR 101
#define IDM_FONTS 102
#define IDM_PORTS 103
#define IDM_INTL 104
#define IDM_DATETIME 105
#define IDM_DESKTOP 106
#define IDM_PRINTERS 107
#define IDM_EXIT 110
#define IDM_ABOUT 111

#define IDC_SCHEME 201
#define IDC_ELEMENT 202
#define IDC_RED 203
#define IDC_GREEN 204
#define IDC_BLUE 205
#define IDC_SETCOLOR 206

#define IDC_DATE 211
#define IDC_TIME 212

#define IDC_FONTLIST 221
#define IDC_FONTFILE 222
#define IDC_ADDFONT 223
#define IDC_REMOVEFONT 224

#define IDC_WALLPAPER 231
#define IDC_TILE 232
#define IDC_SPACING 233
#define IDC_WRAPTITLE 234
#define IDC_PATTERN 235
#define IDC_GRID 236
#define IDC_BORDER 237

#define IDC_PORT 241
#define IDC_BAUD 242
#define IDC_DATABITS 243
#define IDC_PARITY 244
#define IDC_STOPBITS 245
#define IDC_FLOW 246

#define IDC_PRINTERLIST 251
#define IDC_PORTRAIT 252
#define IDC_LANDSCAPE 253
#define IDC_SETDEFAULT 254
#define IDC_DEFAULTNAME 255

#define IDC_COUNTRY 261
#define IDC_DECIMAL 262
#define IDC_THOUSAND 263
#define IDC_LIST 264
