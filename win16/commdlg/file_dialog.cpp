#include "commdlg/file_dialog.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "commdlg/commdlg_layer.h"
#include "commdlg/far_entry.h"
#include "commdlg/file_notices.h"
#include "commdlg/folder_glyph.h"
#include "commdlg/letter_case.h"
#include "commdlg/file_result.h"
#include "kernel/far_stack.h"
#include "kernel/kernel.h"
#include "user/controls/directory_listing.h"
#include "windows.h"

namespace win16::commdlg {

namespace {

constexpr INT kFolderIndent = 8;

// "*.c;*.h" lists what either pattern matches.
std::vector<std::string> SplitPatterns(const std::string& pattern) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start <= pattern.size()) {
        std::size_t end = pattern.find(';', start);
        if (end == std::string::npos) end = pattern.size();
        std::string part = pattern.substr(start, end - start);
        part.erase(0, part.find_first_not_of(' '));
        part.erase(part.find_last_not_of(' ') + 1);
        if (!part.empty()) out.push_back(part);
        start = end + 1;
    }
    if (out.empty()) out.push_back("*.*");
    return out;
}

bool HasWildcard(const std::string& text) {
    return text.find_first_of("*?") != std::string::npos;
}

std::string DirectoryPattern(const kernel::DosPath& directory) {
    std::string text = directory.text();
    if (text.back() != '\\') text += '\\';
    return text + "*.*";
}

// Fills a list box anew, one row for each item, and draws it once when all are in; `selection`, when
// given, is the row selected.
template <class Items, class Text>
void RefillList(HWND list, const Items& items, Text text, std::optional<WPARAM> selection = std::nullopt) {
    SendMessage(list, WM_SETREDRAW, FALSE, 0);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    {
        FarEntry entry;
        for (const auto& item : items)
            SendMessage(list, LB_ADDSTRING, 0, static_cast<LPARAM>(entry.hold(text(item))));
    }
    if (selection) SendMessage(list, LB_SETCURSEL, *selection, 0);
    SendMessage(list, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(list, nullptr, TRUE);
}

void SetDlgItemVisible(HWND dialog, INT id, bool visible) {
    if (HWND item = GetDlgItem(dialog, id)) {
        ShowWindow(item, visible ? SW_SHOW : SW_HIDE);
        EnableWindow(item, visible);
    }
}

} // namespace

FileDialog::FileDialog(DialogKind kind, FileDialogRequest request, FarPtr<OPENFILENAME> record, HTASK task)
    : kind_(kind), request_(std::move(request)), record_(record), task_(task) {}

kernel::DriveTable& FileDialog::drives() const {
    return kernel::Kernel::current().dosFiles().drives();
}

DWORD FileDialog::prepare() {
    helpMessage_ = RegisterWindowMessage(HELPMSGSTRING);
    if (!helpMessage_) return CDERR_REGISTERMSGFAIL;
    original_ = drives().current(task_);
    current_ = original_;
    if (!request_.initialDir.empty())
        if (auto start = kernel::ParseDosPath(request_.initialDir, current_);
            start && drives().isDirectory(*start))
            current_ = *start;
    pattern_ = request_.filters.empty() ? "*.*" : request_.filters[request_.filterIndex].pattern;

    TypedName typed = InterpretTypedName(request_.initialFile, current_, drives(), "");
    switch (typed.kind) {
    case TypedKind::Nothing: break;
    case TypedKind::BadName: return FNERR_INVALIDFILENAME;
    case TypedKind::BadPath: initialText_ = request_.initialFile; break;
    case TypedKind::Pattern:
        current_ = typed.directory;
        pattern_ = typed.name;
        break;
    case TypedKind::Directory: current_ = typed.directory; break;
    case TypedKind::File:
        if (typed.directoryExists) {
            current_ = typed.directory;
            initialText_ = Lower(typed.name);
        } else {
            initialText_ = request_.initialFile;
        }
        break;
    }
    if (initialText_.empty()) initialText_ = pattern_;
    drives().setCurrent(task_, current_.text());
    return 0;
}

void FileDialog::finish(bool opened) {
    if (!opened || (request_.flags & OFN_NOCHANGEDIR)) drives().setCurrent(task_, original_.text());
}

// Help is the owner's to give; the hook, which sees the press first, may keep it from the owner.
void FileDialog::askOwnerForHelp() const {
    if (request_.owner && IsWindow(request_.owner))
        SendMessage(request_.owner, helpMessage_, dialog_, static_cast<LPARAM>(record_.value()));
}

BOOL FileDialog::callHook(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) const {
    if (!request_.hook) return FALSE;
    auto hook = reinterpret_cast<LPOFNHOOKPROC>(
        reinterpret_cast<void (*)()>(LongToWndProc(static_cast<LONG>(request_.hook))));
    return hook && hook(dialog, message, wParam, lParam) ? TRUE : FALSE;
}

