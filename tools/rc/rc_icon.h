// .ico files: checked entry by entry, then split the way Windows keeps icons as resources: one RT_ICON
// per image (its bitmap header and bits) and an RT_GROUP_ICON directory naming them by ordinal.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "win16/types.h"

namespace win16::rc {

inline constexpr std::size_t kMaxIconFile = 1024 * 1024;
inline constexpr std::size_t kMaxIconImages = 64;

struct IconImage {
    BYTE width = 0, height = 0, colorCount = 0;
    WORD planes = 0, bitCount = 0;
    std::vector<BYTE> bits; // BITMAPINFOHEADER, colour table, XOR and AND masks
};

// The images of an .ico file; an empty result and `error` set for a file that is not a valid icon.
std::vector<IconImage> ReadIconFile(std::span<const BYTE> file, std::string& error);

// The RT_GROUP_ICON directory for `images`, whose RT_ICON ordinals run from firstId.
std::vector<BYTE> EncodeIconGroup(const std::vector<IconImage>& images, WORD firstId);

} // namespace win16::rc
