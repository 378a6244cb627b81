// The one way a detail text reads what a message's lParam points to: records and texts of the watched
// application, read in place while it waits for the pipeline. Nothing outside a segment is ever read,
// and nothing faults: a record that does not lie whole inside one readable segment is not read at all.
//
// What is printed in place of what cannot be shown, decided once for every family:
//   a null text pointer                          (null)
//   selector 0 with a nonzero offset, where a    #<number>, the integer atom as the class's own name
//   class name is expected (an integer atom)     is written (#32770)
//   a text pointer into no readable segment      (unreadable)
//   a record that cannot be read whole           the whole detail is "(unreadable) lParam = %ld"
// A text that reaches its segment's end without a NUL is shown up to that end.
#pragma once

#include <windows.h>

#define TEXT_NULL "(null)"
#define TEXT_UNREADABLE "(unreadable)"

// Copies the size bytes at address into record and answers TRUE, or answers FALSE (record untouched)
// when they do not lie whole in one readable segment.
BOOL ReadFarRecord(SEGPTR address, LPVOID record, UINT size);
template <class T> BOOL ReadFarRecord(SEGPTR address, T* record) {
    return ReadFarRecord(address, record, sizeof(T));
}

// The text at address into dst (size bytes, always terminated): at most maxBytes bytes of it (a buffer
// the application gave with its size) and at most size - 1 characters, or the marker for a null or
// unreadable pointer.
void ReadFarText(SEGPTR address, LPSTR dst, int size, UINT maxBytes = 0xFFFF);
// As ReadFarText, but a pointer with selector 0 and a nonzero offset is an integer atom: "#<atom>".
void ReadFarClassName(SEGPTR address, LPSTR dst, int size);

// The detail of a message whose record cannot be read: "(unreadable) lParam = %ld".
void WriteUnreadableRecord(LPSTR detail, LPARAM lParam);
// Reads the record lParam points to, or writes the unreadable-record text into detail and answers FALSE.
template <class T> BOOL ReadRecordForDetail(LPSTR detail, LPARAM lParam, T* record) {
    if (ReadFarRecord(static_cast<SEGPTR>(lParam), record)) return TRUE;
    WriteUnreadableRecord(detail, lParam);
    return FALSE;
}
