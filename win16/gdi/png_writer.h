// Snapshots: a surface written as an 8-bit RGB PNG.
#pragma once

#include <string>

#include "gdi/surface.h"

namespace win16::gdi {

// False, with `error` saying why, when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path, std::string& error);

} // namespace win16::gdi
