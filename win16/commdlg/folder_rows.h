// The rows of the Directories list: the drive's root and each open folder down to the current one,
// then the current one's subfolders, one level deeper.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "kernel/dos_path.h"
#include "win16/types.h"

namespace win16::commdlg {

enum class FolderKind : WORD { Open = 0, Closed = 1 };

struct FolderRow {
    std::string label; // as the list shows it: "c:\", "src", "include"
    WORD depth = 0;
    FolderKind kind = FolderKind::Open;
};

// subfolders as the directory listing gives them ("SUB", without brackets), in their order.
std::vector<FolderRow> MakeFolderRows(const kernel::DosPath& current,
                                      const std::vector<std::string>& subfolders);
// The directory row `index` of MakeFolderRows(current, subfolders) stands for.
kernel::DosPath FolderOfRow(const kernel::DosPath& current, const std::vector<std::string>& subfolders,
                            std::size_t index);
// The row of the current folder.
inline std::size_t CurrentFolderRow(const kernel::DosPath& current) {
    return current.parts.size();
}

} // namespace win16::commdlg
