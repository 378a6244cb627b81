// Detail texts and the whole pipeline for random messages whose lParam points into random far memory:
// no host memory error, no far access outside a segment (a GeneralProtectionFault escaping is a
// failure), every text ends inside its block, and every block is handed over or freed.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <windows.h>

#include "detail_text.h"
#include "families.h"
#include "kernel/kernel.h"
#include "name_list.h"
#include "pipeline.h"
#include "spy_state.h"
#include "user/windows/user_layer.h"

namespace {

struct Input {
    const uint8_t* data;
    size_t size;
    uint8_t byte() { return size ? (--size, *data++) : 0; }
    WORD word() {
        WORD lo = byte();
        return static_cast<WORD>(lo | byte() << 8);
    }
};

// The main window: checks that each text ends inside its block, then frees the block.
LRESULT ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    HGLOBAL handle = LOWORD(GlobalHandle(SELECTOROF(lParam)));
    DWORD size = GlobalSize(handle);
    if (size != (wParam ? DETAIL_SIZE : SUMMARY_SIZE)) std::abort();
    const BYTE* bytes = win16::FarResolve(static_cast<SEGPTR>(lParam), size, win16::Access::Read);
    if (!std::memchr(bytes, 0, size)) std::abort();
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    return 0;
}

struct Desktop {
    win16::kernel::Kernel kernel;
    win16::user::User user{kernel};
    Desktop() {
        std::size_t size = 0;
        const unsigned char* image = win16_module_resources(&size);
        win16::AttachResources(0x0101, image, size);
        hInst = 0x0101;
        WNDCLASS wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = 0x0101;
        wc.lpszClassName = "MXWindowsInfo";
        RegisterClass(&wc);
        mainWindow =
            CreateWindow("MXWindowsInfo", "Msgscope", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0, 0x0101, 0);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Desktop desktop; // one for the run; each input frees what it made
    WORD baseline = desktop.kernel.globalHeap().blockCount();
    Input in{data, size};
    WORD options = in.word();
    UINT message = in.word() % 1100; // every family, and the first numbers from WM_USER up
    WPARAM wParam = in.word();
    WORD lParamOffset = in.word();
    BYTE target = in.byte();

    // Up to four segments of the sizes and bytes the input gives. Selectors repeat from run to run, so
    // pointers inside the records can be found by the fuzzer.
    std::vector<WORD> selectors;
    std::vector<HGLOBAL> blocks;
    for (int i = 0; i < 4 && in.size; ++i) {
        DWORD length = 1 + in.byte() % 64;
        if (length > in.size) length = static_cast<DWORD>(in.size);
        if (length == 0) break;
        HGLOBAL block = GlobalAlloc(GMEM_ZEROINIT, length);
        if (!block) break;
        blocks.push_back(block);
        FarPtr<BYTE> p = GlobalLock(block);
        std::memcpy(win16::FarResolve(p.value(), length, win16::Access::Write), in.data, length);
        in.data += length;
        in.size -= length;
        selectors.push_back(p.selector());
    }
    // lParam: into one of the segments, or the raw value (null, an atom, no segment at all).
    LPARAM lParam = target < selectors.size() * 60 && !selectors.empty()
                        ? static_cast<LPARAM>(MAKELP(selectors[target % selectors.size()], lParamOffset % 80))
                        : MAKELPARAM(lParamOffset, target);

    HGLOBAL detailBlock = GlobalAlloc(0, DETAIL_SIZE);
    blocks.push_back(detailBlock);
    FarPtr<char> detail = GlobalLock(detailBlock);
    BYTE* bytes = win16::FarResolve(detail.value(), DETAIL_SIZE, win16::Access::Write);
    std::memset(bytes, 'X', DETAIL_SIZE);
    try {
        FormatDetail(detail, message, wParam, lParam);
    } catch (const win16::GeneralProtectionFault&) {
        std::abort(); // the description read outside a segment
    }
    if (!std::memchr(bytes, 0, DETAIL_SIZE)) std::abort();

    // The whole pipeline on the same message, under options the input chooses.
    WORD* flags = &SpyOptions.mouse;
    for (int i = 0; i < 16; ++i)
        flags[i] = (options >> i) & 1;
    SpyOptions.allIdles = options & 1;
    showHandles = (options >> 15) & 1;
    HGLOBAL recordBlock = GlobalAlloc(GMEM_ZEROINIT, sizeof(CWPSTRUCT));
    blocks.push_back(recordBlock);
    FarPtr<CWPSTRUCT> record = GlobalLock(recordBlock);
    record.write(CWPSTRUCT{lParam, wParam, message, static_cast<HWND>(lParamOffset ^ wParam)});
    try {
        DescribeMessage(1, static_cast<LPARAM>(record.value()));
    } catch (const win16::GeneralProtectionFault&) {
        std::abort();
    }
    for (HGLOBAL block : blocks)
        GlobalFree(block);
    if (desktop.kernel.globalHeap().blockCount() != baseline) std::abort(); // a block was kept or lost
    return 0;
}
