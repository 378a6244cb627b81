// Arbitrary bytes as an input script: the parser answers a script or a positioned error, never crashes.
#include "session/script.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto result = win16::session::ParseScript(text, "fuzz.txt");
    if (auto* error = std::get_if<win16::session::ScriptError>(&result)) {
        if (error->message.rfind("fuzz.txt:", 0) != 0) std::abort();
    }
    return 0;
}
