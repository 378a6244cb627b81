#include "samples/clipview/clpfile.h"

#define HEADER_SIZE 8
#define VERSION 1

static const UINT keptFormats[] = {CF_TEXT, CF_SYLK,    CF_DIF,  CF_TIFF, CF_OEMTEXT,
                                   CF_DIB,  CF_PENDATA, CF_RIFF, CF_WAVE, CF_DSPTEXT};

BOOL ClipFormatKept(UINT id) {
    UINT i;
    if (id >= CLP_FIRST_REGISTERED) return TRUE;
    for (i = 0; i < sizeof keptFormats / sizeof keptFormats[0]; i++)
        if (keptFormats[i] == id) return TRUE;
    return FALSE;
}

static UINT Word(const BYTE* p) {
    return (UINT)(p[0] | (p[1] << 8));
}

static DWORD Long(const BYTE* p) {
    return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24);
}

static void PutWord(BYTE* p, UINT value) {
    p[0] = (BYTE)value;
    p[1] = (BYTE)(value >> 8);
}

static void PutLong(BYTE* p, DWORD value) {
    PutWord(p, (UINT)(value & 0xFFFF));
    PutWord(p + 2, (UINT)(value >> 16));
}

static BOOL NameFits(const char* name, UINT length, UINT id) {
    UINT i;
    if (length >= CLP_NAME_MAX || (id >= CLP_FIRST_REGISTERED && length == 0)) return FALSE;
    for (i = 0; i < length; i++)
        if ((BYTE)name[i] < ' ') return FALSE;
    return TRUE;
}

BOOL ReadClipFile(const BYTE* data, DWORD length, CLPDIR* dir) {
    DWORD at = HEADER_SIZE;
    UINT count, nameLength, i;
    int n, k;
    CLPENTRY* e;

    dir->count = 0;
    if (length > CLP_FILE_MAX || length < HEADER_SIZE) return FALSE;
    if (data[0] != 'C' || data[1] != 'L' || data[2] != 'P' || data[3] != 'F' || Word(data + 4) != VERSION)
        return FALSE;
    count = Word(data + 6);
    if (count < 1 || count > CLP_MAX_FORMATS) return FALSE;
    for (n = 0; n < (int)count; n++) {
        e = &dir->entries[n];
        if (length - at < 3) return FALSE;
        e->id = Word(data + at);
        nameLength = data[at + 2];
        at += 3;
        if (!ClipFormatKept(e->id) || length - at < nameLength + 4UL ||
            !NameFits((const char*)data + at, nameLength, e->id))
            return FALSE;
        for (i = 0; i < nameLength; i++)
            e->name[i] = (char)data[at + i];
        e->name[nameLength] = '\0';
        at += nameLength;
        e->size = Long(data + at);
        at += 4;
        if (e->size > CLP_DATA_MAX || length - at < e->size) return FALSE;
        e->offset = at;
        at += e->size;
        for (k = 0; k < n; k++)
            if (dir->entries[k].id == e->id) return FALSE;
    }
    if (at != length) return FALSE;
    dir->count = n;
    return TRUE;
}

void BeginClipFile(CLPWRITER* w, BYTE* buffer, DWORD size) {
    w->buffer = buffer;
    w->size = size;
    w->length = HEADER_SIZE;
    w->count = 0;
}

BYTE* AddClipFormat(CLPWRITER* w, UINT id, LPCSTR name, DWORD size) {
    UINT nameLength = 0, i;
    DWORD need;
    BYTE* p;

    while (nameLength < CLP_NAME_MAX && name[nameLength])
        nameLength++;
    if (!ClipFormatKept(id) || !NameFits(name, nameLength, id) || size > CLP_DATA_MAX ||
        w->count >= CLP_MAX_FORMATS)
        return NULL;
    need = 3 + nameLength + 4 + size;
    if (w->size < w->length || w->size - w->length < need || w->length + need > CLP_FILE_MAX) return NULL;
    p = w->buffer + w->length;
    PutWord(p, id);
    p[2] = (BYTE)nameLength;
    for (i = 0; i < nameLength; i++)
        p[3 + i] = (BYTE)name[i];
    PutLong(p + 3 + nameLength, size);
    w->length += need;
    w->count++;
    return p + 3 + nameLength + 4;
}

DWORD EndClipFile(CLPWRITER* w) {
    if (w->count == 0 || w->size < HEADER_SIZE) return 0;
    w->buffer[0] = 'C';
    w->buffer[1] = 'L';
    w->buffer[2] = 'P';
    w->buffer[3] = 'F';
    PutWord(w->buffer + 4, VERSION);
    PutWord(w->buffer + 6, (UINT)w->count);
    return w->length;
}
