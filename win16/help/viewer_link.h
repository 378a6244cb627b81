// What the help viewer (module WINHELP) and the help engine say to each other. WinHelp runs in the
// caller's task: it loads and checks the file, starts a viewer task for it or reuses the one that shows
// it, and queues the caller's request; the viewer takes its document and requests from here.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "help/format/help_document.h"
#include "win16/types.h"

namespace win16::help {

enum class ViewerAction {
    Context,  // show the topic of `context`; the contents and a box when the file lacks it
    Contents, // show the contents topic
    Search,   // open Search at `keyword`
    Key,      // show the topic of `keyword`, or Search when several or none have it
    Close,    // no caller needs the viewer any more
};

struct ViewerRequest {
    ViewerAction action = ViewerAction::Contents;
    DWORD context = 0;
    std::string keyword;
};

// The viewer window is told that requests wait (wParam, lParam 0).
inline constexpr UINT kViewerRequestMessage = 0x0400 + 0x48; // WM_USER + 0x48

struct ViewerSession {
    unsigned id = 0;
    std::shared_ptr<const HelpDocument> document;
    std::string path; // the DOS path of the file, or "" for the built-in help on help
};

// Binds the starting viewer to what its command line names: "@n" a viewer the engine made, otherwise a
// DOS help file path (a viewer started by hand). An empty session (id 0) when there is nothing to
// show; for a file that cannot be shown a box has said why.
ViewerSession AttachViewer(const char* commandLine, HTASK task);
void SetViewerWindow(unsigned id, HWND window);
std::vector<ViewerRequest> TakeViewerRequests(unsigned id);
// The viewer's window is going away.
void DetachViewer(unsigned id);
// Opens the built-in help on help in a viewer of its own (F1 in a viewer, HELP_HELPONHELP).
BOOL ShowHelpOnHelp(HWND owner);

} // namespace win16::help
