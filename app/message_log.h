// The message log: the bounded list of summary lines, each keeping its detail block, or the output
// file that takes both texts while it is open.
#pragma once

#include <windows.h>

#define OUTPUT_NAME_LEN 80 // 79 characters and the NUL

extern HWND logList;      // the list box filling the main window's client area
extern INT lineLimit;     // compared, signed, with the index of the newest line
extern INT lastLineIndex; // where the list put the latest summary (negative: refused)
extern HFILE outputFile;  // the open output file; 0 while the log is a list
extern char outputFileName[OUTPUT_NAME_LEN];

// Creates the log list over the client area of parent, shows and updates it.
HWND CreateLogList(HWND parent);

// UM_LOGTEXT: kind 0 a summary, otherwise its detail; text is the far pointer to the start of a text
// block, which the log now owns.
void logText(WPARAM kind, LPARAM text);

// Clear Window: frees every line's detail and empties the list.
void clearLog(void);

// Spy Off and Exit: closes the output file and forgets its name.
void stopFileOutput(void);
