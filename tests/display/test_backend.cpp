#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "display/screen_backend.h"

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
    const std::string path = (std::filesystem::temp_directory_path() / "win16-display-snapshot.png").string();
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

TEST(Cursor, DrawnThroughItsMaskAndClippedAtTheEdges) {
    Surface target(8, 8, 0x808080);
    CursorImage arrow = CursorImage::arrow();
    DrawCursor(target, arrow, 0, 0);
    EXPECT_EQ(target.at(0, 0), 0x000000u); // the tip is black
    EXPECT_EQ(target.at(1, 2), 0xFFFFFFu); // white inside
    EXPECT_EQ(target.at(7, 0), 0x808080u); // transparent beside it
    // Partly or wholly outside the target: only what lies inside is touched.
    DrawCursor(target, arrow, 6, 6);
    DrawCursor(target, arrow, -20, -20);
    DrawCursor(target, arrow, 100, 100);
    EXPECT_EQ(target.at(6, 6), 0x000000u);
}
