// OPENFILENAME records in far memory as a program may hand them over: any lStructSize, any sizes, and
// text and buffer pointers into a segment of any length, a read-only one, selector 0 or no segment at
// all. Reading the record never faults; the File Name rules take whatever it held; and writing an
// answer back changes no byte of the segment outside lpstrFile[0, nMaxFile) and
// lpstrFileTitle[0, nMaxFileTitle).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "commdlg/file_request.h"
#include "commdlg/file_result.h"
#include "commdlg/typed_name.h"
#include "kernel/kernel.h"

using namespace win16::commdlg;

namespace {

struct Fixture {
    win16::kernel::Kernel kernel;
    win16::kernel::DriveTable drives;
    Fixture() { drives.map('C', std::filesystem::temp_directory_path()); }
};

// A pointer field aimed by its own top bits: 0 selector 0, 1 the buffer segment, 2 the read-only one,
// 3 a selector nobody has; its offset lands in or just past the segment.
SEGPTR Aim(SEGPTR raw, WORD buffer, WORD readOnly, DWORD bufferSize) {
    WORD offset = LOWORD(raw);
    switch (HIWORD(raw) >> 14) {
    case 0: return MAKELP(0, offset);
    case 1: return MAKELP(buffer, static_cast<WORD>(offset % (bufferSize + 8)));
    case 2: return MAKELP(readOnly, static_cast<WORD>(offset % 24));
    default: return MAKELP(0x7FF7, offset);
    }
}

bool Inside(SEGPTR start, DWORD size, WORD selector, DWORD offset) {
    return start && HIWORD(start) == selector && offset >= LOWORD(start) && offset - LOWORD(start) < size;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Fixture* fixture = new Fixture;
    constexpr size_t kHead = sizeof(OPENFILENAME) + 3;
    if (size < kHead) return 0;
    auto& selectors = fixture->kernel.selectors();

    OPENFILENAME ofn;
    std::memcpy(&ofn, data, sizeof ofn);
    const BYTE control = data[sizeof ofn];
    const DWORD bufferSize = 1 + ((data[sizeof ofn + 1] | (data[sizeof ofn + 2] << 8)) % 2048);
    const uint8_t* rest = data + kHead;
    const size_t restSize = size - kHead;

    WORD buffer = selectors.allocate(bufferSize, win16::kernel::SegmentKind::Tool,
                                     win16::kernel::Protection::Writable, win16::kernel::Contents::Zeroed);
    WORD readOnly = selectors.allocate(24, win16::kernel::SegmentKind::Tool,
                                       win16::kernel::Protection::ReadOnly, win16::kernel::Contents::Zeroed);
    WORD recordSeg = selectors.allocate(sizeof ofn, win16::kernel::SegmentKind::Tool,
                                        win16::kernel::Protection::Writable, win16::kernel::Contents::Zeroed);
    if (!buffer || !readOnly || !recordSeg) __builtin_trap();
    BYTE* bytes = win16::FarResolve(MAKELP(buffer, 0), bufferSize, win16::Access::Write);
    std::memcpy(bytes, rest, std::min<size_t>(restSize, bufferSize));

    if (control & 1) ofn.lStructSize = sizeof ofn;
    for (SEGPTR* field : {&ofn.lpstrFilter, &ofn.lpstrCustomFilter, &ofn.lpstrFile, &ofn.lpstrFileTitle,
                          &ofn.lpstrInitialDir, &ofn.lpstrTitle, &ofn.lpstrDefExt, &ofn.lpTemplateName})
        *field = Aim(*field, buffer, readOnly, bufferSize);
    // Sizes near the buffer's own, so that both fitting and overrunning ones are common.
    if (control & 2) ofn.nMaxFile %= bufferSize + 16;
    if (control & 4) ofn.nMaxFileTitle %= bufferSize + 16;
    FarPtr<OPENFILENAME> record(MAKELP(recordSeg, 0));
    record.write(ofn);
    const std::vector<BYTE> before(bytes, bytes + bufferSize);

    RequestOrError read = ReadFileDialogRequest(record);
    if (auto* request = std::get_if<FileDialogRequest>(&read)) {
        if (request->filterIndex >= std::max<size_t>(request->filters.size(), 1)) __builtin_trap();
        win16::kernel::DosPath current{'C', {}};
        TypedName typed =
            InterpretTypedName(request->initialFile, current, fixture->drives, request->defaultExtension);
        if (typed.kind == TypedKind::File && typed.path().size() > win16::kernel::kMaxDosPath)
            __builtin_trap();

        // The answer: a path made of the input's tail, of any length up to what a DOS path holds.
        std::string path = "C:\\";
        for (size_t i = 0; i < restSize && path.size() < 1 + (control >> 1); ++i)
            path += static_cast<char>('A' + rest[restSize - 1 - i] % 26);
        FileChoice choice{path, static_cast<size_t>(control & 3), (control & 8) != 0, (control & 16) != 0};
        DWORD error = WriteFileChoice(record, choice);
        for (DWORD i = 0; i < bufferSize; ++i) {
            if (bytes[i] == before[i]) continue;
            if (!Inside(ofn.lpstrFile, ofn.nMaxFile, buffer, i) &&
                !Inside(ofn.lpstrFileTitle, ofn.nMaxFileTitle, buffer, i))
                __builtin_trap();
        }
        if (error == 0 && std::strncmp(reinterpret_cast<const char*>(
                                           win16::FarResolve(ofn.lpstrFile, 1, win16::Access::Read)),
                                       path.c_str(), path.size() + 1) != 0)
            __builtin_trap();
    } else if (std::memcmp(before.data(), bytes, bufferSize) != 0) {
        __builtin_trap(); // a refused record changes nothing
    }

    selectors.free(recordSeg);
    selectors.free(readOnly);
    selectors.free(buffer);
    return 0;
}
