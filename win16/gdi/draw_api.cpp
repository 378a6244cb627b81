// Pixels, lines, shapes, rectangles, blits and region painting.
#include <algorithm>
#include <cmath>
#include <vector>

#include "gdi/dc_access.h"

namespace gdi = win16::gdi;
using gdi::Box;
using gdi::DcAccess;
using gdi::Pattern;
using gdi::Pixel;

namespace {

// On and off lengths of the styled pens, in pixels, as VGA drivers draw them.
struct Dashes {
    int lengths[6];
    int count;
};
const Dashes* DashesOf(UINT style) {
    static const Dashes dash{{18, 6}, 2};
    static const Dashes dot{{3, 3}, 2};
    static const Dashes dashDot{{9, 6, 3, 6}, 4};
    static const Dashes dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
    case PS_DASH: return &dash;
    case PS_DOT: return &dot;
    case PS_DASHDOT: return &dashDot;
    case PS_DASHDOTDOT: return &dashDotDot;
    default: return nullptr;
    }
}

// Draws pen pixels along a line in surface coordinates, leaving out the end point.
void PenLine(DcAccess& a, gdi::Painter& painter, int x0, int y0, int x1, int y1) {
    const gdi::PenObject& pen = a.pen();
    if (pen.style == PS_NULL) return;
    const Pixel color = a.color(pen.color);
    const Pixel gap = a.color(a.dc.attr.bkColor);
    const Dashes* dashes = DashesOf(pen.style);
    const int rop = a.dc.attr.rop2;
    const int w = pen.width;
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int segment = 0, left = dashes ? dashes->lengths[0] : 0;
    int x = x0, y = y0;
    while (x != x1 || y != y1) {
        bool on = !dashes || segment % 2 == 0;
        if (on) {
            if (w <= 1)
                painter.pixel(x, y, color, rop);
            else
                for (int yy = y - w / 2; yy < y - w / 2 + w; ++yy)
                    painter.span(yy, x - w / 2, x - w / 2 + w, color, rop);
        } else if (a.dc.attr.bkMode == OPAQUE) {
            painter.pixel(x, y, gap, rop);
        }
        if (dashes && --left == 0) {
            segment = (segment + 1) % dashes->count;
            left = dashes->lengths[segment];
        }
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

Box Normalized(int left, int top, int right, int bottom) {
    return Box{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
}

void FillBox(gdi::Painter& painter, const Box& b, const Pattern& pattern, BYTE rop) {
    if (!b.empty()) painter.fill(b, pattern, rop);
}

// The pixels of each row of an ellipse inscribed in b: [x0, x1) per row, none for an empty box.
struct RowSpan {
    int x0, x1;
};
std::vector<RowSpan> EllipseRows(const Box& b) {
    std::vector<RowSpan> rows;
    const int h = b.bottom - b.top, w = b.right - b.left;
    if (h <= 0 || w <= 0) return rows;
    const double cx = (b.left + b.right) / 2.0, cy = (b.top + b.bottom) / 2.0;
    const double rx = w / 2.0, ry = h / 2.0;
    rows.resize(static_cast<std::size_t>(h));
    for (int i = 0; i < h; ++i) {
        const double y = b.top + i + 0.5 - cy;
        const double t = 1.0 - (y * y) / (ry * ry);
        const double half = t > 0 ? rx * std::sqrt(t) : 0;
        int x0 = static_cast<int>(std::lround(cx - half)), x1 = static_cast<int>(std::lround(cx + half));
        if (x1 <= x0) {
            x0 = static_cast<int>(std::floor(cx - 0.5));
            x1 = x0 + 1;
        }
        rows[static_cast<std::size_t>(i)] = {x0, x1};
    }
    return rows;
}

} // namespace

COLORREF SetPixel(HDC hdc, INT x, INT y, COLORREF color) {
    auto a = gdi::Access(hdc);
    if (!a) return static_cast<COLORREF>(-1);
    const int sx = a->dc.toSurfaceX(x), sy = a->dc.toSurfaceY(y);
    gdi::Painter painter = a->painter();
    if (!painter.visible(sx, sy)) return static_cast<COLORREF>(-1);
    painter.pixel(sx, sy, a->color(color), R2_COPYPEN);
    return color & 0x00FFFFFF;
}

COLORREF GetPixel(HDC hdc, INT x, INT y) {
    auto a = gdi::Access(hdc);
    if (!a) return static_cast<COLORREF>(-1);
    const int sx = a->dc.toSurfaceX(x), sy = a->dc.toSurfaceY(y);
    if (!a->gdi.clipOf(a->dc).contains(sx, sy) || !a->surface.inside(sx, sy))
        return static_cast<COLORREF>(-1);
    return gdi::ColorFromPixel(a->surface.at(sx, sy));
}

DWORD MoveTo(HDC hdc, INT x, INT y) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    gdi::DeviceContext* dc = g ? g->dc(hdc) : nullptr;
    if (!dc) return 0;
    POINT old = dc->attr.position;
    dc->attr.position = {x, y};
    return static_cast<DWORD>(MAKELONG(old.x, old.y));
}

BOOL LineTo(HDC hdc, INT x, INT y) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    POINT from = a->dc.attr.position;
    gdi::Painter painter = a->painter();
    PenLine(*a, painter, a->dc.toSurfaceX(from.x), a->dc.toSurfaceY(from.y), a->dc.toSurfaceX(x),
            a->dc.toSurfaceY(y));
    a->dc.attr.position = {x, y};
    return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, INT count) {
    auto a = gdi::Access(hdc);
    if (!a || !points || count < 2) return FALSE;
    gdi::Painter painter = a->painter();
    for (int i = 0; i + 1 < count; ++i)
        PenLine(*a, painter, a->dc.toSurfaceX(points[i].x), a->dc.toSurfaceY(points[i].y),
                a->dc.toSurfaceX(points[i + 1].x), a->dc.toSurfaceY(points[i + 1].y));
    return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, INT count) {
    auto a = gdi::Access(hdc);
    if (!a || !points || count < 2) return FALSE;
    gdi::Painter painter = a->painter();
    std::vector<std::pair<int, int>> pts;
    for (int i = 0; i < count; ++i)
        pts.emplace_back(a->dc.toSurfaceX(points[i].x), a->dc.toSurfaceY(points[i].y));
    // Interior, alternate filling: a pixel is inside when its centre crosses an odd number of edges.
    Pattern brush = a->brush();
    if (!brush.null) {
        int top = pts[0].second, bottom = pts[0].second;
        for (auto& p : pts)
            top = std::min(top, p.second), bottom = std::max(bottom, p.second);
        top = std::max(top, 0);
        bottom = std::min(bottom, a->surface.height());
        const BYTE rop = gdi::Rop3FromRop2(a->dc.attr.rop2);
        std::vector<int> xs;
        for (int y = top; y < bottom; ++y) {
            const double cy = y + 0.5;
            xs.clear();
            for (std::size_t i = 0; i < pts.size(); ++i) {
                auto [xa, ya] = pts[i];
                auto [xb, yb] = pts[(i + 1) % pts.size()];
                if ((ya <= cy) == (yb <= cy)) continue;
                const double t = (cy - ya) / (yb - ya);
                xs.push_back(static_cast<int>(std::lround(xa + t * (xb - xa))));
            }
            std::sort(xs.begin(), xs.end());
            for (std::size_t k = 0; k + 1 < xs.size(); k += 2) {
                for (const Box& c : painter.clip().boxes()) {
                    if (y < c.top || y >= c.bottom) continue;
                    const int x0 = std::max(xs[k], c.left), x1 = std::min(xs[k + 1], c.right);
                    if (x0 < x1) painter.patternSpan(y, x0, x1, brush, rop);
                }
            }
        }
    }
    for (std::size_t i = 0; i < pts.size(); ++i) {
        auto [xa, ya] = pts[i];
        auto [xb, yb] = pts[(i + 1) % pts.size()];
        PenLine(*a, painter, xa, ya, xb, yb);
    }
    a->surface.touch();
    return TRUE;
}

