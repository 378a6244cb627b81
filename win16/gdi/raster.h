// Raster operations: the 16 binary ones of pens (R2_) and the 256 ternary ones of blits, by index
// (the third byte of a ROP code). Colours are surface pixels; only the 24 colour bits take part.
#pragma once

#include "gdi/surface.h"

namespace win16::gdi {

inline constexpr Pixel kColorBits = 0x00FFFFFF;

// R2_BLACK .. R2_WHITE; any other value acts as R2_COPYPEN.
Pixel Rop2(int rop, Pixel dst, Pixel pen);

// The index byte of a ternary ROP: bit (pattern<<2 | source<<1 | destination) of it is the result for
// that combination of input bits.
inline constexpr BYTE RopIndex(DWORD rop) {
    return static_cast<BYTE>(rop >> 16);
}
Pixel Rop3(BYTE index, Pixel pattern, Pixel source, Pixel dst);

// A ternary ROP with its pattern and source fixed, worked out once for a run of pixels: each result bit
// then depends only on the destination bit, so it is that bit of `ifSet` or of `ifClear`.
class DestinationRop {
  public:
    DestinationRop(BYTE index, Pixel pattern, Pixel source)
        : ifSet_(Rop3(index, pattern, source, kColorBits)), ifClear_(Rop3(index, pattern, source, 0)) {}
    Pixel operator()(Pixel dst) const { return (dst & ifSet_) | (~dst & ifClear_); }

  private:
    Pixel ifSet_;
    Pixel ifClear_;
};
// Whether the operation reads the source, the pattern.
bool RopUsesSource(BYTE index);
bool RopUsesPattern(BYTE index);

} // namespace win16::gdi
