#include "user/messages/registered_messages.h"

#include <cstring>

#include "kernel/ansi_charset.h"
#include "kernel/kernel.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::user {

namespace {

kernel::AtomTable& GlobalAtoms() {
    return kernel::Kernel::current().atoms().global();
}

} // namespace

UINT RegisteredMessages::registerName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName) return 0;
    // "#123" names an integer atom, which is no message number of this range.
    if (kernel::AtomTable::integerName(name)) return 0;
    return GlobalAtoms().add(name, kernel::AtomTable::Lifetime::Permanent);
}

std::optional<std::string> RegisteredMessages::nameOf(UINT message) const {
    if (message < kFirst) return std::nullopt;
    return GlobalAtoms().name(static_cast<ATOM>(message));
}

} // namespace win16::user

UINT RegisterWindowMessage(LPCSTR lpszMsg) {
    if (!lpszMsg) return 0;
    // A name runs to its NUL; one past the longest allowed is enough to refuse it.
    const std::string_view name(lpszMsg, ::strnlen(lpszMsg, win16::user::RegisteredMessages::kMaxName + 1));
    return win16::user::User::current().registeredMessages().registerName(name);
}
