// DlgDirList: a dialog's file list and its path text from one path with a pattern, through the current
// directory and LB_DIR, as the file boxes of Windows 3.1 programs fill them.
#include <cstring>
#include <string>

#include "win16/constants.h"
#include "win16/files.h"
#include "windows.h"

namespace {

constexpr std::size_t kMaxPath = 127;

bool HasWildcard(const std::string& s) {
    return s.find_first_of("*?") != std::string::npos;
}

// Fills the list through LB_DIR, which takes the pattern as a far text.
void FillList(HWND list, const std::string& pattern, UINT fileType) {
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, static_cast<DWORD>(pattern.size() + 1));
    if (!block) return;
    FarPtr<char> text(GlobalLock(block));
    for (std::size_t i = 0; i < pattern.size(); ++i)
        text[static_cast<long>(i)] = pattern[i];
    SendMessage(list, LB_DIR, static_cast<WPARAM>(fileType), static_cast<LPARAM>(text.value()));
    GlobalUnlock(block);
    GlobalFree(block);
}

} // namespace

INT DlgDirList(HWND hwndDlg, LPSTR lpszPath, INT idListBox, INT idStaticPath, UINT uFileType) {
    std::string path = "*.*";
    if (lpszPath) {
        path.assign(lpszPath, strnlen(lpszPath, kMaxPath + 1));
        if (path.size() > kMaxPath) return FALSE;
    }
    std::string directory, pattern = path;
    if (!HasWildcard(path) && !path.empty() && win16::SetCurrentDirectory(path.c_str())) {
        pattern = "*.*"; // the path named a directory
    } else if (std::size_t cut = path.find_last_of("\\:"); cut != std::string::npos) {
        directory = path.substr(0, cut + 1);
        pattern = path.substr(cut + 1);
        if (directory.size() > 1 && directory.back() == '\\' && directory[directory.size() - 2] != ':')
            directory.pop_back(); // "D:\DIR\" is the directory D:\DIR; "D:\" stays the root
        if (!win16::SetCurrentDirectory(directory.c_str())) return FALSE;
    }
    if (pattern.empty()) pattern = "*.*";
    if (idListBox)
        if (HWND list = GetDlgItem(hwndDlg, idListBox)) FillList(list, pattern, uFileType);
    if (idStaticPath) {
        char current[kMaxPath + 1] = {};
        if (win16::GetCurrentDirectory(current, sizeof current))
            SetDlgItemText(hwndDlg, idStaticPath, current);
    }
    if (lpszPath) std::memcpy(lpszPath, pattern.c_str(), pattern.size() + 1); // never longer than the path
    return TRUE;
}
