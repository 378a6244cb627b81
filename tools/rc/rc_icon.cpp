#include "rc_icon.h"

#include "kernel/resource_image.h"

namespace win16::rc {

namespace {

WORD Word(std::span<const BYTE> b, std::size_t at) {
    return static_cast<WORD>(b[at] | b[at + 1] << 8);
}
DWORD Dword(std::span<const BYTE> b, std::size_t at) {
    return Word(b, at) | static_cast<DWORD>(Word(b, at + 2)) << 16;
}

void PutWord(std::vector<BYTE>& out, WORD v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
}

constexpr std::size_t kDirHeader = 6, kDirEntry = 16, kBitmapHeader = 40;

} // namespace

std::vector<IconImage> ReadIconFile(std::span<const BYTE> b, std::string& error) {
    auto fail = [&](const char* why) {
        error = why;
        return std::vector<IconImage>();
    };
    if (b.size() > kMaxIconFile) return fail("icon file too large");
    if (b.size() < kDirHeader || Word(b, 0) != 0 || Word(b, 2) != 1) return fail("not an icon file");
    std::size_t count = Word(b, 4);
    if (count == 0 || count > kMaxIconImages) return fail("icon file has no images or too many");
    if (b.size() < kDirHeader + count * kDirEntry) return fail("icon directory past the end of the file");
    std::vector<IconImage> images;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t at = kDirHeader + i * kDirEntry;
        DWORD size = Dword(b, at + 8), offset = Dword(b, at + 12);
        if (offset < kDirHeader + count * kDirEntry || offset > b.size() || size > b.size() - offset)
            return fail("icon image past the end of the file");
        if (size < kBitmapHeader || size > kernel::kMaxResourceData) return fail("bad icon image size");
        if (Dword(b, offset) != kBitmapHeader) return fail("icon image is not a Windows bitmap");
        IconImage image;
        image.width = b[at];
        image.height = b[at + 1];
        image.colorCount = b[at + 2];
        image.planes = Word(b, at + 4);
        image.bitCount = Word(b, at + 6);
        image.bits.assign(b.begin() + offset, b.begin() + offset + size);
        images.push_back(std::move(image));
    }
    return images;
}

std::vector<BYTE> EncodeIconGroup(const std::vector<IconImage>& images, WORD firstId) {
    std::vector<BYTE> out;
    PutWord(out, 0);
    PutWord(out, 1);
    PutWord(out, static_cast<WORD>(images.size()));
    for (std::size_t i = 0; i < images.size(); ++i) {
        const IconImage& image = images[i];
        out.push_back(image.width);
        out.push_back(image.height);
        out.push_back(image.colorCount);
        out.push_back(0);
        PutWord(out, image.planes);
        PutWord(out, image.bitCount);
        DWORD size = static_cast<DWORD>(image.bits.size());
        PutWord(out, static_cast<WORD>(size));
        PutWord(out, static_cast<WORD>(size >> 16));
        PutWord(out, static_cast<WORD>(firstId + i));
    }
    return out;
}

} // namespace win16::rc
