#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include "display/screen_backend.h"
#include "win16/constants.h"

using namespace win16::display;
using win16::gdi::Surface;

TEST(Backend, AutomaticWithoutADisplayIsHeadless) {
    const char* saved = std::getenv("DISPLAY");
    std::string keep = saved ? saved : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    Surface screen(32, 16, 0x123456);
    std::string error;
    auto backend = CreateBackend(BackendChoice::Automatic, screen, 1, error);
    ASSERT_TRUE(backend);
    EXPECT_EQ(backend->kind(), BackendKind::Headless);
    EXPECT_FALSE(backend->pumpEvents(0));
    // Asking for SDL outright without a display fails with a reason.
    auto sdl = CreateBackend(BackendChoice::Sdl, screen, 1, error);
    EXPECT_FALSE(sdl);
    EXPECT_FALSE(error.empty());
    if (saved) setenv("DISPLAY", keep.c_str(), 1);
}

TEST(Backend, HeadlessSnapshotIsAPngOfTheFramebuffer) {
    Surface screen(32, 16, 0x123456);
    auto backend = CreateHeadlessBackend(screen);
    // The process's own name: another build's tests may be writing theirs at the same time.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("win16-display-snapshot-" + std::to_string(::getpid()) + ".png"))
                                 .string();
    std::string error;
    ASSERT_TRUE(backend->snapshot(path, error)) << error;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_TRUE(f);
    unsigned char head[24] = {};
    ASSERT_EQ(std::fread(head, 1, sizeof head, f), sizeof head);
    std::fclose(f);
    EXPECT_EQ(std::memcmp(head, "\x89PNG\r\n\x1a\n", 8), 0);
    EXPECT_EQ(head[19], 32); // width in the IHDR chunk
    EXPECT_EQ(head[23], 16);
    std::filesystem::remove(path);
    // An unwritable place answers the reason rather than pretending.
    EXPECT_FALSE(backend->snapshot("/nonexistent-dir/x.png", error));
    EXPECT_NE(error.find("/nonexistent-dir/x.png"), std::string::npos);
}

TEST(Cursor, DrawnThroughItsMaskAtItsHotSpotAndClippedAtTheEdges) {
    Surface target(16, 24, 0x808080);
    auto arrow = win16::gdi::StandardCursor(IDC_ARROW);
    ASSERT_TRUE(arrow);
    win16::gdi::DrawCursor(target, *arrow, 0, 0);
    EXPECT_EQ(target.at(0, 0), 0x000000u); // the tip is black and on the hot spot
    EXPECT_EQ(target.at(1, 2), 0xFFFFFFu); // white inside
    EXPECT_EQ(target.at(7, 0), 0x808080u); // transparent beside it
    // The I-beam inverts what lies under it.
    auto ibeam = win16::gdi::StandardCursor(IDC_IBEAM);
    ASSERT_TRUE(ibeam);
    Surface plain(16, 24, 0x808080);
    win16::gdi::DrawCursor(plain, *ibeam, 8, 12);
    EXPECT_EQ(plain.at(8, 12), 0x7F7F7Fu);
    // Partly or wholly outside the target: only what lies inside is touched.
    win16::gdi::DrawCursor(target, *arrow, 14, 22);
    win16::gdi::DrawCursor(target, *arrow, -20, -20);
    win16::gdi::DrawCursor(target, *arrow, 100, 100);
    EXPECT_EQ(target.at(14, 22), 0x000000u);
    for (int id : {IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_CROSS, IDC_UPARROW, IDC_SIZE, IDC_ICON, IDC_SIZENWSE,
                   IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS}) {
        auto c = win16::gdi::StandardCursor(static_cast<WORD>(id));
        ASSERT_TRUE(c) << id;
        EXPECT_LT(c->hotX, c->width) << id;
        EXPECT_LT(c->hotY, c->height) << id;
    }
    EXPECT_FALSE(win16::gdi::StandardCursor(1));
}
