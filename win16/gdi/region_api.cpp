// Region handles over the rectangle-list Region.
#include <algorithm>

#include "gdi/gdi_layer.h"

namespace gdi = win16::gdi;
using gdi::Gdi;

namespace {

gdi::Region* Find(HRGN rgn) {
    Gdi* g = Gdi::tryCurrent();
    auto* r = g ? g->handles().get<gdi::RegionObject>(rgn) : nullptr;
    return r ? &r->region : nullptr;
}

gdi::Box Ordered(int left, int top, int right, int bottom) {
    return gdi::Box{std::min(left, right), std::min(top, bottom), std::max(left, right),
                    std::max(top, bottom)};
}

} // namespace

HRGN CreateRectRgn(INT left, INT top, INT right, INT bottom) {
    Gdi* g = Gdi::tryCurrent();
    return g ? g->handles().add(gdi::RegionObject{gdi::Region(Ordered(left, top, right, bottom))}) : 0;
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : 0;
}

void SetRectRgn(HRGN rgn, INT left, INT top, INT right, INT bottom) {
    if (gdi::Region* r = Find(rgn)) r->setBox(Ordered(left, top, right, bottom));
}

INT CombineRgn(HRGN dst, HRGN src1, HRGN src2, INT mode) {
    gdi::Region* d = Find(dst);
    const gdi::Region* a = Find(src1);
    if (!d || !a) return ERROR;
    if (mode == RGN_COPY) {
        *d = *a;
        return static_cast<INT>(d->kind());
    }
    const gdi::Region* b = Find(src2);
    if (!b) return ERROR;
    gdi::RegionOp op;
    switch (mode) {
    case RGN_AND: op = gdi::RegionOp::And; break;
    case RGN_OR: op = gdi::RegionOp::Or; break;
    case RGN_XOR: op = gdi::RegionOp::Xor; break;
    case RGN_DIFF: op = gdi::RegionOp::Diff; break;
    default: return ERROR;
    }
    *d = a->combine(*b, op);
    return static_cast<INT>(d->kind());
}

INT OffsetRgn(HRGN rgn, INT dx, INT dy) {
    gdi::Region* r = Find(rgn);
    if (!r) return ERROR;
    r->offset(dx, dy);
    return static_cast<INT>(r->kind());
}

BOOL PtInRegion(HRGN rgn, INT x, INT y) {
    const gdi::Region* r = Find(rgn);
    return r && r->contains(x, y) ? TRUE : FALSE;
}

BOOL RectInRegion(HRGN rgn, const RECT* rect) {
    const gdi::Region* r = Find(rgn);
    return r && rect && r->intersects(gdi::Box::from(*rect)) ? TRUE : FALSE;
}

INT GetRgnBox(HRGN rgn, RECT* rect) {
    const gdi::Region* r = Find(rgn);
    if (!r || !rect) return ERROR;
    *rect = r->bounds().toRect();
    return static_cast<INT>(r->kind());
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const gdi::Region* ra = Find(a);
    const gdi::Region* rb = Find(b);
    if (!ra || !rb) return ERROR;
    return *ra == *rb ? TRUE : FALSE;
}
