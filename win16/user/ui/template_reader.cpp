#include "user/ui/template_reader.h"

namespace win16::user {

std::span<const BYTE> FarTemplateBytes(SEGPTR at) {
    if (!at) return {};
    // The largest length that stays inside the segment, found by halving the range.
    DWORD low = 0, high = 0x10000 - OFFSETOF(at);
    while (low < high) {
        DWORD mid = low + (high - low + 1) / 2;
        if (FarTryResolve(at, mid, Access::Read))
            low = mid;
        else
            high = mid - 1;
    }
    if (low == 0) return {};
    return std::span<const BYTE>(FarTryResolve(at, low, Access::Read), low);
}

std::optional<BYTE> TemplateReader::byte() {
    if (at_ + 1 > bytes_.size()) return std::nullopt;
    return bytes_[at_++];
}

std::optional<BYTE> TemplateReader::peek() const {
    if (at_ >= bytes_.size()) return std::nullopt;
    return bytes_[at_];
}

std::optional<WORD> TemplateReader::word() {
    if (at_ + 2 > bytes_.size()) return std::nullopt;
    WORD v = static_cast<WORD>(bytes_[at_] | (bytes_[at_ + 1] << 8));
    at_ += 2;
    return v;
}

std::optional<DWORD> TemplateReader::dword() {
    auto lo = word();
    if (!lo) return std::nullopt;
    auto hi = word();
    if (!hi) return std::nullopt;
    return static_cast<DWORD>(*lo | (static_cast<DWORD>(*hi) << 16));
}

std::optional<std::string> TemplateReader::text(std::size_t maxLength) {
    std::size_t end = at_;
    while (end < bytes_.size() && bytes_[end] != 0) {
        if (end - at_ >= maxLength) return std::nullopt;
        ++end;
    }
    if (end >= bytes_.size()) return std::nullopt;
    std::string s(reinterpret_cast<const char*>(bytes_.data() + at_), end - at_);
    at_ = end + 1;
    return s;
}

} // namespace win16::user
