// MDIDEMO: menu commands shared by the program and its resource script.
#pragma once

#define MDIDEMO_FRAME_CLASS "MdiDemoFrame"
#define MDIDEMO_CHILD_CLASS "MdiDemoDocument"

#define IDM_NEW 101
#define IDM_CLOSE 102
#define IDM_EXIT 103
#define IDM_TILE 201
#define IDM_CASCADE 202
#define IDM_ARRANGE 203
#define IDM_CLOSEALL 204

// The window menu's position in the menu bar, and the id of the first document in its list.
#define WINDOW_MENU_POS 1
#define IDM_FIRSTCHILD 1000
#define IDM_ABOUT 301