void FileDialog::initialize() {
    if (!request_.title.empty()) SetWindowText(dialog_, request_.title.c_str());
    SetDlgItemVisible(dialog_, pshHelp, (request_.flags & OFN_SHOWHELP) != 0);
    SetDlgItemVisible(dialog_, chx1, (request_.flags & OFN_HIDEREADONLY) == 0);
    CheckDlgButton(dialog_, chx1, (request_.flags & OFN_READONLY) ? 1 : 0);
    SendDlgItemMessage(dialog_, edt1, EM_LIMITTEXT, kernel::kMaxDosPath, 0);
    fillTypes();
    fillDrives();
    showDirectory();
    setFileName(initialText_);
}

void FileDialog::fillTypes() {
    HWND combo = GetDlgItem(dialog_, cmb1);
    if (!combo) return;
    FarEntry entry;
    for (const FilterPair& pair : request_.filters)
        SendMessage(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(entry.hold(pair.description)));
    SendMessage(combo, CB_SETCURSEL, static_cast<WPARAM>(request_.filterIndex), 0);
}

void FileDialog::fillDrives() {
    HWND combo = GetDlgItem(dialog_, cmb2);
    driveLetters_.clear();
    for (char letter = 'A'; letter <= 'Z'; ++letter)
        if (drives().isMapped(letter)) driveLetters_.push_back(letter);
    if (!combo) return;
    SendMessage(combo, CB_RESETCONTENT, 0, 0);
    FarEntry entry;
    for (char letter : driveLetters_)
        SendMessage(combo, CB_ADDSTRING, 0, static_cast<LPARAM>(entry.hold(Lower(std::string{letter, ':'}))));
}

void FileDialog::showDirectory() {
    files_.clear();
    subfolders_.clear();
    const auto patterns = SplitPatterns(pattern_);
    if (auto listing =
            user::controls::ListDirectory(DirectoryPattern(current_), DDL_READONLY | DDL_DIRECTORY, task_)) {
        for (std::string& name : *listing) {
            if (name.size() >= 2 && name.front() == '[' && name.back() == ']') {
                if (name != "[..]") subfolders_.push_back(name.substr(1, name.size() - 2));
                continue;
            }
            for (const std::string& p : patterns) {
                if (user::controls::MatchesDosWildcard(p, name)) {
                    files_.push_back(std::move(name));
                    break;
                }
            }
        }
    }
    if (patterns.size() > 1) {
        std::sort(files_.begin(), files_.end());
        files_.erase(std::unique(files_.begin(), files_.end()), files_.end());
    }
    rows_ = MakeFolderRows(current_, subfolders_);
    SetDlgItemText(dialog_, stc1, Lower(current_.text()).c_str());
    fillFolders();
    fillFiles();
    auto drive = std::find(driveLetters_.begin(), driveLetters_.end(), current_.drive);
    SendDlgItemMessage(dialog_, cmb2, CB_SETCURSEL,
                       drive == driveLetters_.end() ? static_cast<WPARAM>(-1)
                                                    : static_cast<WPARAM>(drive - driveLetters_.begin()),
                       0);
}

void FileDialog::fillFiles() {
    if (HWND list = GetDlgItem(dialog_, lst1))
        RefillList(list, files_, [](const std::string& name) { return Lower(name); });
}

void FileDialog::fillFolders() {
    if (HWND list = GetDlgItem(dialog_, lst2))
        RefillList(
            list, rows_, [](const FolderRow& row) -> const std::string& { return row.label; },
            static_cast<WPARAM>(CurrentFolderRow(current_)));
}

void FileDialog::setFileName(const std::string& text) {
    SetDlgItemText(dialog_, edt1, text.c_str());
    selectFileName();
}

