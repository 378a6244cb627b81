#include "help/viewer_table.h"

#include <algorithm>

namespace win16::help {

Viewer& ViewerTable::add(std::string key, std::string path, std::shared_ptr<const HelpDocument> document) {
    auto v = std::make_unique<Viewer>();
    v->id = nextId_++;
    v->key = std::move(key);
    v->path = std::move(path);
    v->document = std::move(document);
    viewers_.push_back(std::move(v));
    return *viewers_.back();
}

Viewer* ViewerTable::find(unsigned id) {
    return findIf([id](const Viewer& v) { return v.id == id; });
}

Viewer* ViewerTable::findByKey(const std::string& key) {
    return findIf([&key](const Viewer& v) { return v.key == key; });
}

Viewer* ViewerTable::findByTask(HTASK task) {
    return findIf([task](const Viewer& v) { return v.task == task; });
}

void ViewerTable::remove(unsigned id) {
    std::erase_if(viewers_, [id](const auto& v) { return v->id == id; });
}

std::vector<Viewer*> ViewerTable::usedBy(HTASK task) {
    std::vector<Viewer*> out;
    for (auto& v : viewers_)
        if (std::any_of(v->callers.begin(), v->callers.end(),
                        [task](const HelpCaller& c) { return c.task == task; }))
            out.push_back(v.get());
    return out;
}

} // namespace win16::help
