#include "display/cursor_image.h"

namespace win16::display {

CursorImage CursorImage::arrow() {
    // '#' black, '.' white, ' ' transparent.
    static const char* const kArrow[] = {
        "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ",
        "#....#      ", "#.....#     ", "#......#    ", "#.......#   ", "#........#  ",
        "#.....##### ", "#..#..#     ", "#.# #..#    ", "##  #..#    ", "#    #..#   ",
        "     #..#   ", "      #..#  ", "      #..#  ", "       ##   ",
    };
    CursorImage c;
    c.width = 12;
    c.height = static_cast<int>(sizeof kArrow / sizeof kArrow[0]);
    c.image.assign(static_cast<std::size_t>(c.width) * c.height, 0);
    c.mask.assign(c.image.size(), 1);
    for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) {
            const char p = kArrow[y][x];
            const std::size_t k = static_cast<std::size_t>(y) * c.width + x;
            if (p == ' ') continue;
            c.mask[k] = 0;
            c.image[k] = p == '.' ? 0xFFFFFF : 0x000000;
        }
    return c;
}

void DrawCursor(gdi::Surface& target, const CursorImage& cursor, int x, int y) {
    const int left = x - cursor.hotX, top = y - cursor.hotY;
    for (int cy = 0; cy < cursor.height; ++cy) {
        const int ty = top + cy;
        if (ty < 0 || ty >= target.height()) continue;
        gdi::Pixel* row = target.row(ty);
        for (int cx = 0; cx < cursor.width; ++cx) {
            const int tx = left + cx;
            if (tx < 0 || tx >= target.width()) continue;
            const std::size_t k = static_cast<std::size_t>(cy) * cursor.width + cx;
            row[tx] = ((cursor.mask[k] ? row[tx] : 0) ^ cursor.image[k]) & 0x00FFFFFF;
        }
    }
}

} // namespace win16::display
