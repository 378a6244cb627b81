#include <algorithm>
#include <string>

#include "help/help_file_loader.h"
#include "help/help_layer.h"
#include "help/help_on_help.h"
#include "kernel/kernel.h"
#include "windows.h"

namespace win16::help {

namespace {

constexpr int kMaxKeyword = 255;
// Requests a viewer has not served yet; a caller that asks faster than it lets the viewer run loses
// the oldest, which later ones would have covered anyway.
constexpr std::size_t kMaxPending = 64;

void Complain(HWND owner, const std::string& text) {
    MessageBox(IsWindow(owner) ? owner : 0, text.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
}

void Notify(const Viewer& v) {
    if (v.window) PostMessage(v.window, kViewerRequestMessage, 0, 0);
}

void Use(Viewer& v, HelpCaller caller) {
    if (std::find(v.callers.begin(), v.callers.end(), caller) == v.callers.end()) v.callers.push_back(caller);
}

// Starts the viewer task for a new table entry; false (and the entry gone) when it cannot start.
bool Start(HelpLayer& layer, Viewer& v) {
    kernel::Kernel& k = kernel::Kernel::current();
    std::string line = "@" + std::to_string(v.id);
    HINSTANCE instance = k.modules().startProgram("WINHELP", line, SW_SHOWNORMAL);
    const kernel::Instance* started = instance < 32 ? nullptr : k.modules().instance(instance);
    if (!started) {
        layer.viewers().remove(v.id);
        return false;
    }
    // Known from the start, so that a viewer that ends before it attaches still leaves the table.
    v.task = started->task;
    return true;
}

// Queues a request for the viewer of a document, starting one when none shows it.
BOOL Request(HelpLayer& layer, HWND owner, const std::string& key, const std::string& path,
             std::shared_ptr<const HelpDocument> document, ViewerRequest request) {
    Viewer* v = layer.viewers().findByKey(key);
    bool fresh = v == nullptr;
    if (fresh) v = &layer.viewers().add(key, path, std::move(document));
    Use(*v, {GetCurrentTask(), owner});
    // Asked for again before it could close: it stays.
    std::erase_if(v->pending, [](const ViewerRequest& r) { return r.action == ViewerAction::Close; });
    v->pending.push_back(std::move(request));
    if (v->pending.size() > kMaxPending) v->pending.pop_front();
    if (fresh && !Start(layer, *v)) {
        Complain(owner, "Help cannot be started.");
        return FALSE;
    }
    Notify(*v);
    return TRUE;
}

BOOL Quit(HelpLayer& layer, HWND owner, const std::string& key) {
    HelpCaller caller{GetCurrentTask(), owner};
    std::vector<Viewer*> viewers;
    if (Viewer* v = key.empty() ? nullptr : layer.viewers().findByKey(key))
        viewers.push_back(v);
    else
        viewers = layer.viewers().usedBy(caller.task);
    for (Viewer* v : viewers) {
        // Owner 0 stands for every window of the calling task.
        std::erase_if(v->callers, [&](const HelpCaller& c) {
            return c.task == caller.task && (owner == 0 || c.owner == owner);
        });
        if (!v->callers.empty()) continue;
        v->pending.push_back({ViewerAction::Close, 0, {}});
        Notify(*v);
    }
    return TRUE;
}

std::optional<ViewerRequest> RequestFor(UINT command, DWORD data) {
    switch (command) {
    case HELP_CONTEXT:
    case HELP_CONTEXTPOPUP: return ViewerRequest{ViewerAction::Context, data, {}};
    case HELP_CONTENTS:
    case HELP_FORCEFILE: return ViewerRequest{ViewerAction::Contents, 0, {}};
    case HELP_KEY:
    case HELP_PARTIALKEY: {
        char keyword[kMaxKeyword + 1];
        if (FarReadText(data, keyword, kMaxKeyword) < 0) return std::nullopt;
        return ViewerRequest{command == HELP_KEY && keyword[0] ? ViewerAction::Key : ViewerAction::Search, 0,
                             keyword};
    }
    default: return std::nullopt;
    }
}

} // namespace

BOOL ShowHelpOnHelp(HWND owner) {
    HelpLayer* layer = HelpLayer::tryCurrent();
    if (!layer) return FALSE;
    return Request(*layer, owner, "", "", layer->helpOnHelp(), {ViewerAction::Contents, 0, {}});
}

} // namespace win16::help

BOOL WinHelp(HWND hwnd, LPCSTR lpszHelpFile, UINT fuCommand, DWORD dwData) {
    using namespace win16::help;
    HelpLayer* layer = HelpLayer::tryCurrent();
    if (!layer) return FALSE;
    std::string file = lpszHelpFile ? std::string(lpszHelpFile, strnlen(lpszHelpFile, 260)) : std::string();
    layer->record({hwnd, file, fuCommand, dwData});

    if (fuCommand == HELP_QUIT) return Quit(*layer, hwnd, HelpFileKey(file));
    if (fuCommand == HELP_HELPONHELP) return ShowHelpOnHelp(hwnd);
    auto request = RequestFor(fuCommand, dwData);
    if (!request) return FALSE;

    std::string key = HelpFileKey(file);
    if (Viewer* v = key.empty() ? nullptr : layer->viewers().findByKey(key))
        return Request(*layer, hwnd, key, v->path, v->document, std::move(*request));
    LoadedHelpFile loaded = LoadHelpFile(file);
    if (!loaded.document) {
        Complain(hwnd, loaded.problem);
        return FALSE;
    }
    return Request(*layer, hwnd, key, loaded.fullPath, loaded.document, std::move(*request));
}
