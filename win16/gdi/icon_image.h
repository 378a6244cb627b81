// Icons: reading the images of icon resources, choosing one from an icon group, and the system's
// standard icons. Every reader checks sizes and offsets against its input before reading.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "gdi/gdi_objects.h"

namespace win16::gdi {

class FontEngine;

inline constexpr int kMaxIconSide = 256;

// An RT_ICON image: BITMAPINFOHEADER (height doubled), colour table, XOR bits, AND mask, rows bottom up.
// 1, 4, 8, 24 and 32 bits per pixel, uncompressed. Empty and `error` set for anything else.
std::optional<IconObject> ReadIconImage(std::span<const BYTE> bytes, std::string& error);

// An RT_GROUP_ICON directory: the ordinal of the image nearest 32x32, preferring 16 colours.
std::optional<WORD> PickGroupIcon(std::span<const BYTE> bytes, std::string& error);

// The image of an IDI_ icon; empty for another id.
std::optional<IconObject> StandardIcon(WORD id, FontEngine& fonts);

// The VGA palette that 4-bit device bitmaps use.
Pixel VgaColor(int index);

} // namespace win16::gdi
