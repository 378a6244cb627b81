// The atom functions programs call. A local atom lives in the data of the code that asks for it, as on
// Windows 3.1 where the table is in the caller's data segment: a library's code uses the library's own
// table, a program's code (and the runtime's, on its behalf) the running instance's.
#include "win16/atoms.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "kernel/kernel.h"

namespace {

using win16::kernel::AtomTable;
using win16::kernel::Kernel;

// What a name argument holds: an integer atom, a bounded name, or a name too long to be one.
struct NameArgument {
    std::optional<ATOM> integer;
    std::string_view text;
};

NameArgument Read(LPCSTR text) {
    // MAKEINTATOM values sit where no host object can: below 64 KiB.
    if (reinterpret_cast<uintptr_t>(text) <= 0xFFFF) {
        const ATOM value = static_cast<ATOM>(reinterpret_cast<uintptr_t>(text));
        return {value < MAXINTATOM ? value : ATOM(0), {}};
    }
    // One past the longest name is enough to refuse it.
    return {std::nullopt, std::string_view(text, ::strnlen(text, AtomTable::kMaxName + 1))};
}

AtomTable& Local(const void* caller) {
    Kernel& k = Kernel::current();
    return k.atoms().local(k.dataInstance(caller));
}

AtomTable& Global() {
    return Kernel::current().atoms().global();
}

ATOM Add(AtomTable& table, LPCSTR text) {
    NameArgument name = Read(text);
    return name.integer ? *name.integer : table.add(name.text);
}

ATOM Find(AtomTable& table, LPCSTR text) {
    NameArgument name = Read(text);
    return name.integer ? *name.integer : table.find(name.text);
}

UINT CopyName(const AtomTable& table, ATOM atom, LPSTR buffer, int size) {
    if (!buffer || size <= 0) return 0;
    std::optional<std::string> name = table.name(atom);
    if (!name) return 0;
    const std::size_t n = std::min(name->size(), static_cast<std::size_t>(size - 1));
    std::memcpy(buffer, name->data(), n);
    buffer[n] = '\0';
    return static_cast<UINT>(n);
}

} // namespace

BOOL InitAtomTable(int cTableEntries) {
    if (cTableEntries <= 0) return FALSE;
    Local(__builtin_return_address(0));
    return TRUE;
}

ATOM AddAtom(LPCSTR lpszString) {
    return Add(Local(__builtin_return_address(0)), lpszString);
}

ATOM FindAtom(LPCSTR lpszString) {
    return Find(Local(__builtin_return_address(0)), lpszString);
}

ATOM DeleteAtom(ATOM atm) {
    return Local(__builtin_return_address(0)).remove(atm) ? ATOM(0) : atm;
}

UINT GetAtomName(ATOM atm, LPSTR lpszBuffer, int cbBuffer) {
    return CopyName(Local(__builtin_return_address(0)), atm, lpszBuffer, cbBuffer);
}

ATOM GlobalAddAtom(LPCSTR lpszString) {
    return Add(Global(), lpszString);
}

ATOM GlobalFindAtom(LPCSTR lpszString) {
    return Find(Global(), lpszString);
}

ATOM GlobalDeleteAtom(ATOM atm) {
    return Global().remove(atm) ? ATOM(0) : atm;
}

UINT GlobalGetAtomName(ATOM atm, LPSTR lpszBuffer, int cbBuffer) {
    return CopyName(Global(), atm, lpszBuffer, cbBuffer);
}
