#include "help/viewer_link.h"

#include <charconv>
#include <cstring>

#include "help/help_file_loader.h"
#include "help/help_layer.h"
#include "help/help_on_help.h"
#include "windows.h"

namespace win16::help {

namespace {

std::string Trimmed(const char* text) {
    std::string s = text ? std::string(text, strnlen(text, 260)) : std::string();
    std::size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    std::size_t last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

ViewerSession SessionOf(const Viewer& v) {
    return {v.id, v.document, v.path};
}

} // namespace

ViewerSession AttachViewer(const char* commandLine, HTASK task) {
    HelpLayer* layer = HelpLayer::tryCurrent();
    if (!layer) return {};
    std::string line = Trimmed(commandLine);
    if (line.size() > 1 && line[0] == '@') {
        unsigned id = 0;
        auto [end, ec] = std::from_chars(line.data() + 1, line.data() + line.size(), id);
        Viewer* v =
            ec == std::errc() && end == line.data() + line.size() ? layer->viewers().find(id) : nullptr;
        if (!v || v->task != task) return {};
        return SessionOf(*v);
    }
    // Started by hand: the file on the command line, or else the help on help. A file that has a viewer
    // already is shown there.
    std::string key = line.empty() ? std::string() : HelpFileKey(line);
    if (Viewer* v = line.empty() || !key.empty() ? layer->viewers().findByKey(key) : nullptr) {
        if (v->window) {
            ShowWindow(v->window, SW_SHOWNORMAL);
            SetActiveWindow(v->window);
        }
        return {};
    }
    std::shared_ptr<const HelpDocument> document;
    std::string path;
    if (line.empty()) {
        document = layer->helpOnHelp();
    } else {
        LoadedHelpFile loaded = LoadHelpFile(line);
        if (!loaded.document) {
            MessageBox(0, loaded.problem.c_str(), "Help", MB_OK | MB_ICONEXCLAMATION);
            return {};
        }
        document = loaded.document;
        path = loaded.fullPath;
    }
    Viewer& v = layer->viewers().add(key, path, document);
    v.task = task;
    v.pending.push_back({ViewerAction::Contents, 0, {}});
    return SessionOf(v);
}

void SetViewerWindow(unsigned id, HWND window) {
    if (HelpLayer* layer = HelpLayer::tryCurrent())
        if (Viewer* v = layer->viewers().find(id)) v->window = window;
}

std::vector<ViewerRequest> TakeViewerRequests(unsigned id) {
    std::vector<ViewerRequest> out;
    if (HelpLayer* layer = HelpLayer::tryCurrent())
        if (Viewer* v = layer->viewers().find(id)) {
            out.assign(v->pending.begin(), v->pending.end());
            v->pending.clear();
        }
    return out;
}

void DetachViewer(unsigned id) {
    if (HelpLayer* layer = HelpLayer::tryCurrent()) layer->viewers().remove(id);
}

} // namespace win16::help
