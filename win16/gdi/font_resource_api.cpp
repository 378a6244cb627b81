// Font files that programs add: read through the DOS files (never outside a drive's root), at most
// kMaxFontFile bytes, and handed to the font engine under their fully qualified DOS path.
#include <vector>

#include "gdi/font_engine.h"
#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"

namespace {

// Far above any font of the time; the whole file is held while its faces are in use.
constexpr std::size_t kMaxFontFile = 8u << 20;

struct FontFile {
    std::string name;
    std::vector<unsigned char> bytes;
};

// The file's DOS name and, when it can be read and is not too long, its bytes.
std::optional<FontFile> ReadFontFile(LPCSTR path) {
    auto* kernel = win16::kernel::Kernel::tryCurrent();
    if (!kernel || !path) return std::nullopt;
    auto& files = kernel->dosFiles();
    const HTASK task = kernel->currentTask();
    auto opened = files.open(task, path, win16::kernel::FileAccess::Read, win16::kernel::FileOpen::Existing);
    if (!opened.handle) return std::nullopt;
    FontFile font{opened.fullPath, std::vector<unsigned char>(kMaxFontFile + 1)};
    std::size_t got = 0;
    if (auto* file = files.files().get(*opened.handle))
        while (got < font.bytes.size()) {
            long n = file->read(font.bytes.data() + got, font.bytes.size() - got);
            if (n <= 0) break;
            got += static_cast<std::size_t>(n);
        }
    files.files().close(*opened.handle);
    if (got == 0 || got > kMaxFontFile) return std::nullopt;
    font.bytes.resize(got);
    return font;
}

} // namespace

INT AddFontResource(LPCSTR lpszFilename) {
    auto* gdi = win16::gdi::Gdi::tryCurrent();
    auto font = gdi ? ReadFontFile(lpszFilename) : std::nullopt;
    if (!font) return 0;
    return static_cast<INT>(gdi->fonts().addResource(font->name, std::move(font->bytes)));
}

BOOL RemoveFontResource(LPCSTR lpszFile) {
    auto* gdi = win16::gdi::Gdi::tryCurrent();
    auto* kernel = win16::kernel::Kernel::tryCurrent();
    if (!gdi || !kernel || !lpszFile) return FALSE;
    auto parsed = kernel->dosFiles().parse(kernel->currentTask(), lpszFile);
    if (parsed.fullPath.empty()) return FALSE;
    return gdi->fonts().removeResource(parsed.fullPath) ? TRUE : FALSE;
}
