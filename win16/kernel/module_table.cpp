#include "kernel/module_table.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "kernel/kernel.h"
#include "kernel/resource_image.h"
#include "win16/tasks.h"

namespace win16::kernel {

namespace {

// Module and instance handles are selectors of tiny segments, so they never collide with other
// handles that are selectors (tasks, global blocks).
constexpr DWORD kHandleSegmentBytes = 16;
// A descriptor's lists are walked at most this far (a broken list never loops forever).
constexpr std::size_t kMaxListLength = 4096;
constexpr std::size_t kMaxExportName = 256;

bool sameName(const char* a, std::string_view b) {
    return std::strlen(a) == b.size() && strncasecmp(a, b.data(), b.size()) == 0;
}

} // namespace

ModuleTable::ModuleTable(Kernel& kernel) : kernel_(kernel) {
    // The first handler registered runs last: the upper layers have released the task's windows,
    // hooks and timers before its module goes.
    exitHandler_ = kernel_.scheduler().addExitHandler([this](Task& task) { taskEnded(task); });
}

ModuleTable::~ModuleTable() {
    shutdown();
    kernel_.scheduler().removeExitHandler(exitHandler_);
}

ModuleTable::Loaded* ModuleTable::loaded(HANDLE handle) {
    return const_cast<Loaded*>(std::as_const(*this).loaded(handle));
}

const ModuleTable::Loaded* ModuleTable::loaded(HANDLE handle) const {
    auto m = modules_.find(handle);
    if (m != modules_.end()) return m->second.get();
    auto i = instances_.find(handle);
    if (i == instances_.end()) return nullptr;
    m = modules_.find(i->second.module);
    return m != modules_.end() ? m->second.get() : nullptr;
}

const Module* ModuleTable::module(HANDLE handle) const {
    const Loaded* l = loaded(handle);
    return l ? &l->module : nullptr;
}

const Instance* ModuleTable::instance(HINSTANCE handle) const {
    auto i = instances_.find(handle);
    return i != instances_.end() ? &i->second : nullptr;
}

HMODULE ModuleTable::find(std::string_view text) const {
    std::string name = NormalizeModuleName(text);
    if (name.empty()) return 0;
    for (const auto& [handle, l] : modules_)
        if (l->module.name == name) return handle;
    return 0;
}

std::vector<BYTE> ModuleTable::resourceBytes(std::string_view text) {
    auto copy = [](const ModuleDescriptor* d) {
        std::size_t size = 0;
        const unsigned char* image = d && d->resources ? d->resources(&size) : nullptr;
        if (!image || size > kMaxResourceImage) return std::vector<BYTE>{};
        return std::vector<BYTE>(image, image + size);
    };
    std::string name = NormalizeModuleName(text);
    if (name.empty()) return {};
    if (const Loaded* l = loaded(find(name))) return copy(l->module.descriptor);
    OpenError why = OpenError::None;
    std::string detail;
    std::optional<OpenedModule> opened = loader_.open(name, why, detail);
    if (!opened) return {};
    std::vector<BYTE> bytes = copy(opened->descriptor);
    loader_.close(opened->object);
    return bytes;
}

ExportedProc ModuleTable::procAddress(HANDLE handle, std::string_view name) const {
    const Loaded* l = loaded(handle);
    if (!l || name.empty()) return nullptr;
    auto copy = copies_.find(handle);
    const ModuleDescriptor& d = copy != copies_.end() ? *copy->second.descriptor : *l->module.descriptor;
    std::size_t steps = 0;
    for (const ModuleExport* e = d.exports; e && steps < kMaxListLength; e = e->next, ++steps)
        if (e->name && sameName(e->name, name)) return e->address;
    // The entry points are exports too, under their own names.
    if (d.libMain && sameName("LIBMAIN", name)) return reinterpret_cast<ExportedProc>(d.libMain);
    if (d.wep && sameName("WEP", name)) return reinterpret_cast<ExportedProc>(d.wep);
    if (d.winMain && sameName("WINMAIN", name)) return reinterpret_cast<ExportedProc>(d.winMain);
    return nullptr;
}

const void* ModuleTable::instanceCode(const void* code, HINSTANCE handle) const {
    auto target = instances_.find(handle);
    if (!code || target == instances_.end()) return code;
    const Loaded* l = loaded(target->second.module);
    if (!l || l->module.kind != ModuleKind::Program) return code;
    auto own = copies_.find(handle);
    void* to = own != copies_.end() ? own->second.object : l->object;
    if (ModuleLoader::holds(to, code)) return code;
    if (ModuleLoader::holds(l->object, code)) return ModuleLoader::translate(l->object, to, code);
    for (const auto& [other, copy] : copies_)
        if (copy.object != to && ModuleLoader::holds(copy.object, code))
            return ModuleLoader::translate(copy.object, to, code);
    return code;
}

std::string ModuleTable::fileName(HANDLE handle) const {
    const Module* m = module(handle);
    if (!m) return {};
    return "C:\\" + m->name + (m->kind == ModuleKind::Program ? ".EXE" : ".DLL");
}

void ModuleTable::complain(const std::string& caption, const std::string& text) const {
    const Task* running = kernel_.scheduler().currentTask();
    if (reporter_ && !(running && running->state() == TaskState::Ending)) {
        reporter_(caption.c_str(), text.c_str());
        return;
    }
    kernel_.scheduler().report(caption.c_str(), text.c_str());
}

WORD ModuleTable::allocateHandle() {
    // Values below 32 are LoadLibrary's error codes, so the few selectors that low are set aside.
    for (;;) {
        WORD handle = kernel_.selectors().allocate(kHandleSegmentBytes, SegmentKind::Module,
                                                   Protection::ReadOnly, Contents::Zeroed);
        if (handle == 0 || handle >= 32) return handle;
        lowSelectors_.push_back(handle);
    }
}

HINSTANCE ModuleTable::newInstance(const Module& module, HTASK task, std::string_view commandLine) {
    WORD handle = allocateHandle();
    if (!handle) return 0;
    // Windows hands a program at most 127 characters of command line (the DOS command tail): a longer
    // one is cut there rather than refused, so WinMain never sees more than Windows would give it.
    instances_[handle] = Instance{handle, module.handle, task, std::string(commandLine.substr(0, 127))};
    if (module.descriptor->resources) {
        std::size_t size = 0;
        const unsigned char* image = module.descriptor->resources(&size);
        if (image) kernel_.resources().attach(handle, std::span<const BYTE>(image, size));
    }
    return handle;
}

void ModuleTable::dropInstance(HINSTANCE handle) {
    if (!instances_.erase(handle)) return;
    kernel_.resources().detach(handle);
    kernel_.atoms().dropLocal(handle);
    kernel_.selectors().free(handle);
    auto copy = copies_.find(handle);
    if (copy != copies_.end()) {
        PrivateCopy ended = copy->second;
        copies_.erase(copy);
        retire(ended);
    }
    closeRetired(Retired::Idle);
}

bool ModuleTable::codeInUse(void* object) const {
    CodeTest inObject = [object](const void* address) { return ModuleLoader::holds(object, address); };
    return std::any_of(codeInUseChecks_.begin(), codeInUseChecks_.end(),
                       [&](const auto& check) { return check.second(inObject); });
}

bool ModuleTable::holdsCode(HANDLE handle, const void* address) const {
    auto copy = copies_.find(handle);
    if (copy != copies_.end()) return ModuleLoader::holds(copy->second.object, address);
    const Loaded* l = loaded(handle);
    return l && ModuleLoader::holds(l->object, address);
}

HMODULE ModuleTable::moduleOfCode(const void* address) const {
    if (!address) return 0;
    for (const auto& [handle, l] : modules_)
        if (ModuleLoader::holds(l->object, address)) return handle;
    for (const auto& [instance, copy] : copies_)
        if (ModuleLoader::holds(copy.object, address)) {
            auto i = instances_.find(instance);
            return i != instances_.end() ? i->second.module : 0;
        }
    return 0;
}

void ModuleTable::retire(PrivateCopy copy) {
    if (codeInUse(copy.object)) {
        retired_.push_back(copy);
        return;
    }
    loader_.close(copy.object);
}

void ModuleTable::closeRetired(Retired which) {
    std::erase_if(retired_, [this, which](const PrivateCopy& copy) {
        if (which == Retired::Idle && codeInUse(copy.object)) return false;
        loader_.close(copy.object);
        return true;
    });
}

std::optional<ModuleTable::PrivateCopy> ModuleTable::instanceCopy(Loaded& l, LoadError& error) {
    Module& m = l.module;
    if (!l.spent) {
        l.spent = true;
        return PrivateCopy{l.object, m.descriptor};
    }
    OpenError why = OpenError::None;
    std::string detail;
    std::optional<OpenedModule> opened = loader_.openCopy(m.name, m.file, why, detail);
    if (!opened) {
        error = LoadError::InitFailed;
        complain("Error", "Cannot start another " + m.name + " (" + detail + ").");
        return std::nullopt;
    }
    // The libraries it imports are held by the module already; only the copy's own slots are new.
    if (!resolveImports(m, *opened->descriptor, error)) {
        loader_.close(opened->object);
        return std::nullopt;
    }
    return PrivateCopy{opened->object, opened->descriptor};
}

bool ModuleTable::resolveImports(Module& m, const ModuleDescriptor& descriptor, LoadError& error) {
    std::size_t steps = 0;
    for (ModuleImport* imp = descriptor.imports; imp; imp = imp->next) {
        if (++steps > kMaxListLength || !imp->module || !imp->name || !imp->slot ||
            strnlen(imp->name, kMaxExportName) == kMaxExportName) {
            error = LoadError::BadFormat;
            complain("Error", "Cannot load " + m.name + ": its import table is damaged.");
            return false;
        }
        std::string from = NormalizeModuleName(imp->module);
        if (from.empty() || from == m.name) {
            error = LoadError::BadFormat;
            complain("Error", "Cannot load " + m.name + ": it imports from itself or from no module.");
            return false;
        }
        HMODULE dep = find(from);
        bool held =
            dep && std::find(m.dependencies.begin(), m.dependencies.end(), dep) != m.dependencies.end();
        if (!held) {
            Module* library = acquire(from, ModuleKind::Library, m.name, error);
            if (!library) return false;
            dep = library->handle;
            m.dependencies.push_back(dep);
        }
        ExportedProc address = procAddress(dep, imp->name);
        if (!address) {
            error = LoadError::MissingImport;
            complain("Error", "Cannot start " + m.name + ": " + from + " has no export " + imp->name + ".");
            return false;
        }
        std::memcpy(imp->slot, &address, sizeof address);
    }
    return true;
}

Module* ModuleTable::acquire(const std::string& name, ModuleKind kind, const std::string& starter,
                             LoadError& error) {
    if (HMODULE existing = find(name)) {
        Loaded& l = *modules_[existing];
        if (l.module.kind != kind) {
            error = LoadError::BadFormat;
            return nullptr;
        }
        if (l.module.uses == 0) {
            // Loading is still under way: a library that needs itself through others.
            error = LoadError::BadFormat;
            complain("Error", "Cannot load " + name + ": its imports form a cycle.");
            return nullptr;
        }
        ++l.module.uses;
        return &l.module;
    }
    OpenError why = OpenError::None;
    std::string detail;
    std::optional<OpenedModule> opened = loader_.open(name, why, detail);
    if (opened && std::find(unmapped_.begin(), unmapped_.end(), opened->object) != unmapped_.end()) {
        // Loaded before, the file is still mapped with its data as its last use left them: a fresh
        // copy starts from the data as built.
        loader_.close(opened->object);
        opened = loader_.openCopy(name, opened->file, why, detail);
    }
    if (!opened) {
        error = why == OpenError::NotFound ? LoadError::NotFound : LoadError::BadFormat;
        if (starter == name) {
            complain("Error", why == OpenError::NotFound ? "Cannot find the module " + name + "."
                                                         : "Cannot start " + name + " (" + detail + ").");
        } else if (!starter.empty()) {
            complain("Error", why == OpenError::NotFound
                                  ? "Cannot start " + starter + ": the module " + name + " is missing."
                                  : "Cannot start " + starter + ": the module " + name + " is damaged (" +
                                        detail + ").");
        }
        return nullptr;
    }
    if (opened->descriptor->kind != kind) {
        // Nothing of it has run beyond its static objects; let it go again.
        loader_.close(opened->object);
        error = LoadError::BadFormat;
        if (!starter.empty()) {
            const char* wanted = kind == ModuleKind::Program ? " is not a program." : " is not a library.";
            complain("Error", "Cannot start " + starter + ": " + name + wanted);
        }
        return nullptr;
    }
    WORD handle = allocateHandle();
    if (!handle) {
        loader_.close(opened->object);
        error = LoadError::NotFound;
        return nullptr;
    }
    auto record = std::make_unique<Loaded>();
    record->object = opened->object;
    Module& m = record->module;
    m.handle = handle;
    m.name = name;
    m.kind = kind;
    m.descriptor = opened->descriptor;
    m.file = opened->file;
    Loaded& l = *record;
    modules_[handle] = std::move(record);

    // Nothing of the module runs before every import is in place.
    bool ok = resolveImports(m, *m.descriptor, error);
    if (ok && kind == ModuleKind::Library) {
        m.libraryInstance = newInstance(m, 0, {});
        ok = m.libraryInstance != 0;
        if (!ok) error = LoadError::InitFailed;
        m.uses = 1;
        if (ok && m.descriptor->libMain) {
            char noCommandLine[1] = "";
            bool faulted = false;
            try {
                ok = m.descriptor->libMain(m.libraryInstance, m.libraryInstance, 0, noCommandLine) != 0;
            } catch (const GeneralProtectionFault&) {
                // Loaded from the host (the session), a fault here would have nobody to end: the load
                // fails instead, whoever asked for it.
                complain("Application Error", name + " caused a General Protection Fault in LIBMAIN.");
                ok = false;
                faulted = true;
            }
            if (!ok) {
                error = LoadError::InitFailed;
                if (!starter.empty() && !faulted)
                    complain("Error", "Cannot start " + starter + ": " + name + " failed to start.");
            }
        }
        m.uses = 0;
    }
    if (!ok) {
        // Undo the start: no WEP for a library whose LIBMAIN failed or never ran, but whatever a
        // failed LIBMAIN left registered (a hook) goes before its code does.
        if (m.libraryInstance) {
            notifyUnload(m, m.libraryInstance);
            dropInstance(m.libraryInstance);
        }
        for (HMODULE dep : m.dependencies)
            release(dep, WEP_FREE_DLL);
        unmapped_.push_back(l.object);
        kernel_.selectors().free(handle);
        modules_.erase(handle);
        return nullptr;
    }
    m.uses = 1;
    return &m;
}

void ModuleTable::release(HMODULE handle, int wepCode) {
    auto it = modules_.find(handle);
    if (it == modules_.end()) return;
    Loaded& l = *it->second;
    Module& m = l.module;
    if (--m.uses > 0) return;
    if (m.kind == ModuleKind::Library && m.descriptor->wep) {
        bool faultedInWep = false;
        try {
            m.descriptor->wep(wepCode);
        } catch (const GeneralProtectionFault&) {
            faultedInWep = true;
        }
        // A library that is ending can no longer be shown a box for.
        if (faultedInWep)
            kernel_.scheduler().reportWhileEnding(
                "Application Error", (m.name + " caused a General Protection Fault in WEP.").c_str());
    }
    notifyUnload(m, m.libraryInstance);
    if (m.libraryInstance) dropInstance(m.libraryInstance);
    // Shared blocks belong to the module that made them and go with it (Windows 3.1's GMEM_DDESHARE).
    kernel_.globalHeap().releaseModule(handle);
    std::vector<HMODULE> dependencies = std::move(m.dependencies);
    unmapped_.push_back(l.object);
    modules_.erase(it);
    kernel_.selectors().free(handle);
    for (HMODULE dep : dependencies)
        release(dep, wepCode);
}

HINSTANCE ModuleTable::loadLibrary(std::string_view text) {
    std::string name = NormalizeModuleName(text);
    if (name.empty() || shutDown_) return static_cast<HINSTANCE>(LoadError::NotFound);
    LoadError error = LoadError::NotFound;
    Module* m = acquire(name, ModuleKind::Library, {}, error);
    return m ? m->libraryInstance : static_cast<HINSTANCE>(error);
}

bool ModuleTable::freeLibrary(HINSTANCE handle) {
    const Module* m = module(handle);
    if (!m || m->kind != ModuleKind::Library) return false;
    release(m->handle, WEP_FREE_DLL);
    return true;
}

HINSTANCE ModuleTable::startProgram(std::string_view text, std::string_view commandLine, UINT showCommand) {
    std::string name = NormalizeModuleName(text);
    if (name.empty() || shutDown_) return static_cast<HINSTANCE>(LoadError::NotFound);
    LoadError error = LoadError::NotFound;
    Module* m = acquire(name, ModuleKind::Program, name, error);
    if (!m) return static_cast<HINSTANCE>(error);
    // Instances share the module, as on Windows; hPrevInstance names the newest one still running.
    HINSTANCE previous = 0;
    for (const auto& [handle, inst] : instances_)
        if (inst.module == m->handle && inst.task) previous = handle;
    Loaded& program = *loaded(m->handle);
    std::optional<PrivateCopy> copy = instanceCopy(program, error);
    if (!copy) {
        release(m->handle, WEP_FREE_DLL);
        return static_cast<HINSTANCE>(error);
    }
    HINSTANCE instance = newInstance(*m, 0, commandLine);
    if (!instance) {
        if (copy->object != program.object) loader_.close(copy->object);
        release(m->handle, WEP_FREE_DLL);
        return static_cast<HINSTANCE>(LoadError::InitFailed);
    }
    if (copy->object != program.object) copies_[instance] = *copy;
    WinMainProc winMain = copy->descriptor->winMain;
    Scheduler& scheduler = kernel_.scheduler();
    HTASK task = scheduler.createTask(
        TaskSpec{name, m->handle, instance}, [this, winMain, instance, previous, showCommand] {
            // The command line lives in the instance, which outlives the task's entry.
            std::string& line = instances_[instance].commandLine;
            return winMain(instance, previous, line.data(), static_cast<int>(showCommand));
        });
    if (!task) {
        dropInstance(instance);
        release(m->handle, WEP_FREE_DLL);
        return static_cast<HINSTANCE>(LoadError::InitFailed);
    }
    instances_[instance].task = task;
    return instance;
}

void ModuleTable::notifyUnload(const Module& module, HINSTANCE instance) {
    // A copy: a handler may remove itself.
    auto handlers = unloadHandlers_;
    for (const auto& entry : handlers)
        entry.second(module, instance);
}

void ModuleTable::taskEnded(Task& task) {
    HINSTANCE handle = task.instance();
    auto it = instances_.find(handle);
    if (it == instances_.end() || it->second.task != task.handle()) return;
    HMODULE module = it->second.module;
    if (const Module* m = this->module(module)) notifyUnload(*m, handle);
    dropInstance(handle);
    release(module, WEP_FREE_DLL);
}

void ModuleTable::shutdown() {
    if (shutDown_) return;
    kernel_.scheduler().shutdown();
    shutDown_ = true;
    // Libraries still loaded (by LoadLibrary without FreeLibrary): each before those it imports from.
    while (!modules_.empty()) {
        auto unneeded = std::find_if(modules_.begin(), modules_.end(), [this](const auto& candidate) {
            return std::none_of(modules_.begin(), modules_.end(), [&](const auto& other) {
                const auto& deps = other.second->module.dependencies;
                return std::find(deps.begin(), deps.end(), candidate.first) != deps.end();
            });
        });
        if (unneeded == modules_.end()) unneeded = modules_.begin(); // cannot happen: no cycles load
        Module& m = unneeded->second->module;
        m.uses = 1;
        release(m.handle, WEP_SYSTEM_EXIT);
    }
    for (auto& [handle, copy] : copies_)
        retired_.push_back(copy);
    copies_.clear();
    closeRetired(Retired::All);
    for (void* object : unmapped_)
        loader_.close(object);
    unmapped_.clear();
}

} // namespace win16::kernel
