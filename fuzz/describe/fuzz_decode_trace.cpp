// msgscope-decode's readers of outside input: trace lines, memory fills, class names and option lists.
// Any input gives a result or an error, never a host memory error.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "decode_options.h"

using namespace msgscope::decode;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    MessageNames names = [](std::string_view name) -> std::optional<uint16_t> {
        return name == "WM_PAINT" ? std::optional<uint16_t>(15) : std::nullopt;
    };
    TraceLine line = ParseTraceLine(text, 1, names);
    // A line gives a message or an error, never both.
    if (line.message && !line.error.empty()) std::abort();
    std::string error;
    if (auto fill = ParseMemoryFill(text, &error)) {
        if (fill->offset + fill->bytes.size() > 0x10000 || fill->bytes.empty()) std::abort();
    } else if (error.empty() || error.find('\n') != std::string::npos) {
        std::abort(); // every refusal is one line
    }
    ParseClassName(text, &error);
    ParseOptionList(text, &error);
    ParseNumber(text, 16);
    ParseNumber(text, 32);
    if (auto user = ParseUserMessage(text); user && (*user < kUserMessageBase || *user > 0xFFFF))
        std::abort();
    return 0;
}
