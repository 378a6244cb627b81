// The resource compiler: a script in, a resource image out. Faults in the script raise RcError with the
// file and line. Files are read through a callback so that the compiler also runs in memory.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "rc_error.h"
#include "win16/types.h"

namespace win16::rc {

// Longest script or header read.
inline constexpr std::size_t kMaxSourceFile = 4 * 1024 * 1024;

// The file's bytes, at most `limit` + 1 of them (so that an oversized file shows), or nothing when it
// cannot be read.
using FileReader = std::function<std::optional<std::string>(const std::filesystem::path&, std::size_t limit)>;

std::optional<std::string> ReadHostFile(const std::filesystem::path& path, std::size_t limit);

struct CompileOptions {
    std::vector<std::filesystem::path> includeDirs;
    FileReader reader = ReadHostFile;
};

struct CompileResult {
    std::vector<BYTE> image;
    std::vector<std::filesystem::path> dependencies; // every file read besides the script
};

CompileResult CompileScript(std::string_view text, const std::filesystem::path& script,
                            const CompileOptions& options);
// Reads the script through options.reader first.
CompileResult CompileFile(const std::filesystem::path& script, const CompileOptions& options);

} // namespace win16::rc
