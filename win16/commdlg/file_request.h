// An OPENFILENAME record in far memory read into checked host values before a file dialog opens.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "win16/commdlg_records.h"
#include "win16/farptr.h"

namespace win16::commdlg {

enum class DialogKind { Open, Save };

struct FilterPair {
    std::string description;
    std::string pattern;
};

// Longest text taken from a record field; a longer description or pattern is cut, a longer path is
// refused by the DOS path rules anyway.
inline constexpr std::size_t kMaxFieldText = 255;
// Windows 3.1 appends only the first three characters of lpstrDefExt.
inline constexpr std::size_t kMaxDefaultExtension = 3;

struct FileDialogRequest {
    DWORD flags = 0;
    HWND owner = 0;
    HINSTANCE instance = 0;
    std::vector<FilterPair> filters;
    std::size_t filterIndex = 0; // into filters; 0 when there are none
    std::string initialFile;
    std::string initialDir; // empty: the task's current directory
    std::string title;      // empty: "Open" or "Save As"
    std::string defaultExtension;
    // The template with OFN_ENABLETEMPLATE: a name, or a number when templateName is empty.
    std::string templateName;
    WORD templateId = 0;
    DWORD hook = 0; // with OFN_ENABLEHOOK, a procedure value WndProcToLong gave out
};

// The request, or the extended error that refuses the record before anything opens: CDERR_STRUCTSIZE
// for a wrong lStructSize, CDERR_INITIALIZATION for a field that points at memory it cannot be read
// (or, for lpstrFile and lpstrFileTitle, written) through over its whole size, FNERR_INVALIDFILENAME
// for a lpstrFile that holds no NUL-ended text, CDERR_NOHOOK, CDERR_NOHINSTANCE and CDERR_NOTEMPLATE
// for hook and template flags without what they need. Reads only inside the record's segments.
using RequestOrError = std::variant<FileDialogRequest, DWORD>;
RequestOrError ReadFileDialogRequest(FarPtr<OPENFILENAME> record);

// The filter pairs at address, up to the empty description that ends them; pairs cut off by the end of
// the segment are dropped. Nothing when address is not readable at all.
std::optional<std::vector<FilterPair>> ReadFilterList(SEGPTR address);

// The NUL-ended text at address cut to maxChars; nothing when address cannot be read or the segment
// ends before the text does.
std::optional<std::string> ReadFieldText(SEGPTR address, std::size_t maxChars);

} // namespace win16::commdlg
