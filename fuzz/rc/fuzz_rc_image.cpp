// The resource image reader and the lookups over an attached image: strings, icons, and far copies.
#include <cstring>

#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/kernel.h"
#include "win16/resources.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static win16::kernel::Kernel kernel;
    static const WORD baseline = kernel.globalHeap().blockCount();
    if (!win16::AttachResources(1, data, size)) return 0;
    char buf[300];
    for (UINT id : {0, 1, 2, 15, 16, 17, 100, 0x7FFF, 0xFFFF}) {
        INT n = LoadString(1, id, buf, sizeof buf);
        if (n < 0 || static_cast<std::size_t>(n) >= sizeof buf || buf[n] != 0) __builtin_trap();
    }
    for (const char* name : {"ICON", "#1", "A"})
        (void)win16::IconImageBytes(1, name);
    (void)win16::IconImageBytes(1, MAKEINTRESOURCE(1));
    for (WORD type : {RT_MENU, RT_DIALOG, RT_STRING, RT_ICON, RT_GROUP_ICON, RT_ACCELERATOR}) {
        for (WORD id = 0; id < 4; ++id) {
            HRSRC r = FindResource(1, MAKEINTRESOURCE(id), type);
            HGLOBAL h = LoadResource(1, r);
            if (!h) continue;
            FarPtr<BYTE> p = LockResource(h);
            DWORD n = SizeofResource(1, r);
            if (n) (void)p[n - 1].operator BYTE();
            FreeResource(h);
        }
    }
    win16::DetachResources(1);
    if (kernel.globalHeap().blockCount() != baseline) __builtin_trap(); // every far copy was freed
    return 0;
}
