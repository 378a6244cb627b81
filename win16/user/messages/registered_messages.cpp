#include "user/messages/registered_messages.h"

#include <algorithm>
#include <cstring>

#include "kernel/ansi_charset.h"
#include "user/windows/user_layer.h"
#include "windows.h"

namespace win16::user {

namespace {

std::string Folded(std::string_view name) {
    std::string out(name);
    std::transform(out.begin(), out.end(), out.begin(), kernel::ansiUpper);
    return out;
}

constexpr std::size_t kCapacity = RegisteredMessages::kLast - RegisteredMessages::kFirst + 1;

} // namespace

UINT RegisteredMessages::registerName(std::string_view name) {
    if (name.empty() || name.size() > kMaxName) return 0;
    std::string folded = Folded(name);
    if (auto found = byFoldedName_.find(folded); found != byFoldedName_.end()) return found->second;
    if (names_.size() >= kCapacity) return 0;
    const UINT message = static_cast<UINT>(kFirst + names_.size());
    names_.emplace_back(name);
    byFoldedName_.emplace(std::move(folded), message);
    return message;
}

std::optional<std::string> RegisteredMessages::nameOf(UINT message) const {
    const std::size_t index = static_cast<std::size_t>(message) - kFirst;
    if (message < kFirst || index >= names_.size()) return std::nullopt;
    return names_[index];
}

} // namespace win16::user

UINT RegisterWindowMessage(LPCSTR lpszMsg) {
    if (!lpszMsg) return 0;
    // A name runs to its NUL; one past the longest allowed is enough to refuse it.
    const std::string_view name(lpszMsg, ::strnlen(lpszMsg, win16::user::RegisteredMessages::kMaxName + 1));
    return win16::user::User::current().registeredMessages().registerName(name);
}
