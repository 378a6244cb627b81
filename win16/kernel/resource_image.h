// The binary resource image that win16-rc writes and the runtime reads (format: tools/rc/README.md).
// The reader checks every offset and length against the image before anything is used, so a bad image
// is refused as a whole and nothing ever reads outside it.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "win16/types.h"

namespace win16::kernel {

inline constexpr char kResourceMagic[4] = {'W', '1', '6', 'R'};
inline constexpr WORD kResourceVersion = 1;
inline constexpr std::size_t kResourceHeaderSize = 16;
inline constexpr std::size_t kResourceEntrySize = 20;
inline constexpr std::size_t kMaxResourceImage = 16 * 1024 * 1024;
inline constexpr std::size_t kMaxResourceCount = 8192;
inline constexpr std::size_t kMaxResourceData = 65535; // one far segment
inline constexpr std::size_t kMaxResourceNameLength = 255;

// A resource's type or name: a number, or an upper-case text (names compare without regard to case).
class ResourceName {
  public:
    ResourceName() = default;
    static ResourceName number(WORD id) { return ResourceName(id, {}); }
    // "#123" is the number 123, as Windows reads it; any other text is a name.
    static ResourceName text(std::string_view name);
    // From an API argument: MAKEINTRESOURCE values are numbers, anything else a NUL-terminated text.
    static ResourceName fromArgument(LPCSTR arg);

    bool isNumber() const { return text_.empty(); }
    WORD id() const { return id_; }
    const std::string& name() const { return text_; }
    friend bool operator==(const ResourceName&, const ResourceName&) = default;

  private:
    ResourceName(WORD id, std::string text) : id_(id), text_(std::move(text)) {}
    WORD id_ = 0;
    std::string text_;
};

struct Resource {
    ResourceName type;
    ResourceName name;
    std::span<const BYTE> data;
};

class ResourceImage {
  public:
    // Reads an image; the bytes must outlive the result. On a bad image answers nothing and says why.
    static std::optional<ResourceImage> parse(std::span<const BYTE> bytes, std::string& error);

    const std::vector<Resource>& resources() const { return resources_; }
    const Resource* find(const ResourceName& type, const ResourceName& name) const;

  private:
    // Numbered resources of numbered types (strings, icons, most lookups) by (type << 16 | id).
    std::unordered_map<DWORD, std::size_t> numbered_;
    std::vector<Resource> resources_;
};

// Builds an image from resources in the order they are added.
class ResourceImageWriter {
  public:
    // False (and nothing added) for a duplicate type and name, data over kMaxResourceData, or a name
    // that is empty or too long.
    bool add(const ResourceName& type, const ResourceName& name, std::span<const BYTE> data);
    std::vector<BYTE> build() const;

  private:
    struct Item {
        ResourceName type;
        ResourceName name;
        std::vector<BYTE> data;
    };
    std::vector<Item> items_;
};

} // namespace win16::kernel