BOOL Rectangle(HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    Box outer = a->dc.toSurface(Normalized(left, top, right, bottom));
    gdi::Painter painter = a->painter();
    const gdi::PenObject& pen = a->pen();
    const BYTE rop = gdi::Rop3FromRop2(a->dc.attr.rop2);
    Box inner = outer;
    if (pen.style == PS_NULL) {
        // Without a border the interior stops one pixel short on the right and bottom.
        inner.right -= 1;
        inner.bottom -= 1;
    } else {
        const int w =
            std::min({pen.width, (outer.right - outer.left + 1) / 2, (outer.bottom - outer.top + 1) / 2});
        inner = Box{outer.left + w, outer.top + w, outer.right - w, outer.bottom - w};
    }
    FillBox(painter, inner, a->brush(), rop);
    if (pen.style != PS_NULL && !outer.empty()) {
        const int l = outer.left, t = outer.top, r = outer.right - 1, b = outer.bottom - 1;
        if (pen.width <= 1 || DashesOf(pen.style)) {
            // One closed path: each corner is drawn once.
            PenLine(*a, painter, l, t, r, t);
            PenLine(*a, painter, r, t, r, b);
            PenLine(*a, painter, r, b, l, b);
            PenLine(*a, painter, l, b, l, t);
            if (l == r || t == b) painter.pixel(l, t, a->color(pen.color), a->dc.attr.rop2);
        } else {
            const Pattern p = Pattern::solidColor(a->color(pen.color));
            FillBox(painter, Box{outer.left, outer.top, outer.right, inner.top}, p, rop);
            FillBox(painter, Box{outer.left, inner.bottom, outer.right, outer.bottom}, p, rop);
            FillBox(painter, Box{outer.left, inner.top, inner.left, inner.bottom}, p, rop);
            FillBox(painter, Box{inner.right, inner.top, outer.right, inner.bottom}, p, rop);
        }
    }
    return TRUE;
}

