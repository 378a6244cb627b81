// TERMINAL's settings files (*.TRM): the port, its communication settings and the terminal preferences,
// as text in the manner of an initialization file:
//
//     [Terminal]
//     Port=COM2
//     Baud=2400
//     DataBits=7
//     Parity=Even
//     StopBits=1
//     LocalEcho=0
//     LineWrap=1
//     Sound=1
//
// Keys are matched without regard to case and may come in any order; a key left out keeps its default
// (COM1, 9600, 8, None, 1; wrap and sound on, echo off) and an unknown key is passed over. A file is
// refused when it is longer than TRM_FILE_MAX bytes, holds a NUL, has a line longer than TRM_LINE_MAX,
// has no [Terminal] section, or gives a known key a value outside its list. Nothing here calls the
// system, so the reader runs anywhere.
#pragma once

#include <windows.h>

#define TRM_FILE_MAX 2048
#define TRM_LINE_MAX 80

typedef struct tagTERMSETTINGS {
    BYTE port;     // 1 for COM1 .. 4 for COM4
    UINT baudRate; // bits per second, one of the rates the reader knows
    BYTE byteSize; // 5 to 8
    BYTE parity;   // NOPARITY .. SPACEPARITY
    BYTE stopBits; // ONESTOPBIT, ONE5STOPBITS or TWOSTOPBITS
    BOOL localEcho;
    BOOL lineWrap;
    BOOL sound;
} TERMSETTINGS;

void DefaultTermSettings(TERMSETTINGS* settings);
// Fills settings from the file's text; FALSE when the file is refused (settings then hold the defaults).
BOOL ReadTermText(const char* text, UINT length, TERMSETTINGS* settings);
// The file's text for settings, with CR LF line ends; the bytes written, 0 when buffer is too small or a
// field is out of its range.
UINT WriteTermText(const TERMSETTINGS* settings, char* buffer, UINT size);
