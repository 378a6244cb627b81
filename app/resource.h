// MSGSCOPE: menu commands, dialog item ids and help contexts, shared by the program and its resource
// script (plain #define lines, so the resource compiler reads them too).
#pragma once

// The "windowsInfo" menu.
#define IDM_SPYOFF 40004
#define IDM_EXIT 1025
#define IDM_WINDOW 1026
#define IDM_ALLWINDOWS 40001
#define IDM_WINDOWNUMBER 40002
#define IDM_CLEARWINDOW 40003
#define IDM_OPTIONS 1030
#define IDM_INCLUDECOMMAND 40005
#define IDM_INCLUDEMAIN 40006
#define IDM_ABOUT 1027
#define IDM_HELP 1028

// The log list, the only child of the main window.
#define ID_LOGLIST 10

// "OPTIONSDLG": one check box per option flag, the line limit and the output file.
#define IDC_MOUSE 1000
#define IDC_INPUT 1001
#define IDC_SYSTEM 1002
#define IDC_WINDOW 1003
#define IDC_INIT 1004
#define IDC_CLIPBOARD 1005
#define IDC_LINES 1006
#define IDC_OUTPUTFILE 1007
#define IDC_OTHER 1009
#define IDC_DDE 1010
#define IDC_NONCLIENT 1011
#define IDC_CTLCOLOR 1021
#define IDC_NOTIFICATION 1022
#define IDC_UNKNOWN 1023
#define IDC_TIMER 2012
#define IDC_COMMUNICATION 2013
#define IDC_MDI 2014
#define IDC_PRINTER 2015
#define IDC_ALLIDLES 2016

// "WINNUMBER": the window handle, typed in decimal.
#define IDC_WINDOWNUMBER 100

// The string that holds the Include commands' file filter.
#define IDS_HEADERFILTER 100

// Help contexts of the help file.
#define HELP_DEFAULT 1
#define HELP_PICKER 6
#define HELP_OPTIONS 7
#define HELP_SPYOFF 8
#define HELP_WINDOW 9
#define HELP_WINDOWNUMBER 16
#define HELP_ALLWINDOWS 17
#define HELP_CLEARWINDOW 18
#define HELP_INCLUDECOMMAND 19
#define HELP_INCLUDEMAIN 20