BOOL Ellipse(HDC hdc, INT left, INT top, INT right, INT bottom) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    const Box box = a->dc.toSurface(Normalized(left, top, right, bottom));
    const std::vector<RowSpan> rows = EllipseRows(box);
    gdi::Painter painter = a->painter();
    const gdi::PenObject& pen = a->pen();
    const bool outline = pen.style != PS_NULL;
    const Pattern brush = a->brush();
    const BYTE rop = gdi::Rop3FromRop2(a->dc.attr.rop2);
    const Pixel penColor = a->color(pen.color);
    const int n = static_cast<int>(rows.size());
    auto fillSpan = [&](int y, int x0, int x1) {
        if (brush.null || x0 >= x1) return;
        for (const Box& c : painter.clip().boxes()) {
            if (y < c.top || y >= c.bottom) continue;
            const int s = std::max(x0, c.left), e = std::min(x1, c.right);
            if (s < e) painter.patternSpan(y, s, e, brush, rop);
        }
    };
    for (int i = 0; i < n; ++i) {
        const int y = box.top + i;
        const RowSpan r = rows[static_cast<std::size_t>(i)];
        if (!outline) {
            fillSpan(y, r.x0, r.x1);
            continue;
        }
        // A pixel is on the outline when a neighbour above, below or beside it lies outside.
        int in0 = r.x0 + 1, in1 = r.x1 - 1;
        if (i == 0 || i == n - 1) {
            in0 = in1;
        } else {
            in0 = std::max(
                {in0, rows[static_cast<std::size_t>(i - 1)].x0, rows[static_cast<std::size_t>(i + 1)].x0});
            in1 = std::min(
                {in1, rows[static_cast<std::size_t>(i - 1)].x1, rows[static_cast<std::size_t>(i + 1)].x1});
        }
        if (in0 >= in1) {
            painter.span(y, r.x0, r.x1, penColor, a->dc.attr.rop2);
            continue;
        }
        painter.span(y, r.x0, in0, penColor, a->dc.attr.rop2);
        painter.span(y, in1, r.x1, penColor, a->dc.attr.rop2);
        fillSpan(y, in0, in1);
    }
    a->surface.touch();
    return TRUE;
}

