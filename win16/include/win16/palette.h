// Palettes: logical palettes, their realization in the system palette of a palette-based screen, and
// palette-relative colours.
#pragma once

#include "win16/types.h"

#define PALETTEINDEX(i) ((COLORREF)(0x01000000L | (DWORD)(WORD)(i)))
#define PALETTERGB(r, g, b) (0x02000000L | RGB(r, g, b))

// peFlags
#define PC_RESERVED 0x01   // animated: gets a system entry of its own, never matched to another
#define PC_EXPLICIT 0x02   // the low word of the entry names a system palette index
#define PC_NOCOLLAPSE 0x04 // gets a free system entry when there is one, instead of matching

#pragma pack(push, 1)
struct PALETTEENTRY {
    BYTE peRed;
    BYTE peGreen;
    BYTE peBlue;
    BYTE peFlags;
};
struct LOGPALETTE {
    WORD palVersion; // 0x300
    WORD palNumEntries;
    PALETTEENTRY palPalEntry[1];
};
#pragma pack(pop)
static_assert(sizeof(PALETTEENTRY) == 4 && sizeof(LOGPALETTE) == 8, "palette records keep their layout");
typedef PALETTEENTRY* LPPALETTEENTRY;
typedef LOGPALETTE* LPLOGPALETTE;

HPALETTE CreatePalette(const LOGPALETTE* palette);
// The DC's palette before; 0 for a bad DC or palette. forceBackground: never the foreground palette.
HPALETTE SelectPalette(HDC hdc, HPALETTE palette, BOOL forceBackground);
// Maps the DC's palette into the system palette: the number of entries whose mapping changed.
UINT RealizePalette(HDC hdc);
// Changes the PC_RESERVED entries among [start, start + count) and, while the palette is realized, the
// system palette and the screen at once.
void AnimatePalette(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
// Entries copied; with entries null, the palette's size.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, LPPALETTEENTRY entries);
UINT SetPaletteEntries(HPALETTE palette, UINT start, UINT count, const PALETTEENTRY* entries);
UINT GetSystemPaletteEntries(HDC hdc, UINT start, UINT count, LPPALETTEENTRY entries);
// The index of the palette's entry nearest to the colour; 0 for a bad palette.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
// Grows or shrinks the palette; new entries are black with no flags. It must be realized again before
// drawing with it shows the change. FALSE for a bad or stock palette or no entries.
BOOL ResizePalette(HPALETTE palette, UINT entries);
// On a palette screen, matches the DC's visible pixels drawn with system palette entries to the current
// system palette, pixel by pixel: faster than redrawing after the system palette changed, if less exact.
// Nothing to do on a true-colour screen.
INT UpdateColors(HDC hdc);
