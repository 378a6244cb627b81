// Any text as BuildCommDCB's MODE form and as a port's WIN.INI entry: settings or nothing, never a crash;
// what the MODE reader accepts is within what a DCB can hold and reads back the same when written out
// again in the plain form.
#include "comm/mode_text.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using win16::comm::ModeSettings;
using win16::comm::ParseModeText;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > win16::comm::kModeTextLimit) return 0;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto e = win16::comm::ParsePortsEntry(0, text); e && (e->mode.port != 0 || e->mode.retry))
        std::abort();
    auto m = ParseModeText(text);
    if (!m) return 0;
    if (m->port > 8 || m->byteSize < 5 || m->byteSize > 8 || m->parity > 4 || m->stopBits > 2) std::abort();
    if (m->baudRate < 110 || m->baudRate > 56000) std::abort();

    static const char* const stops[] = {"1", "1.5", "2"};
    std::string again = "COM" + std::to_string(m->port + 1) + ":" + std::to_string(m->baudRate) + "," +
                        "noems"[m->parity] + "," + std::to_string(m->byteSize) + "," + stops[m->stopBits] +
                        (m->retry ? ",p" : "");
    auto back = ParseModeText(again);
    if (!back || back->port != m->port || back->baudRate != m->baudRate || back->parity != m->parity ||
        back->byteSize != m->byteSize || back->stopBits != m->stopBits || back->retry != m->retry)
        std::abort();
    return 0;
}
