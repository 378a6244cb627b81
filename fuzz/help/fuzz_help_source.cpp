// The help compiler on random sources: errors or a document, never a crash; what it compiles writes a
// file the reader takes back.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "help/format/help_file.h"
#include "help/format/help_source.h"

using namespace win16::help;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string source(reinterpret_cast<const char*>(data), size);
    HelpCompile compiled = CompileHelpSource(source);
    if (compiled.document.has_value() == !compiled.errors.empty()) std::abort();
    for (const SourceError& e : compiled.errors)
        if (e.line < 1) std::abort();
    if (compiled.document && !ReadHelpFile(WriteHelpFile(*compiled.document)).document) std::abort();
    return 0;
}
