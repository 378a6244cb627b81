// CLIPVIEW's clipboard-file reader on any bytes: every format it accepts lies inside the file with an
// ended name, and the formats written again read back the same.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "samples/clipview/clpfile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CLPDIR dir, back;
    static BYTE out[CLP_FILE_MAX];
    if (!ReadClipFile(data, static_cast<DWORD>(size), &dir)) return 0;
    if (dir.count < 1 || dir.count > CLP_MAX_FORMATS) std::abort();
    CLPWRITER writer;
    BeginClipFile(&writer, out, sizeof out);
    for (int i = 0; i < dir.count; ++i) {
        const CLPENTRY& e = dir.entries[i];
        if (!std::memchr(e.name, '\0', CLP_NAME_MAX) || e.offset > size || e.size > size - e.offset)
            std::abort();
        BYTE* room = AddClipFormat(&writer, e.id, e.name, e.size);
        if (!room) std::abort();
        std::memcpy(room, data + e.offset, e.size);
    }
    DWORD length = EndClipFile(&writer);
    if (length != size || std::memcmp(out, data, size) != 0 || !ReadClipFile(out, length, &back) ||
        back.count != dir.count)
        std::abort();
    return 0;
}