void FileDialog::selectFileName() {
    SendDlgItemMessage(dialog_, edt1, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

bool FileDialog::changeDirectory(const kernel::DosPath& path) {
    if (!drives().isDirectory(path) || !drives().setCurrent(task_, path.text())) return false;
    current_ = path;
    showDirectory();
    return true;
}

void FileDialog::openFolderRow(std::size_t row) {
    if (row >= rows_.size()) return;
    char text[kernel::kMaxDosPath + 1] = {};
    GetDlgItemText(dialog_, edt1, text, sizeof text);
    if (changeDirectory(FolderOfRow(current_, subfolders_, row)))
        if (text[0] == 0 || HasWildcard(text)) setFileName(pattern_);
}

void FileDialog::ok() {
    HWND folders = GetDlgItem(dialog_, lst2);
    if (folders && GetFocus() == folders) {
        LRESULT row = SendMessage(folders, LB_GETCURSEL, 0, 0);
        if (row >= 0 && static_cast<std::size_t>(row) != CurrentFolderRow(current_)) {
            openFolderRow(static_cast<std::size_t>(row));
            return;
        }
    }
    // Twice the field's limit, so that an over-long text is seen as such and not cut into a name.
    char text[2 * kernel::kMaxDosPath + 2] = {};
    GetDlgItemText(dialog_, edt1, text, sizeof text);
    TypedName typed = InterpretTypedName(text, current_, drives(), request_.defaultExtension);
    switch (typed.kind) {
    case TypedKind::Nothing: return;
    case TypedKind::Pattern:
        pattern_ = typed.name;
        if (typed.directory == current_ || !changeDirectory(typed.directory)) showDirectory();
        setFileName(pattern_);
        return;
    case TypedKind::Directory:
        changeDirectory(typed.directory);
        setFileName(pattern_);
        return;
    case TypedKind::BadPath:
        ShowNotice(dialog_, Notice::PathMissing, Upper(text));
        selectFileName();
        return;
    case TypedKind::BadName:
        ShowNotice(dialog_, Notice::BadName, text);
        selectFileName();
        return;
    case TypedKind::File: accept(typed); return;
    }
}

void FileDialog::accept(const TypedName& typed) {
    const std::string path = typed.path();
    const DWORD flags = request_.flags;
    // OFN_FILEMUSTEXIST asks for the path as well: a file in a missing directory cannot exist.
    if (!typed.directoryExists && (flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST))) {
        ShowNotice(dialog_, Notice::PathMissing, path);
        selectFileName();
        return;
    }
    kernel::DosPath file = typed.directory;
    file.parts.push_back(typed.name);
    const bool exists = typed.directoryExists && FileExists(file, drives());
    if (!exists && (flags & OFN_FILEMUSTEXIST)) {
        ShowNotice(dialog_, Notice::FileMissing, path);
        selectFileName();
        return;
    }
    if (!exists && (flags & OFN_CREATEPROMPT) && !ShowNotice(dialog_, Notice::CreatePrompt, path)) {
        selectFileName();
        return;
    }
    if (exists && kind_ == DialogKind::Save && (flags & OFN_OVERWRITEPROMPT) &&
        !ShowNotice(dialog_, Notice::ReplacePrompt, path)) {
        selectFileName();
        return;
    }

    FileChoice choice;
    choice.path = path;
    if (!request_.filters.empty()) {
        LRESULT type = SendDlgItemMessage(dialog_, cmb1, CB_GETCURSEL, 0, 0);
        choice.filterIndex = type >= 0 ? static_cast<std::size_t>(type) + 1 : request_.filterIndex + 1;
    }
    choice.readOnly = IsDlgButtonChecked(dialog_, chx1) != 0;
    if (!request_.defaultExtension.empty()) {
        std::size_t dot = typed.name.find_last_of('.');
        std::string extension = dot == std::string::npos ? std::string() : typed.name.substr(dot + 1);
        choice.extensionDiffers = Upper(extension) != Upper(request_.defaultExtension);
    }
    error_ = WriteFileChoice(record_, choice);
    chosen_ = error_ == 0;
    EndDialog(dialog_, chosen_ ? IDOK : IDABORT);
}

void FileDialog::typeChanged() {
    LRESULT type = SendDlgItemMessage(dialog_, cmb1, CB_GETCURSEL, 0, 0);
    if (type < 0 || static_cast<std::size_t>(type) >= request_.filters.size()) return;
    pattern_ = request_.filters[static_cast<std::size_t>(type)].pattern;
    showDirectory();
    setFileName(pattern_);
}

void FileDialog::driveChanged() {
    LRESULT index = SendDlgItemMessage(dialog_, cmb2, CB_GETCURSEL, 0, 0);
    if (index < 0 || static_cast<std::size_t>(index) >= driveLetters_.size()) return;
    char letter = driveLetters_[static_cast<std::size_t>(index)];
    if (letter == current_.drive) return;
    // A drive opens at its root: tasks keep one current directory, not one per drive.
    if (!changeDirectory(kernel::DosPath{letter, {}})) showDirectory();
}

void FileDialog::measureItem(LPARAM lParam) const {
    FarPtr<MEASUREITEMSTRUCT> far(static_cast<SEGPTR>(lParam));
    MEASUREITEMSTRUCT mi = far.read();
    TEXTMETRIC tm{};
    HDC dc = GetDC(dialog_);
    HGDIOBJ old = SelectObject(dc, static_cast<HGDIOBJ>(SendMessage(dialog_, WM_GETFONT, 0, 0)));
    GetTextMetrics(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(dialog_, dc);
    mi.itemHeight = static_cast<UINT>(std::max<INT>(tm.tmHeight + 1, 14));
    far.write(mi);
}

void FileDialog::drawItem(LPARAM lParam) const {
    const DRAWITEMSTRUCT dis = FarPtr<DRAWITEMSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    const bool selected = (dis.itemState & ODS_SELECTED) != 0;
    RECT rc = dis.rcItem;
    FillRect(dis.hDC, &rc, static_cast<HBRUSH>((selected ? COLOR_HIGHLIGHT : COLOR_WINDOW) + 1));
    if (dis.itemID < rows_.size()) {
        const FolderRow& row = rows_[dis.itemID];
        INT x = rc.left + 2 + row.depth * kFolderIndent;
        INT height = rc.bottom - rc.top;
        DrawFolder(dis.hDC, x, rc.top + (height - kFolderGlyphHeight) / 2, row.kind, selected);
        HGDIOBJ old =
            SelectObject(dis.hDC, static_cast<HGDIOBJ>(SendMessage(dis.hwndItem, WM_GETFONT, 0, 0)));
        SetBkMode(dis.hDC, TRANSPARENT);
        SetTextColor(dis.hDC, GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        RECT text = rc;
        text.left = static_cast<INT>(x + kFolderGlyphWidth + 3);
        DrawText(dis.hDC, row.label.c_str(), -1, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        SelectObject(dis.hDC, old);
    }
    if (dis.itemState & ODS_FOCUS) {
        HBRUSH frame = CreateSolidBrush(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
        FrameRect(dis.hDC, &dis.rcItem, frame);
        DeleteObject(frame);
    }
}

BOOL FileDialog::handle(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        dialog_ = dialog;
        initialize();
        return TRUE;
    case WM_MEASUREITEM:
        if (FarPtr<MEASUREITEMSTRUCT>(static_cast<SEGPTR>(lParam)).read().CtlID != lst2) return FALSE;
        measureItem(lParam);
        return TRUE;
    case WM_DRAWITEM:
        if (FarPtr<DRAWITEMSTRUCT>(static_cast<SEGPTR>(lParam)).read().CtlID != lst2) return FALSE;
        drawItem(lParam);
        return TRUE;
    case WM_COMMAND: {
        const WORD code = HIWORD(lParam);
        switch (wParam) {
        case IDOK: ok(); return TRUE;
        case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
        case pshHelp: askOwnerForHelp(); return TRUE;
        case lst1: {
            LRESULT index = SendDlgItemMessage(dialog, lst1, LB_GETCURSEL, 0, 0);
            if (index < 0 || static_cast<std::size_t>(index) >= files_.size()) return TRUE;
            if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
                setFileName(Lower(files_[static_cast<std::size_t>(index)]));
            if (code == LBN_DBLCLK) ok();
            return TRUE;
        }
        case lst2:
            if (code == LBN_DBLCLK) {
                LRESULT row = SendDlgItemMessage(dialog, lst2, LB_GETCURSEL, 0, 0);
                if (row >= 0) openFolderRow(static_cast<std::size_t>(row));
            }
            return TRUE;
        case cmb1:
            if (code == CBN_SELCHANGE) typeChanged();
            return TRUE;
        case cmb2:
            // While the list is down the selection only follows the pointer; the drive changes once it
            // closes (or at once, from the keyboard on a closed list).
            if ((code == CBN_SELCHANGE && !SendDlgItemMessage(dialog, cmb2, CB_GETDROPPEDSTATE, 0, 0)) ||
                code == CBN_CLOSEUP)
                driveChanged();
            return TRUE;
        default: return FALSE;
        }
    }
    default: return FALSE;
    }
}

BOOL FileDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    CommdlgLayer* layer = CommdlgLayer::tryCurrent();
    if (!layer) return FALSE;
    if (message == WM_INITDIALOG) {
        FileDialog* fileDialog = layer->fileDialogs().bind(dialog, static_cast<SEGPTR>(lParam));
        if (!fileDialog) return FALSE;
        BOOL focusDefault = fileDialog->handle(dialog, message, wParam, lParam);
        // The hook's answer decides the focus, as a dialog procedure's would.
        return fileDialog->hasHook() ? fileDialog->callHook(dialog, message, wParam, lParam) : focusDefault;
    }
    FileDialog* fileDialog = layer->fileDialogs().find(dialog);
    if (!fileDialog) return FALSE;
    BOOL handled = fileDialog->callHook(dialog, message, wParam, lParam) ||
                   fileDialog->handle(dialog, message, wParam, lParam);
    // Its window is all the table finds it by; a new window may get the same handle.
    if (message == WM_DESTROY) layer->fileDialogs().remove(*fileDialog);
    return handled;
}

} // namespace win16::commdlg
