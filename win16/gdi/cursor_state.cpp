#include "gdi/cursor_state.h"

#include <algorithm>
#include <cstring>

#include "win16/constants.h"

namespace win16::gdi {

namespace {

struct Art {
    WORD id;
    int hotX, hotY;
    const char* const* rows;
    int count;
};

// '#' black, '.' white, ' ' transparent, '~' inverts what lies under it.
constexpr const char* kArrow[] = {
    "#           ", "##          ", "#.#         ", "#..#        ", "#...#       ",
    "#....#      ", "#.....#     ", "#......#    ", "#.......#   ", "#........#  ",
    "#.....##### ", "#..#..#     ", "#.# #..#    ", "##  #..#    ", "#    #..#   ",
    "     #..#   ", "      #..#  ", "      #..#  ", "       ##   ",
};
constexpr const char* kIbeam[] = {
    "~~~ ~~~", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ",
    "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "   ~   ", "~~~ ~~~",
};
constexpr const char* kWait[] = {
    "###########", "#.........#", " #.......# ", " #.#.#.#.# ", "  #.#.#.#  ",
    "   #.#.#   ", "    #.#    ", "     #     ", "    #.#    ", "   #...#   ",
    "  #..#..#  ", " #...#...# ", " #..#.#..# ", "#.#.#.#.#.#", "###########",
};
constexpr const char* kCross[] = {
    "       #       ", "       #       ", "       #       ", "       #       ", "       #       ",
    "       #       ", "               ", "######   ######", "               ", "       #       ",
    "       #       ", "       #       ", "       #       ", "       #       ", "       #       ",
};
constexpr const char* kUpArrow[] = {
    "    #    ", "   #.#   ", "  #...#  ", " #.....# ", "#.......#", "####.####", "   #.#   ",
    "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ", "   ###   ",
};
constexpr const char* kSizeWE[] = {
    "   #         #   ", "  ##         ##  ", " #.#         #.# ", "#..###########..#", "#...............#",
    "#..###########..#", " #.#         #.# ", "  ##         ##  ", "   #         #   ",
};
constexpr const char* kSizeNS[] = {
    "    #    ", "   #.#   ", "  #...#  ", " #.....# ", "####.####", "   #.#   ",
    "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ", "   #.#   ",
    "####.####", " #.....# ", "  #...#  ", "   #.#   ", "    #    ",
};
constexpr const char* kSizeNWSE[] = {
    "#######    ", "#.....#    ", "#....#     ", "#.....#    ", "#..#..#    ", "#.# #..#   ", "##   #..#  ",
    "     #..# #", "      #..##", "       #..#", "    #.....#", "     #....#", "    #.....#", "    #######",
};
constexpr const char* kSizeNESW[] = {
    "    #######", "    #.....#", "     #....#", "    #.....#", "    #..#..#", "   #..# #.#", "  #..#   ##",
    "# #..#     ", "##..#      ", "#..#       ", "#.....#    ", "#....#     ", "#.....#    ", "#######    ",
};
constexpr const char* kSize[] = {
    "       #       ", "      #.#      ", "     #...#     ",  "    #.....#    ", "   ####.####   ",
    "  #   #.#   #  ", " ##   #.#   ## ", "#.######.#####.#", " ##   #.#   ## ", "  #   #.#   #  ",
    "   ####.####   ", "    #.....#    ", "     #...#     ",  "      #.#      ", "       #       ",
};

// The pointing hand over a jump in Help.
constexpr const char* kHand[] = {
    "     ##          ", "    #..#         ", "    #..#         ", "    #..#         ", "    #..###       ",
    "    #..#..###    ", "    #..#..#..##  ", "    #..#..#..#.# ", "### #..#..#..#..#", "#..##...........#",
    "#...#...........#", " #..............#", "  #.............#", "  #.............#", "   #...........# ",
    "   #...........# ", "    #.........#  ", "    #.........#  ", "    ###########  ",
};

template <std::size_t N> constexpr int Count(const char* const (&)[N]) {
    return static_cast<int>(N);
}

const Art kCursors[] = {
    {IDC_ARROW, 0, 0, kArrow, Count(kArrow)},
    {IDC_IBEAM, 3, 8, kIbeam, Count(kIbeam)},
    {IDC_WAIT, 5, 7, kWait, Count(kWait)},
    {IDC_CROSS, 7, 7, kCross, Count(kCross)},
    {IDC_UPARROW, 4, 0, kUpArrow, Count(kUpArrow)},
    {IDC_SIZE, 7, 7, kSize, Count(kSize)},
    {IDC_ICON, 7, 7, kSize, Count(kSize)},
    {IDC_SIZENWSE, 5, 6, kSizeNWSE, Count(kSizeNWSE)},
    {IDC_SIZENESW, 5, 6, kSizeNESW, Count(kSizeNESW)},
    {IDC_SIZEWE, 8, 4, kSizeWE, Count(kSizeWE)},
    {IDC_SIZENS, 4, 8, kSizeNS, Count(kSizeNS)},
    {IDC_HAND, 5, 0, kHand, Count(kHand)},
};

} // namespace

std::optional<IconObject> StandardCursor(WORD id) {
    for (const Art& art : kCursors) {
        if (art.id != id) continue;
        IconObject c;
        c.width = 0;
        for (int y = 0; y < art.count; ++y)
            c.width = std::max(c.width, static_cast<int>(std::strlen(art.rows[y])));
        c.height = art.count;
        c.hotX = art.hotX;
        c.hotY = art.hotY;
        c.image.assign(static_cast<std::size_t>(c.width) * c.height, 0);
        c.mask.assign(c.image.size(), 1);
        for (int y = 0; y < art.count; ++y)
            for (int x = 0; art.rows[y][x]; ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * c.width + x;
                switch (art.rows[y][x]) {
                case '#': c.mask[k] = 0; break;
                case '.':
                    c.mask[k] = 0;
                    c.image[k] = 0xFFFFFF;
                    break;
                case '~': c.image[k] = 0xFFFFFF; break; // mask 1, image set: inverts
                default: break;
                }
            }
        return c;
    }
    return std::nullopt;
}

void DrawCursor(Surface& target, const IconObject& cursor, int x, int y) {
    const int left = x - cursor.hotX, top = y - cursor.hotY;
    for (int cy = 0; cy < cursor.height; ++cy) {
        const int ty = top + cy;
        if (ty < 0 || ty >= target.height()) continue;
        Pixel* row = target.row(ty);
        for (int cx = 0; cx < cursor.width; ++cx) {
            const int tx = left + cx;
            if (tx < 0 || tx >= target.width()) continue;
            const std::size_t k = static_cast<std::size_t>(cy) * cursor.width + cx;
            row[tx] = ((cursor.mask[k] ? row[tx] : 0) ^ cursor.image[k]) & 0x00FFFFFF;
        }
    }
}

CursorState::CursorState() : shape_(*StandardCursor(IDC_ARROW)) {}

} // namespace win16::gdi
