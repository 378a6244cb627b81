// The open help viewers: one per help file, each with the document it shows, the requests that wait
// for it and the callers that still need it.
#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "help/viewer_link.h"

namespace win16::help {

// A program that asked for help: its task and the window it passed (0 allowed).
struct HelpCaller {
    HTASK task = 0;
    HWND owner = 0;
    friend bool operator==(const HelpCaller&, const HelpCaller&) = default;
};

struct Viewer {
    unsigned id = 0;
    std::string key; // the file's full DOS path in capitals; "" for the help on help
    std::string path;
    std::shared_ptr<const HelpDocument> document;
    HTASK task = 0;  // 0 until the viewer task runs
    HWND window = 0; // 0 until its window exists
    std::deque<ViewerRequest> pending;
    std::vector<HelpCaller> callers;
};

class ViewerTable {
  public:
    Viewer& add(std::string key, std::string path, std::shared_ptr<const HelpDocument> document);
    Viewer* find(unsigned id);
    Viewer* findByKey(const std::string& key);
    Viewer* findByTask(HTASK task);
    void remove(unsigned id);
    std::vector<Viewer*> usedBy(HTASK task);

  private:
    template <class Match> Viewer* findIf(Match match) {
        for (auto& v : viewers_)
            if (match(*v)) return v.get();
        return nullptr;
    }

    std::vector<std::unique_ptr<Viewer>> viewers_;
    unsigned nextId_ = 1;
};

} // namespace win16::help
