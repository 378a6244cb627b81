// Arbitrary words as the win16 command line (NUL-separated): the parser answers options or an error,
// never crashes, and what it accepts stays within the bounds it promises.
#include "session/options.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    std::vector<std::string> args(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            args.emplace_back();
        else
            args.back() += static_cast<char>(data[i]);
    }
    auto result = win16::session::ParseOptions(args);
    if (auto* o = std::get_if<win16::session::SessionOptions>(&result)) {
        if (o->watchdogMs && (*o->watchdogMs < 0 || *o->watchdogMs > 3600 * 1000)) std::abort();
        if (o->screenWidth < 160 || o->screenWidth > 4096 || o->screenHeight < 120 || o->screenHeight > 4096)
            std::abort();
        for (size_t i = 0; i < o->comPorts.size(); ++i) {
            if (o->comPorts[i].port < 1 || o->comPorts[i].port > 4 || o->comPorts[i].device.empty())
                std::abort();
            for (size_t j = 0; j < i; ++j)
                if (o->comPorts[j].port == o->comPorts[i].port) std::abort();
        }
    }
    return 0;
}
