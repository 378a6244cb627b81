// The message boxes a file dialog shows over itself when what was typed cannot be taken as it is.
#pragma once

#include <string>

#include "win16/types.h"

namespace win16::commdlg {

enum class Notice { BadName, PathMissing, FileMissing, CreatePrompt, ReplacePrompt };

// The box's text for the name or path it is about.
std::string NoticeText(Notice notice, const std::string& subject);
UINT NoticeStyle(Notice notice);
// Shows the box owned by the dialog with the dialog's caption; TRUE when the user answered Yes (always
// FALSE for the boxes that only tell).
BOOL ShowNotice(HWND dialog, Notice notice, const std::string& subject);

} // namespace win16::commdlg
