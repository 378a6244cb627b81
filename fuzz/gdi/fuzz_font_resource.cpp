// A font file a program adds, on any bytes: FreeType reads its faces or none, a face that was added can
// be realized and measured, and removing the file forgets it.
//
// Input: the file's bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "gdi/font_engine.h"

using win16::gdi::FontEngine;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FontEngine engine; // one for the whole run; each input's file goes again
    std::vector<unsigned char> bytes(data, data + size);
    const int faces = engine.addResource("C:\\FUZZ.TTF", std::move(bytes));
    if (faces < 0) std::abort();
    if (faces > 0) {
        for (const std::string& family : engine.addedFamilies()) {
            LOGFONT lf = FontEngine::dialogLogFont(10);
            std::strncpy(lf.lfFaceName, family.c_str(), LF_FACESIZE - 1);
            auto font = engine.realize(lf);
            (void)font->width("Fuzz 0123 \xC4\xE9");
        }
        if (!engine.removeResource("C:\\FUZZ.TTF")) std::abort();
    }
    if (engine.removeResource("C:\\FUZZ.TTF") || !engine.addedFamilies().empty()) std::abort();
    return 0;
}
