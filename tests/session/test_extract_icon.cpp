// ExtractIcon on the modules of a real module path: a program with an icon, one without, names that are
// no module or a file that is no module, and the count form. Reading a module's icons does not start it.
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "gdi/gdi_layer.h"
#include "kernel/kernel.h"
#include "session/system.h"
#include "shellapi.h"

using namespace win16::session;
namespace fs = std::filesystem;

namespace {

class ExtractIconTest : public ::testing::Test {
  protected:
    ExtractIconTest()
        : dir(fs::temp_directory_path() / ("extract-icon-" + std::to_string(getpid()))), system(Config(dir)) {
        // A file named as a module that is none: the loader refuses it.
        std::ofstream(dir / "junk.so") << "not a shared object";
        auto path = system.kernel().modules().loader().searchPath();
        path.push_back(dir);
        system.kernel().modules().loader().setSearchPath(path);
    }
    ~ExtractIconTest() override { fs::remove_all(dir); }

    static SystemConfig Config(const fs::path& d) {
        fs::remove_all(d);
        fs::create_directories(d);
        SystemConfig config;
        config.drives = {{'C', d}};
        return config;
    }
    const win16::gdi::IconObject* Icon(HICON h) {
        return system.gdi().handles().get<win16::gdi::IconObject>(h);
    }

    fs::path dir;
    System system;
};

const struct {
    const char* file;
    UINT count;
} kModules[] = {
    {"msgscope", 1}, {"MSGSCOPE.EXE", 1}, {"C:\\WINDOWS\\MSGSCOPE.EXE", 1},
    {"hello", 0},  // a program without an icon
    {"nosuch", 0}, // on no path
    {"junk", 0},   // a file that is no module
    {"", 0},         {"..\\..\\etc", 0},
};

TEST_F(ExtractIconTest, GivesEachIconOfAModuleAndTheirCount) {
    for (const auto& m : kModules) {
        SCOPED_TRACE(m.file);
        EXPECT_EQ(static_cast<UINT>(ExtractIcon(0, m.file, static_cast<UINT>(-1))), m.count);
        HICON first = ExtractIcon(0, m.file, 0);
        EXPECT_EQ(first != 0, m.count > 0);
        if (first) {
            ASSERT_NE(Icon(first), nullptr);
            EXPECT_EQ(Icon(first)->width, 32);
            EXPECT_TRUE(DestroyIcon(first));
        }
        EXPECT_EQ(ExtractIcon(0, m.file, m.count), HICON(0)) << "past the last icon";
    }
    EXPECT_EQ(ExtractIcon(0, nullptr, 0), HICON(0));
}

TEST_F(ExtractIconTest, TheIconIsTheOneTheRunningProgramLoadsAndBelongsToTheCaller) {
    HICON extracted = ExtractIcon(0, "msgscope", 0);
    ASSERT_NE(extracted, HICON(0));
    // Reading the icons started nothing and left nothing loaded; the program starts as usual.
    EXPECT_EQ(GetModuleHandle("MSGSCOPE"), HMODULE(0));
    std::string error;
    HINSTANCE instance = system.start("msgscope", "", error);
    ASSERT_NE(instance, HINSTANCE(0)) << error;
    HICON loaded = LoadIcon(instance, "icon");
    ASSERT_NE(loaded, HICON(0));
    EXPECT_EQ(Icon(extracted)->image, Icon(loaded)->image);
    EXPECT_EQ(Icon(extracted)->mask, Icon(loaded)->mask);
    // From the running module too, and each answer a new icon of the caller's own.
    HICON again = ExtractIcon(0, "msgscope", 0);
    ASSERT_NE(again, HICON(0));
    EXPECT_NE(again, extracted);
    EXPECT_EQ(Icon(again)->image, Icon(loaded)->image);
    EXPECT_TRUE(DestroyIcon(extracted));
    EXPECT_FALSE(DestroyIcon(extracted));
    EXPECT_TRUE(DestroyIcon(again));
    EXPECT_NE(Icon(loaded), nullptr) << "the program's own stays";
}

} // namespace
