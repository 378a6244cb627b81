#include "commdlg/file_notices.h"

#include "windows.h"

namespace win16::commdlg {

namespace {

struct NoticeEntry {
    Notice notice;
    const char* format; // %s: the name or path
    UINT style;
};

const NoticeEntry kNotices[] = {
    {Notice::BadName, "%s\nThis filename is not valid.", MB_OK | MB_ICONEXCLAMATION},
    {Notice::PathMissing, "%s\nPath does not exist.\nPlease verify the correct path was given.",
     MB_OK | MB_ICONEXCLAMATION},
    {Notice::FileMissing, "%s\nFile not found.\nPlease verify the correct filename was given.",
     MB_OK | MB_ICONEXCLAMATION},
    {Notice::CreatePrompt, "%s\nThis file does not exist.\nCreate the file?", MB_YESNO | MB_ICONQUESTION},
    {Notice::ReplacePrompt, "%s already exists.\nDo you want to replace it?", MB_YESNO | MB_ICONEXCLAMATION},
};

const NoticeEntry& EntryOf(Notice notice) {
    for (const NoticeEntry& e : kNotices)
        if (e.notice == notice) return e;
    return kNotices[0];
}

} // namespace

std::string NoticeText(Notice notice, const std::string& subject) {
    std::string text = EntryOf(notice).format;
    text.replace(text.find("%s"), 2, subject);
    return text;
}

UINT NoticeStyle(Notice notice) {
    return EntryOf(notice).style;
}

BOOL ShowNotice(HWND dialog, Notice notice, const std::string& subject) {
    char caption[128] = {};
    GetWindowText(dialog, caption, sizeof caption);
    INT answer = MessageBox(dialog, NoticeText(notice, subject).c_str(), caption, NoticeStyle(notice));
    return answer == IDYES;
}

} // namespace win16::commdlg
