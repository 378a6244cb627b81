// The resource compiler on arbitrary scripts, in memory. The same bytes also stand for every header and
// icon file the script names, so the header reader and the icon reader are explored too. A script
// either fails with RcError or gives an image the runtime accepts.
#include <cstdlib>
#include <string>

#include "kernel/resource_image.h"
#include "rc_compiler.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    win16::rc::CompileOptions options;
    options.includeDirs = {"inc"};
    options.reader = [&](const std::filesystem::path& path, std::size_t limit) -> std::optional<std::string> {
        if (path.filename() == "missing.h") return std::nullopt;
        return text.substr(0, limit + 1);
    };
    try {
        auto result = win16::rc::CompileScript(text, "fuzz.rc", options);
        std::string why;
        if (!win16::kernel::ResourceImage::parse(result.image, why)) std::abort();
    } catch (const win16::rc::RcError&) {
    }
    return 0;
}
