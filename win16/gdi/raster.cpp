#include "gdi/raster.h"

#include "win16/gdi.h"

namespace win16::gdi {

Pixel Rop2(int rop, Pixel d, Pixel p) {
    Pixel r;
    switch (rop) {
    case R2_BLACK: r = 0; break;
    case R2_NOTMERGEPEN: r = ~(d | p); break;
    case R2_MASKNOTPEN: r = d & ~p; break;
    case R2_NOTCOPYPEN: r = ~p; break;
    case R2_MASKPENNOT: r = p & ~d; break;
    case R2_NOT: r = ~d; break;
    case R2_XORPEN: r = d ^ p; break;
    case R2_NOTMASKPEN: r = ~(d & p); break;
    case R2_MASKPEN: r = d & p; break;
    case R2_NOTXORPEN: r = ~(d ^ p); break;
    case R2_NOP: r = d; break;
    case R2_MERGENOTPEN: r = d | ~p; break;
    case R2_MERGEPENNOT: r = p | ~d; break;
    case R2_MERGEPEN: r = d | p; break;
    case R2_WHITE: r = kColorBits; break;
    default: r = p; break;
    }
    return r & kColorBits;
}

Pixel Rop3(BYTE index, Pixel p, Pixel s, Pixel d) {
    Pixel r = 0;
    for (int k = 0; k < 8; ++k) {
        if (!(index & (1 << k))) continue;
        r |= ((k & 4) ? p : ~p) & ((k & 2) ? s : ~s) & ((k & 1) ? d : ~d);
    }
    return r & kColorBits;
}

bool RopUsesSource(BYTE index) {
    return ((index >> 2) & 0x33) != (index & 0x33);
}
bool RopUsesPattern(BYTE index) {
    return ((index >> 4) & 0x0F) != (index & 0x0F);
}

} // namespace win16::gdi
