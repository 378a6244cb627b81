#include "gdi/dc_access.h"

#include "win16/constants.h"

namespace win16::gdi {

std::optional<DcAccess> Access(HDC hdc) {
    Gdi* gdi = Gdi::tryCurrent();
    if (!gdi) return std::nullopt;
    DeviceContext* dc = gdi->dc(hdc);
    if (!dc) return std::nullopt;
    Surface* surface = gdi->targetOf(*dc);
    if (!surface) return std::nullopt;
    // Drawing functions turn logical coordinates into surface ones before they ask for a painter, so the
    // device box must already follow the window's current place.
    gdi->clipOf(*dc);
    return DcAccess{*gdi, *dc, *surface};
}

const PenObject& DcAccess::pen() {
    static const PenObject kBlack{};
    const PenObject* p = gdi.handles().get<PenObject>(dc.attr.pen);
    return p ? *p : kBlack;
}

Pattern DcAccess::brush(HBRUSH handle) {
    // A system colour index plus one stands for that colour's brush, as class backgrounds give it.
    if (handle >= 1 && handle <= COLOR_BTNHIGHLIGHT + 1) handle = gdi.sysColorBrush(handle - 1);
    const BrushObject* b = gdi.handles().get<BrushObject>(handle);
    if (!b || b->style == BS_NULL) {
        Pattern none;
        none.null = true;
        return none;
    }
    if (b->style == BS_HATCHED)
        return Pattern::hatch(b->hatch, color(b->color), color(dc.attr.bkColor),
                              dc.attr.bkMode == TRANSPARENT);
    return Pattern::solidColor(color(b->color));
}

const RealizedFont& DcAccess::font() {
    const FontObject* f = gdi.handles().get<FontObject>(dc.attr.font);
    if (f && f->font) return *f->font;
    return *gdi.fonts().systemFont();
}

BYTE Rop3FromRop2(int rop2) {
    if (rop2 < R2_BLACK || rop2 > R2_WHITE) rop2 = R2_COPYPEN;
    const int table = rop2 - 1; // bit (pen << 1 | dst)
    BYTE index = 0;
    for (int k = 0; k < 8; ++k) {
        const int p = (k >> 2) & 1, d = k & 1;
        if ((table >> (p * 2 + d)) & 1) index |= static_cast<BYTE>(1 << k);
    }
    return index;
}

} // namespace win16::gdi
