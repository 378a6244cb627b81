// Snapshots: a surface written as an 8-bit RGB PNG.
#pragma once

#include <cstdio>
#include <string>

#include "gdi/surface.h"

namespace win16::gdi {

// False, with `error` saying why, when the file cannot be written.
bool WritePng(const Surface& surface, const std::string& path, std::string& error);
// To a file opened for writing, which the caller closes; false when it could not be written whole.
bool WritePng(const Surface& surface, std::FILE* file);

} // namespace win16::gdi