INT FillRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto a = gdi::Access(hdc);
    if (!a || !rect) return FALSE;
    // FillRect fills up to, not including, the right and bottom edges, and an inverted rectangle is empty.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    Pattern p = a->brush(brush);
    if (p.null) return TRUE;
    gdi::Painter painter = a->painter();
    painter.fill(a->dc.toSurface(Box::from(*rect)), p, gdi::RopIndex(PATCOPY));
    return TRUE;
}

INT FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) {
    auto a = gdi::Access(hdc);
    if (!a || !rect) return FALSE;
    if (rect->right <= rect->left || rect->bottom <= rect->top) return TRUE;
    Pattern p = a->brush(brush);
    if (p.null) return TRUE;
    const Box b = a->dc.toSurface(Box::from(*rect));
    gdi::Painter painter = a->painter();
    const BYTE rop = gdi::RopIndex(PATCOPY);
    painter.fill(Box{b.left, b.top, b.right, b.top + 1}, p, rop);
    painter.fill(Box{b.left, b.bottom - 1, b.right, b.bottom}, p, rop);
    painter.fill(Box{b.left, b.top + 1, b.left + 1, b.bottom - 1}, p, rop);
    painter.fill(Box{b.right - 1, b.top + 1, b.right, b.bottom - 1}, p, rop);
    return TRUE;
}

void InvertRect(HDC hdc, const RECT* rect) {
    auto a = gdi::Access(hdc);
    if (!a || !rect || rect->right <= rect->left || rect->bottom <= rect->top) return;
    a->painter().invert(a->dc.toSurface(Box::from(*rect)));
}

BOOL PatBlt(HDC hdc, INT x, INT y, INT width, INT height, DWORD rop) {
    auto a = gdi::Access(hdc);
    if (!a) return FALSE;
    const BYTE index = gdi::RopIndex(rop);
    if (gdi::RopUsesSource(index)) return FALSE;
    gdi::Painter painter = a->painter();
    painter.fill(a->dc.toSurface(Normalized(x, y, x + width, y + height)), a->brush(), index);
    return TRUE;
}

BOOL BitBlt(HDC dst, INT x, INT y, INT width, INT height, HDC src, INT xSrc, INT ySrc, DWORD rop) {
    auto a = gdi::Access(dst);
    if (!a) return FALSE;
    const BYTE index = gdi::RopIndex(rop);
    if (!gdi::RopUsesSource(index)) return PatBlt(dst, x, y, width, height, rop);
    auto s = gdi::Access(src);
    if (!s || width <= 0 || height <= 0) return FALSE;
    const Box to = a->dc.toSurface(Box{x, y, x + width, y + height});
    const int sx = s->dc.toSurfaceX(xSrc), sy = s->dc.toSurfaceY(ySrc);
    // Between monochrome and colour, Windows maps through the DCs' colours: a monochrome source's black
    // takes the destination's text colour and its white the background colour; a colour source turns
    // white where it has its own background colour and black elsewhere.
    auto bitsOf = [](DcAccess& d) {
        if (d.dc.kind != gdi::DcKind::Memory) return 32;
        const auto* bm = d.gdi.handles().get<gdi::BitmapObject>(d.dc.attr.bitmap);
        return bm ? bm->bitsPixel : 32;
    };
    const int srcBits = bitsOf(*s), dstBits = bitsOf(*a);
    const Pixel text = a->color(a->dc.attr.textColor), back = a->color(a->dc.attr.bkColor);
    const Pixel srcBack = s->color(s->dc.attr.bkColor);
    auto convert = [&](Pixel p) -> Pixel {
        p &= gdi::kColorBits;
        if (srcBits == 1 && dstBits != 1) return p ? back : text;
        if (srcBits != 1 && dstBits == 1) return p == srcBack ? gdi::kColorBits : 0;
        return p;
    };
    // Take the source first, so a blit within one surface (scrolling) reads what was there before.
    std::vector<Pixel> source(static_cast<std::size_t>(width) * height);
    std::vector<uint8_t> present(source.size(), 0);
    for (int row = 0; row < height; ++row) {
        const int yy = sy + row;
        if (yy < 0 || yy >= s->surface.height()) continue;
        for (int col = 0; col < width; ++col) {
            const int xx = sx + col;
            if (xx < 0 || xx >= s->surface.width()) continue;
            const std::size_t k = static_cast<std::size_t>(row) * width + col;
            source[k] = convert(s->surface.at(xx, yy));
            present[k] = 1;
        }
    }
    const Pattern pattern = a->brush();
    gdi::Painter painter = a->painter();
    for (const Box& c : painter.clip().boxes()) {
        const Box b = c.intersect(to);
        if (b.empty()) continue;
        for (int yy = b.top; yy < b.bottom; ++yy) {
            Pixel* out = a->surface.row(yy);
            const std::size_t base = static_cast<std::size_t>(yy - to.top) * width;
            for (int xx = b.left; xx < b.right; ++xx) {
                const std::size_t k = base + (xx - to.left);
                if (!present[k]) continue;
                if (index == gdi::RopIndex(SRCCOPY))
                    out[xx] = source[k];
                else
                    out[xx] = gdi::Rop3(index, pattern.at(xx, yy), source[k], out[xx]);
            }
        }
    }
    a->surface.touch();
    return TRUE;
}

