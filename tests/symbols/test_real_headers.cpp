// Large header files from the system's own packages: the reader must take them without harm and keep
// a plausible number of names.
#include "header_fixture.h"
#include "header_names.h"

#include <cstring>

namespace {

const std::filesystem::path kInclude = "/usr/include";

// Lines that begin "#define" and end with a line feed: an upper bound for the entries read.
size_t DefineLines(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t count = 0;
    for (size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        count += text.compare(start, 7, "#define") == 0;
    return count;
}

class RealHeaders : public HeaderFixture {
  protected:
    RealHeaders() { win16::MapDrive('E', kInclude.c_str()); }

    // Reads the file and checks every entry's fields; returns the entries before the blank one.
    size_t readChecked(const std::filesystem::path& relative) {
        std::string dos = "E:\\" + relative.string();
        std::replace(dos.begin(), dos.end(), '/', '\\');
        FreeDefineList();
        ReadHeaderFile(dos.c_str());
        size_t entries = 0;
        SEGPTR last = 0;
        for (SEGPTR link = defineList.next; link != 0; link = DefineEntryAt(link)->next) {
            const DefineEntry* e = DefineEntryAt(link);
            EXPECT_LT(strnlen(e->name, sizeof e->name), 100u) << relative;
            EXPECT_LT(strnlen(e->valueText, sizeof e->valueText), 128u) << relative;
            EXPECT_EQ(WORD(e->resolved), e->value != 0) << relative << " " << e->name;
            last = link;
            entries++;
        }
        if (last == 0) {
            ADD_FAILURE() << relative << ": no blank last entry";
            return 0;
        }
        EXPECT_EQ(DefineEntryAt(last)->name[0], '\0') << relative;
        return entries - 1;
    }
};

TEST_F(RealHeaders, KeepMostDefines) {
    struct {
        const char* file;
        size_t atLeast; // entries, when the file is there
    } cases[] = {
        {"X11/keysymdef.h", 2000}, {"linux/input-event-codes.h", 700},
        {"linux/pci_regs.h", 800}, {"SDL2/SDL_opengl_glext.h", 5000},
        {"GL/gl.h", 700},          {"X11/X.h", 300},
    };
    int found = 0;
    for (const auto& c : cases) {
        if (!std::filesystem::exists(kInclude / c.file)) continue;
        found++;
        size_t entries = readChecked(c.file);
        EXPECT_GE(entries, c.atLeast) << c.file;
        EXPECT_LE(entries, DefineLines(kInclude / c.file)) << c.file;
    }
    if (found == 0) GTEST_SKIP() << "no system headers installed";
}

TEST_F(RealHeaders, EveryLinuxHeaderReadsAndIncludes) {
    if (!std::filesystem::is_directory(kInclude / "linux")) GTEST_SKIP() << "no linux headers installed";
    WORD before = kernel.globalHeap().blockCount();
    int files = 0;
    for (const auto& item : std::filesystem::directory_iterator(kInclude / "linux")) {
        if (item.path().extension() != ".h") continue;
        files++;
        readChecked(std::filesystem::relative(item.path(), kInclude));
        FreeDefineList();
    }
    EXPECT_GT(files, 50);
    EXPECT_EQ(kernel.globalHeap().blockCount(), before);

    // More names than the system has selectors for, were each entry a block of its own.
    IncludeHeaderFile("E:\\LINUX\\INPUT-EVENT-CODES.H", &userMessageNames);
    IncludeHeaderFile("E:\\SDL2\\SDL_OPENGL_GLEXT.H", &commandNames);
    EXPECT_STREQ(commandNames.name, "WM_USER");
    EXPECT_EQ(SEGPTR(userMessageNames.next), 0u);
    size_t names = 0;
    for (SEGPTR link = commandNames.next; link != 0; link = LPNAMEENTRY(link).read().next)
        names++;
    if (std::filesystem::exists(kInclude / "SDL2/SDL_opengl_glext.h")) {
        EXPECT_GT(names, 5000u);
    }
    EXPECT_NE(FindNameByValue(&commandNames, 1), nullptr);
    FreeNameList(&commandNames);
    commandNames = NameList{};
    EXPECT_EQ(kernel.globalHeap().blockCount(), before);
}

} // namespace
