#include "samples/clock/clockplace.h"

// Reads a number with an optional sign; the text after it, NULL when no digit comes.
static LPCSTR ReadNumber(LPCSTR text, int* number) {
    BOOL negative = *text == '-';
    int digits = 0;

    if (negative) text++;
    *number = 0;
    while (*text >= '0' && *text <= '9' && digits++ < 5)
        *number = *number * 10 + (*text++ - '0');
    if (negative) *number = -*number;
    // A coordinate is a 16-bit number: a larger one is no place.
    return digits && *number >= -32768 && *number <= 32767 ? text : NULL;
}

BOOL ReadPlaceText(LPCSTR text, RECT* rc) {
    int values[4], i;
    LPCSTR p = text;

    for (i = 0; i < 4; i++) {
        if (i && *p++ != ',') return FALSE;
        if ((p = ReadNumber(p, &values[i])) == NULL) return FALSE;
    }
    if (*p) return FALSE;
    rc->left = values[0];
    rc->top = values[1];
    rc->right = values[2];
    rc->bottom = values[3];
    return TRUE;
}
