// The SDL2 window under a real X server: xdotool moves the real pointer and presses real keys, and the
// events must reach the sink with Windows codes.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include <SDL.h>

#include "display/sdl_backend.h"
#include "win16/constants.h"

using namespace win16::display;

namespace {

struct Recorder : InputSink {
    std::vector<std::pair<int, int>> moves;
    std::vector<std::tuple<MouseButton, bool, int, int>> buttons;
    std::vector<KeyEvent> keys;
    std::string text;
    int quits = 0;
    void mouseMoved(int x, int y) override { moves.emplace_back(x, y); }
    void mouseButton(MouseButton b, bool down, int x, int y) override { buttons.emplace_back(b, down, x, y); }
    void key(const KeyEvent& e) override { keys.push_back(e); }
    void typed(std::string_view t) override { text += t; }
    void quitRequested() override { ++quits; }
};

// The pointer and the keyboard focus belong to the whole X server, so tests that drive them take turns,
// across processes too (CTest runs each case as its own process).
class DisplayTurn {
  public:
    explicit DisplayTurn(const std::string& display) {
        std::string name = "/tmp/win16-input-test-";
        for (char c : display)
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        fd_ = open((name + ".lock").c_str(), O_CREAT | O_RDWR, 0666);
        if (fd_ >= 0) flock(fd_, LOCK_EX);
    }
    ~DisplayTurn() {
        if (fd_ >= 0) close(fd_); // closing releases the lock
    }
    DisplayTurn(const DisplayTurn&) = delete;
    DisplayTurn& operator=(const DisplayTurn&) = delete;

  private:
    int fd_ = -1;
};

bool HaveXdotool() {
    return std::system("command -v xdotool >/dev/null 2>&1") == 0;
}

class SdlInput : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
        if (!HaveXdotool()) GTEST_SKIP() << "xdotool is missing";
        turn = std::make_unique<DisplayTurn>(display);
        screen = std::make_unique<win16::gdi::Surface>(160, 120, 0xC0C0C0);
        backend = std::make_unique<SdlBackend>(*screen, GetParam());
        backend->setInputSink(&sink);
        window = std::to_string(backend->nativeWindow());
        ASSERT_NE(window, "0");
        Pump([] { return false; }, 300);
        // Away from the corner where other programs' windows open, and on top of them.
        Xdotool("windowmove --sync " + window + " 500 300");
        Xdotool("windowraise " + window);
        Xdotool("windowfocus --sync " + window);
        Pump([] { return false; }, 200);
        sink = Recorder{};
    }

    void Xdotool(const std::string& args) { ASSERT_EQ(std::system(("xdotool " + args).c_str()), 0) << args; }

    // Pumps until `done` or the time is up.
    void Pump(const std::function<bool()>& done, int ms = 3000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done() && std::chrono::steady_clock::now() < end) {
            backend->pumpEvents(20);
            backend->present();
        }
    }

    std::vector<KeyEvent> Downs() const {
        std::vector<KeyEvent> d;
        for (const KeyEvent& k : sink.keys)
            if (k.down) d.push_back(k);
        return d;
    }

    void TearDown() override {
        backend.reset();
        turn.reset();
    }

    std::unique_ptr<DisplayTurn> turn;
    std::unique_ptr<win16::gdi::Surface> screen;
    std::unique_ptr<SdlBackend> backend;
    Recorder sink;
    std::string window;
};

} // namespace

TEST_P(SdlInput, PointerMovesAndClicksInScreenPixels) {
    const int scale = GetParam();
    Xdotool("mousemove --window " + window + " " + std::to_string(30 * scale) + " " +
            std::to_string(40 * scale));
    Pump([&] { return !sink.moves.empty() && sink.moves.back() == std::make_pair(30, 40); });
    ASSERT_FALSE(sink.moves.empty());
    EXPECT_EQ(sink.moves.back(), std::make_pair(30, 40));
    EXPECT_EQ(backend->cursorX(), 30);
    Xdotool("click 1");
    Xdotool("click 3");
    Pump([&] { return sink.buttons.size() >= 4; });
    ASSERT_EQ(sink.buttons.size(), 4u);
    EXPECT_EQ(sink.buttons[0], std::make_tuple(MouseButton::Left, true, 30, 40));
    EXPECT_EQ(sink.buttons[1], std::make_tuple(MouseButton::Left, false, 30, 40));
    EXPECT_EQ(sink.buttons[2], std::make_tuple(MouseButton::Right, true, 30, 40));
}

TEST_P(SdlInput, KeysArriveWithVirtualKeyAndScanCodes) {
    Xdotool("key F1 Up shift+a ctrl+Delete alt+F4 KP_Add Return F12");
    struct Want {
        BYTE vk, scan;
        bool extended;
    };
    const std::vector<Want> want = {
        {VK_F1, 0x3B, false},      {VK_UP, 0x48, true},      {VK_SHIFT, 0x2A, false}, {'A', 0x1E, false},
        {VK_CONTROL, 0x1D, false}, {VK_DELETE, 0x53, true},  {VK_MENU, 0x38, false},  {VK_F4, 0x3E, false},
        {VK_ADD, 0x4E, false},     {VK_RETURN, 0x1C, false}, {VK_F12, 0x58, false},
    };
    Pump([&] { return Downs().size() >= want.size() && sink.keys.size() >= 2 * want.size(); });
    const std::vector<KeyEvent> downs = Downs();
    ASSERT_EQ(downs.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(downs[i].virtualKey, want[i].vk) << i;
        EXPECT_EQ(downs[i].scanCode, want[i].scan) << i;
        EXPECT_EQ(downs[i].extended, want[i].extended) << i;
    }
    // Every key that went down came up.
    EXPECT_EQ(sink.keys.size(), 2 * want.size());
    EXPECT_NE(sink.text.find('A'), std::string::npos);
}

TEST_P(SdlInput, TypedTextArrivesAsAnsi) {
    Xdotool("type --delay 20 'hi 42'");
    Pump([&] { return sink.text.size() >= 5; });
    EXPECT_EQ(sink.text, "hi 42");
    ASSERT_FALSE(Downs().empty());
    EXPECT_EQ(Downs().front().virtualKey, 'H');
}

TEST_P(SdlInput, ClosingTheWindowAsksToQuit) {
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&close);
    Pump([&] { return sink.quits > 0; });
    EXPECT_EQ(sink.quits, 1);
}

INSTANTIATE_TEST_SUITE_P(Scales, SdlInput, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return "x" + std::to_string(info.param);
                         });

TEST(SdlScale, AutoIsTheLargestWholeScaleThatFitsTheDisplay) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY";
    DisplayTurn turn(display);
    // Video stays up for the whole test, so that both windows meet the same display (SDL's X11 driver
    // does not always come back after a full shutdown in the same process). No session bus, as the
    // backend says before it starts video.
    setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Rect usable{};
    ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0) << SDL_GetError();
    const struct {
        int width, height;
        int scale;
    } cases[] = {
        // A small screen: as large as the display allows, up to the largest scale there is.
        {160, 120, std::clamp(std::min(usable.w / 160, usable.h / 120), 1, kMaxScale)},
        // More than half the display's size fits only at 1.
        {usable.w / 2 + 1, usable.h / 2 + 1, 1},
    };
    for (const auto& c : cases) {
        win16::gdi::Surface screen(c.width, c.height, 0xC0C0C0);
        SdlBackend backend(screen, kAutoScale);
        EXPECT_EQ(backend.scale(), c.scale) << c.width << "x" << c.height;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (SDL_WasInit(0) == 0) SDL_Quit();
}
