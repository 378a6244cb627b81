// Font files that programs add: the faces answer to their family name only while the file is added (as
// often as it was added), a file FreeType cannot read adds nothing, and names outside the drives fail.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "gdi_fixture.h"
#include "kernel/kernel.h"
#include "win16/files.h"

using namespace gdi_test;
namespace fs = std::filesystem;

namespace {

class FontResources : public GdiTest {
  protected:
    void SetUp() override {
        root = fs::temp_directory_path() / ("fontres-" + std::to_string(::getpid()));
        fs::create_directories(root / "FONTS");
        fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", root / "FONTS" / "DEJAVU.TTF",
                      fs::copy_options::overwrite_existing);
        std::ofstream(root / "FONTS" / "BROKEN.TTF", std::ios::binary) << "\0\1\0\0 not a font";
        ASSERT_TRUE(win16::MapDrive('C', root.c_str()));
        dc = GetDC(0);
    }
    void TearDown() override {
        ReleaseDC(0, dc);
        fs::remove_all(root);
    }
    // The face name the font for `face` gets.
    std::string FaceFor(const char* face) {
        HFONT font = CreateFont(-14, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, face);
        HGDIOBJ old = SelectObject(dc, font);
        char name[LF_FACESIZE] = {};
        GetTextFace(dc, sizeof name, name);
        SelectObject(dc, old);
        DeleteObject(font);
        return name;
    }

    win16::kernel::Kernel kernel;
    fs::path root;
    HDC dc = 0;
};

TEST_F(FontResources, AddedFacesAnswerToTheirFamilyUntilRemovedAsOftenAsAdded) {
    EXPECT_EQ(FaceFor("DejaVu Serif"), "MS Serif");
    EXPECT_EQ(AddFontResource("C:\\FONTS\\DEJAVU.TTF"), 1);
    EXPECT_EQ(FaceFor("dejavu serif"), "DejaVu Serif");
    // The same file by another spelling of its path is the same resource.
    EXPECT_EQ(AddFontResource("c:/fonts/dejavu.ttf"), 1);
    EXPECT_TRUE(RemoveFontResource("C:\\FONTS\\DEJAVU.TTF"));
    EXPECT_EQ(FaceFor("DejaVu Serif"), "DejaVu Serif");
    EXPECT_TRUE(RemoveFontResource("C:\\FONTS\\DEJAVU.TTF"));
    EXPECT_EQ(FaceFor("DejaVu Serif"), "MS Serif");
    EXPECT_FALSE(RemoveFontResource("C:\\FONTS\\DEJAVU.TTF"));
}

TEST_F(FontResources, WhatCannotBeReadAddsNothing) {
    const char* const names[] = {"C:\\FONTS\\BROKEN.TTF", "C:\\FONTS\\MISSING.TTF", "C:\\FONTS", "Q:\\X.TTF",
                                 "C:\\..\\..\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSerif.ttf"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        EXPECT_EQ(AddFontResource(name), 0);
        EXPECT_FALSE(RemoveFontResource(name));
    }
    EXPECT_EQ(AddFontResource(nullptr), 0);
    EXPECT_EQ(FaceFor("DejaVu Serif"), "MS Serif");
}

} // namespace