namespace {

const gdi::Region* RegionOf(HRGN rgn) {
    gdi::Gdi* g = gdi::Gdi::tryCurrent();
    auto* r = g ? g->handles().get<gdi::RegionObject>(rgn) : nullptr;
    return r ? &r->region : nullptr;
}

enum class RegionPaint : bool { Fill, Invert };

BOOL PaintRegion(HDC hdc, HRGN rgn, HBRUSH brush, RegionPaint how) {
    auto a = gdi::Access(hdc);
    const gdi::Region* r = RegionOf(rgn);
    if (!a || !r) return FALSE;
    gdi::Region area = *r;
    area.offset(a->dc.toSurfaceX(0), a->dc.toSurfaceY(0));
    gdi::Painter painter(a->surface, a->gdi.clipOf(a->dc).intersect(area));
    const Box all = area.bounds();
    if (how == RegionPaint::Invert)
        painter.invert(all);
    else
        painter.fill(all, a->brush(brush), gdi::RopIndex(PATCOPY));
    return TRUE;
}

} // namespace

BOOL FillRgn(HDC hdc, HRGN rgn, HBRUSH brush) {
    return PaintRegion(hdc, rgn, brush, RegionPaint::Fill);
}

BOOL PaintRgn(HDC hdc, HRGN rgn) {
    auto a = gdi::Access(hdc);
    return a ? PaintRegion(hdc, rgn, a->dc.attr.brush, RegionPaint::Fill) : FALSE;
}

BOOL InvertRgn(HDC hdc, HRGN rgn) {
    return PaintRegion(hdc, rgn, 0, RegionPaint::Invert);
}

BOOL FrameRgn(HDC hdc, HRGN rgn, HBRUSH brush, INT width, INT height) {
    auto a = gdi::Access(hdc);
    const gdi::Region* r = RegionOf(rgn);
    if (!a || !r || width < 1 || height < 1) return FALSE;
    // The frame is the region less the region shrunk by the frame's width and height.
    gdi::Region inner = *r;
    for (int dx = -width; dx <= width; dx += width)
        for (int dy = -height; dy <= height; dy += height) {
            gdi::Region moved = *r;
            moved.offset(dx, dy);
            inner = inner.intersect(moved);
        }
    gdi::Region frame = r->subtract(inner);
    frame.offset(a->dc.toSurfaceX(0), a->dc.toSurfaceY(0));
    gdi::Painter painter(a->surface, a->gdi.clipOf(a->dc).intersect(frame));
    painter.fill(frame.bounds(), a->brush(brush), gdi::RopIndex(PATCOPY));
    return TRUE;
}
