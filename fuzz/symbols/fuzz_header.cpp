// Arbitrary bytes read as a header file: every entry stays within its fields, the indexed resolving
// gives what walking the list gives, and the include frees all it allocated.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "header_names.h"
#include "kernel/kernel.h"

namespace {

win16::kernel::Kernel* kernel;
std::filesystem::path directory;

void Check(bool ok) {
    if (!ok) abort();
}

std::vector<DefineEntry*> Entries() {
    std::vector<DefineEntry*> all{&defineList};
    for (SEGPTR link = defineList.next; link != 0; link = all.back()->next)
        all.push_back(DefineEntryAt(link));
    return all;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kernel = new win16::kernel::Kernel;
    directory = std::filesystem::temp_directory_path() / ("fuzz-header-" + std::to_string(::getpid()));
    std::filesystem::create_directories(directory);
    win16::MapDrive('D', directory.c_str());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(directory / "FUZZ.H", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    WORD blocks = kernel->globalHeap().blockCount();

    ReadHeaderFile("D:\\FUZZ.H");
    std::vector<DefineEntry*> entries = Entries();
    std::vector<WORD> values;
    for (const DefineEntry* e : entries) {
        Check(strnlen(e->name, sizeof e->name) < 100);
        Check(strnlen(e->valueText, sizeof e->valueText) < sizeof e->valueText);
        Check(e->resolved == (e->value != 0));
        values.push_back(e->value);
    }
    Check(entries.size() >= 2 && entries.back()->name[0] == '\0' && entries.back()->valueText[0] == '\0');

    // The same passes again, each name found by walking the list.
    for (DefineEntry* e : entries) {
        e->value = ParseDecimalValue(e->valueText);
        e->resolved = e->value != 0;
    }
    for (size_t i = 0; i < entries.size(); i++) {
        if (!entries[i]->resolved) EvaluateDefine(entries[i]);
        Check(entries[i]->value == values[i]);
    }

    FreeNameList(&commandNames);
    FreeNameList(&userMessageNames);
    CopyDefinesToNameList(&userMessageNames);
    size_t names = 1;
    for (SEGPTR link = userMessageNames.next; link != 0; link = LPNAMEENTRY(link).read().next)
        names++;
    Check(names == entries.size());
    FreeDefineList();
    FreeNameList(&userMessageNames);
    Check(kernel->globalHeap().blockCount() == blocks);
    return 0;
}
