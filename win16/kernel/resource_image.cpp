#include "kernel/resource_image.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace win16::kernel {

namespace {

WORD ReadWord(std::span<const BYTE> b, std::size_t at) {
    return static_cast<WORD>(b[at] | (b[at + 1] << 8));
}

DWORD ReadDword(std::span<const BYTE> b, std::size_t at) {
    return static_cast<DWORD>(b[at]) | static_cast<DWORD>(b[at + 1]) << 8 |
           static_cast<DWORD>(b[at + 2]) << 16 | static_cast<DWORD>(b[at + 3]) << 24;
}

void PutWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

void PutDword(std::vector<BYTE>& out, DWORD v) {
    PutWord(out, static_cast<WORD>(v));
    PutWord(out, static_cast<WORD>(v >> 16));
}

void SetDword(std::vector<BYTE>& out, std::size_t at, DWORD v) {
    for (int i = 0; i < 4; ++i)
        out[at + i] = static_cast<BYTE>(v >> (8 * i));
}

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// A name at `offset`: 1..kMaxResourceNameLength bytes ending with a NUL inside the image.
std::optional<std::string> ReadName(std::span<const BYTE> b, DWORD offset) {
    if (offset < kResourceHeaderSize || offset >= b.size()) return std::nullopt;
    std::size_t limit = std::min<std::size_t>(b.size() - offset, kMaxResourceNameLength + 1);
    const BYTE* start = b.data() + offset;
    const void* nul = std::memchr(start, 0, limit);
    if (!nul) return std::nullopt;
    std::size_t length = static_cast<const BYTE*>(nul) - start;
    if (length == 0) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(start), length);
}

bool ValidName(const ResourceName& n) {
    return n.isNumber() || n.name().size() <= kMaxResourceNameLength;
}

} // namespace

ResourceName ResourceName::text(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        unsigned value = 0;
        bool digits = name.size() <= 6;
        for (char c : name.substr(1)) {
            if (!std::isdigit(static_cast<unsigned char>(c)))
                digits = false;
            else
                value = value * 10 + static_cast<unsigned>(c - '0');
        }
        if (digits && value <= 0xFFFF) return number(static_cast<WORD>(value));
    }
    if (name.empty()) return number(0);
    return ResourceName(0, Upper(name));
}

ResourceName ResourceName::fromArgument(LPCSTR arg) {
    if ((reinterpret_cast<uintptr_t>(arg) >> 16) == 0)
        return number(static_cast<WORD>(reinterpret_cast<uintptr_t>(arg)));
    return text(std::string_view(arg, strnlen(arg, kMaxResourceNameLength + 1)));
}

std::optional<ResourceImage> ResourceImage::parse(std::span<const BYTE> b, std::string& error) {
    auto fail = [&](const char* why) {
        error = why;
        return std::optional<ResourceImage>();
    };
    if (b.size() < kResourceHeaderSize) return fail("image shorter than its header");
    if (b.size() > kMaxResourceImage) return fail("image too large");
    if (std::memcmp(b.data(), kResourceMagic, 4) != 0) return fail("not a resource image");
    if (ReadWord(b, 4) != kResourceVersion) return fail("unsupported resource image version");
    std::size_t count = ReadWord(b, 6);
    if (ReadDword(b, 8) != b.size()) return fail("image size does not match its header");
    if (count > kMaxResourceCount) return fail("too many resources");
    if (kResourceHeaderSize + count * kResourceEntrySize > b.size()) return fail("entry table past the end");

    ResourceImage image;
    image.resources_.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = kResourceHeaderSize + i * kResourceEntrySize;
        Resource r;
        DWORD typeOffset = ReadDword(b, at + 4), nameOffset = ReadDword(b, at + 8);
        DWORD dataOffset = ReadDword(b, at + 12), dataSize = ReadDword(b, at + 16);
        if (typeOffset) {
            auto t = ReadName(b, typeOffset);
            if (!t) return fail("bad type name");
            r.type = ResourceName::text(*t);
        } else {
            r.type = ResourceName::number(ReadWord(b, at));
        }
        if (nameOffset) {
            auto n = ReadName(b, nameOffset);
            if (!n) return fail("bad resource name");
            r.name = ResourceName::text(*n);
        } else {
            r.name = ResourceName::number(ReadWord(b, at + 2));
        }
        if (dataSize > kMaxResourceData) return fail("resource larger than a segment");
        if (dataOffset > b.size() || dataSize > b.size() - dataOffset)
            return fail("resource data past the end");
        r.data = b.subspan(dataOffset, dataSize);
        if (image.find(r.type, r.name)) return fail("duplicate resource");
        if (r.type.isNumber() && r.name.isNumber())
            image.numbered_.emplace(static_cast<DWORD>(r.type.id()) << 16 | r.name.id(),
                                    image.resources_.size());
        image.resources_.push_back(std::move(r));
    }
    return image;
}

const Resource* ResourceImage::find(const ResourceName& type, const ResourceName& name) const {
    if (type.isNumber() && name.isNumber()) {
        auto it = numbered_.find(static_cast<DWORD>(type.id()) << 16 | name.id());
        return it == numbered_.end() ? nullptr : &resources_[it->second];
    }
    for (const Resource& r : resources_)
        if (r.type == type && r.name == name) return &r;
    return nullptr;
}

bool ResourceImageWriter::add(const ResourceName& type, const ResourceName& name,
                              std::span<const BYTE> data) {
    if (!ValidName(type) || !ValidName(name) || data.size() > kMaxResourceData) return false;
    if (items_.size() >= kMaxResourceCount) return false;
    for (const Item& item : items_)
        if (item.type == type && item.name == name) return false;
    items_.push_back(Item{type, name, std::vector<BYTE>(data.begin(), data.end())});
    return true;
}

std::vector<BYTE> ResourceImageWriter::build() const {
    std::vector<BYTE> out(kResourceMagic, kResourceMagic + 4);
    PutWord(out, kResourceVersion);
    PutWord(out, static_cast<WORD>(items_.size()));
    PutDword(out, 0); // size, set below
    PutDword(out, 0);
    std::size_t table = out.size();
    out.resize(table + items_.size() * kResourceEntrySize);
    auto putName = [&](const ResourceName& n) -> DWORD {
        if (n.isNumber()) return 0;
        DWORD at = static_cast<DWORD>(out.size());
        out.insert(out.end(), n.name().begin(), n.name().end());
        out.push_back(0);
        return at;
    };
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        std::size_t at = table + i * kResourceEntrySize;
        out[at] = static_cast<BYTE>(item.type.id());
        out[at + 1] = static_cast<BYTE>(item.type.id() >> 8);
        out[at + 2] = static_cast<BYTE>(item.name.id());
        out[at + 3] = static_cast<BYTE>(item.name.id() >> 8);
        SetDword(out, at + 4, putName(item.type));
        SetDword(out, at + 8, putName(item.name));
        SetDword(out, at + 12, static_cast<DWORD>(out.size()));
        SetDword(out, at + 16, static_cast<DWORD>(item.data.size()));
        out.insert(out.end(), item.data.begin(), item.data.end());
    }
    SetDword(out, 8, static_cast<DWORD>(out.size()));
    return out;
}

} // namespace win16::kernel
