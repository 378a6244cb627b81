#include "gdi/page_format.h"

#include <utility>

#include "win16/print.h"

namespace win16::gdi {

namespace {

struct Paper {
    INT code;
    int widthMm, heightMm; // as HORZSIZE and VERTSIZE give them: whole millimetres, rounded down
    int width, height;     // dots at 150 dpi, upright
};

constexpr Paper kPapers[] = {
    {DMPAPER_LETTER, 215, 279, 1275, 1650}, // 8.5 x 11 in
    {DMPAPER_LEGAL, 215, 355, 1275, 2100},  // 8.5 x 14 in
    {DMPAPER_A4, 210, 297, 1240, 1754},     // 210 x 297 mm
};

} // namespace

std::optional<PageFormat> PageFormat::ForPaper(INT paper, Orientation orientation) {
    for (const Paper& p : kPapers) {
        if (p.code != paper) continue;
        PageFormat f{150, p.width, p.height, p.widthMm, p.heightMm};
        if (orientation == Orientation::Landscape) {
            std::swap(f.width, f.height);
            std::swap(f.widthMm, f.heightMm);
        }
        return f;
    }
    return std::nullopt;
}

} // namespace win16::gdi
