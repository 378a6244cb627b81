// A whole headless system with an owner window made on the host, real input through the system queue,
// and the recorder writing down what the owner and the dialogs are sent (and which commands reach the
// owner's procedure).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/system_test.h"
#include "support/whole_system.h"
#include "user/ui/ui_layer.h"
#include "windows.h"

namespace uitest {

using win16::testing::MessageKind;
using win16::testing::Recorded;

inline HWND owner = 0;
// Run on each WM_ENTERIDLE the owner hears: the next piece of a test's input.
inline std::vector<std::function<void()>> idleSteps;

inline LRESULT CALLBACK OwnerProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ENTERIDLE:
        if (!idleSteps.empty()) {
            auto step = idleSteps.front();
            idleSteps.erase(idleSteps.begin());
            step();
        }
        return 0;
    case WM_COMMAND:
    case WM_SYSCOMMAND:
    case WM_CHAR: win16::testing::MessageRecorder::Received(hwnd, message, wParam, lParam); break;
    default: break;
    }
    return DefWindowProc(hwnd, message, wParam, lParam);
}

class UiTest : public win16::testing::SystemTest<win16::testing::WholeSystem> {
  protected:
    std::unique_ptr<win16::user::UiLayer> ownUi;

    void SetUp() override {
        if (!win16::user::UiLayer::tryCurrent()) ownUi = std::make_unique<win16::user::UiLayer>();
        registerClass("UiOwner", OwnerProc);
        idleSteps.clear();
    }
    void TearDown() override {
        SystemTest::TearDown();
        owner = 0;
        idleSteps.clear();
    }

    HWND makeOwner(HMENU menu = 0) {
        owner = CreateWindow("UiOwner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 20, 400, 300, 0, menu,
                             0, 0);
        pump();
        return owner;
    }
    // What the owner and the dialogs are sent from now on.
    void record() { SystemTest::record(win16::testing::MessageRecorder::Hooks::Sent); }
};

// Builds a DIALOG template in Windows 3.1's layout.
class TemplateBuilder {
  public:
    TemplateBuilder(DWORD style, INT x, INT y, INT cx, INT cy, const std::string& caption, WORD points = 0,
                    const std::string& face = "") {
        dword(style | (points ? 0x40 : 0));
        countAt_ = bytes_.size();
        bytes_.push_back(0);
        word(x), word(y), word(cx), word(cy);
        bytes_.push_back(0); // no menu
        text("");            // the dialog class
        text(caption);
        if (points) word(points), text(face);
    }
    TemplateBuilder& control(BYTE cls, const std::string& caption, WORD id, DWORD style, INT x, INT y, INT cx,
                             INT cy) {
        word(x), word(y), word(cx), word(cy), word(id);
        dword(style | WS_CHILD | WS_VISIBLE);
        bytes_.push_back(cls);
        text(caption);
        bytes_.push_back(0);
        ++bytes_[countAt_];
        return *this;
    }
    const std::vector<BYTE>& bytes() const { return bytes_; }
    // A far copy, as LoadResource gives it.
    HGLOBAL block() const {
        HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, static_cast<DWORD>(bytes_.size()));
        FarPtr<void> p = GlobalLock(h);
        std::memcpy(win16::FarResolve(p.value(), static_cast<DWORD>(bytes_.size()), win16::Access::Write),
                    bytes_.data(), bytes_.size());
        GlobalUnlock(h);
        return h;
    }

  private:
    void word(INT v) {
        bytes_.push_back(static_cast<BYTE>(v & 0xFF));
        bytes_.push_back(static_cast<BYTE>((v >> 8) & 0xFF));
    }
    void dword(DWORD v) {
        word(static_cast<INT>(v & 0xFFFF));
        word(static_cast<INT>(v >> 16));
    }
    void text(const std::string& s) {
        bytes_.insert(bytes_.end(), s.begin(), s.end());
        bytes_.push_back(0);
    }
    std::vector<BYTE> bytes_;
    std::size_t countAt_ = 0;
};

constexpr BYTE kButton = 0x80, kEdit = 0x81, kStatic = 0x82, kListBox = 0x83;

} // namespace uitest
