// What the Open dialog costs on a directory of 2,000 files: the dialog made from COMMDLG's template
// with its WM_INITDIALOG listing and filling the files, folders, types and drives; and the directory
// listed and filled again, as a new pattern or folder does it.
//
// Target: opening the dialog on 2,000 files under 20 ms; listing them again under 20 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "commdlg/commdlg_layer.h"
#include "commdlg/file_dialog.h"
#include "commdlg/file_request.h"
#include "session/system.h"
#include "windows.h"

#include <commdlg.h>

using namespace win16::commdlg;

namespace {

constexpr int kFiles = 2000;

class Bench {
  public:
    Bench() : root_(std::filesystem::temp_directory_path() / ("bench-commdlg-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(root_ / "BIG" / "SUB");
        for (int i = 0; i < kFiles; ++i)
            std::ofstream(root_ / "BIG" / ("FILE" + std::to_string(i) + (i % 2 ? ".H" : ".C")));
        win16::session::SystemConfig config;
        config.drives = {{'C', root_}};
        config.modulePath = {COMMDLG_MODULE_DIR};
        system_ = std::make_unique<win16::session::System>(config);
        commdlg_ = LoadLibrary("COMMDLG");
        block_ = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 512);
        FarPtr<char> far = GlobalLock(block_);
        const char filter[] = "All Files (*.*)\0*.*\0Headers\0*.h\0";
        for (size_t i = 0; i < sizeof filter; ++i)
            far[static_cast<long>(256 + i)] = filter[i];
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.lpstrFilter = far.addBytes(256).value();
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = far.value();
        ofn.nMaxFile = 128;
        record_ = FarPtr<OPENFILENAME>(far.addBytes(128).value());
        record_.write(ofn);
        win16::SetCurrentDirectory("C:\\BIG");
    }
    ~Bench() {
        system_->shutdown();
        system_.reset();
        std::filesystem::remove_all(root_);
    }

    bool ready() const { return commdlg_ >= 32; }
    FarPtr<OPENFILENAME> record() const { return record_; }
    HINSTANCE templates() const { return commdlg_; }

  private:
    std::filesystem::path root_;
    std::unique_ptr<win16::session::System> system_;
    HINSTANCE commdlg_ = 0;
    HGLOBAL block_ = 0;
    FarPtr<OPENFILENAME> record_;
};

// A dialog of the Open template, made and initialised the way GetOpenFileName does it.
struct OpenDialog {
    explicit OpenDialog(Bench& bench)
        : dialog(DialogKind::Open, std::get<FileDialogRequest>(ReadFileDialogRequest(bench.record())),
                 bench.record(), GetCurrentTask()) {
        dialog.prepare();
        CommdlgLayer::current().fileDialogs().announce(bench.record().value(), GetCurrentTask(), dialog);
        hwnd = CreateDialogParam(bench.templates(), MAKEINTRESOURCE(FILEOPENORD), 0, FileDialogProc,
                                 static_cast<LPARAM>(bench.record().value()));
    }
    ~OpenDialog() {
        DestroyWindow(hwnd);
        CommdlgLayer::current().fileDialogs().remove(dialog);
    }
    FileDialog dialog;
    HWND hwnd = 0;
};

Bench& Shared() {
    static Bench bench;
    return bench;
}

void BM_OpenDialogOn2000Files(benchmark::State& state) {
    Bench& bench = Shared();
    if (!bench.ready()) {
        state.SkipWithError("COMMDLG did not load");
        return;
    }
    for (auto _ : state) {
        OpenDialog open(bench);
        benchmark::DoNotOptimize(open.dialog.files().size());
    }
    OpenDialog check(bench);
    state.counters["files"] = static_cast<double>(check.dialog.files().size());
}
BENCHMARK(BM_OpenDialogOn2000Files)->Unit(benchmark::kMillisecond);

void BM_ListAgainOn2000Files(benchmark::State& state) {
    Bench& bench = Shared();
    if (!bench.ready()) {
        state.SkipWithError("COMMDLG did not load");
        return;
    }
    OpenDialog open(bench);
    for (auto _ : state)
        open.dialog.showDirectory();
    state.counters["files"] = static_cast<double>(open.dialog.files().size());
}
BENCHMARK(BM_ListAgainOn2000Files)->Unit(benchmark::kMillisecond);

} // namespace
