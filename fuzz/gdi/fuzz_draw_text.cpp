// DrawText takes any text and any format a program hands it; its layout must stay inside the text and
// its drawing inside the screen. The first five bytes choose the format, the width and the font.
#include <cstddef>
#include <cstdint>
#include <string>

#include "gdi/gdi_layer.h"
#include "win16/gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static win16::gdi::Gdi gdi(96, 64);
    if (size < 5) return 0;
    const UINT format = static_cast<UINT>(data[0] | (data[1] << 8));
    const int width = static_cast<int8_t>(data[2]) * 2;
    const int fonts[] = {SYSTEM_FONT, ANSI_VAR_FONT, ANSI_FIXED_FONT, OEM_FIXED_FONT};
    const int font = fonts[data[3] & 3];
    const int top = static_cast<int8_t>(data[4]);
    const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);
    HDC dc = GetDC(0);
    SelectObject(dc, GetStockObject(font));
    RECT r{static_cast<INT>(-4), static_cast<INT>(top), static_cast<INT>(width), static_cast<INT>(top + 40)};
    DrawText(dc, text.c_str(), static_cast<INT>(text.size()), &r, format);
    TextOut(dc, width, top, text.c_str(), static_cast<INT>(text.size()));
    ReleaseDC(0, dc);
    return 0;
}
