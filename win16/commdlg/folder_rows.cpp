#include "commdlg/folder_rows.h"

#include "commdlg/letter_case.h"

namespace win16::commdlg {

std::vector<FolderRow> MakeFolderRows(const kernel::DosPath& current,
                                      const std::vector<std::string>& subfolders) {
    std::vector<FolderRow> rows;
    rows.reserve(current.parts.size() + 1 + subfolders.size());
    rows.push_back({Lower(std::string{current.drive, ':', '\\'}), 0, FolderKind::Open});
    WORD depth = 0;
    for (const std::string& part : current.parts)
        rows.push_back({Lower(part), ++depth, FolderKind::Open});
    for (const std::string& folder : subfolders)
        rows.push_back({Lower(folder), static_cast<WORD>(depth + 1), FolderKind::Closed});
    return rows;
}

kernel::DosPath FolderOfRow(const kernel::DosPath& current, const std::vector<std::string>& subfolders,
                            std::size_t index) {
    kernel::DosPath path{current.drive, {}};
    if (index <= current.parts.size()) {
        path.parts.assign(current.parts.begin(), current.parts.begin() + static_cast<std::ptrdiff_t>(index));
        return path;
    }
    path = current;
    std::size_t sub = index - current.parts.size() - 1;
    if (sub < subfolders.size()) path.parts.push_back(subfolders[sub]);
    return path;
}

} // namespace win16::commdlg
