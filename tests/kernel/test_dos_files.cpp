// DOS files on mapped drives: mapping, letter case, `..` at the root, create empties, read, write, seek,
// one-byte reads, OpenFile and its record, far buffers, files closed when their task ends, and links
// and special files that must neither lead out of a drive nor block.
#include <gtest/gtest.h>

#include "support/case_name.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>

#include "kernel/drive_root.h"
#include "kernel/kernel.h"
#include "win16/constants.h"
#include "win16/files.h"
#include "win16/kernel.h"

namespace fs = std::filesystem;
using win16::kernel::Kernel;

namespace {

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void Spit(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// A parameterised test's name holds a '/', which would make the folder a nested one that is never
// removed.
std::string FolderName(std::string name) {
    for (char& c : name)
        if (c == '/') c = '_';
    return name;
}

class DosFiles : public ::testing::Test {
  protected:
    Kernel kernel;
    HTASK task = 0;
    fs::path root, other;

    void SetUp() override {
        kernel.setCurrentTaskProvider([this] { return task; });
        root = fs::temp_directory_path() /
               ("dosfiles-" + std::to_string(::getpid()) + "-" +
                FolderName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(root);
        fs::create_directories(root / "Dir" / "Sub");
        other = root / "other";
        fs::create_directories(other);
        Spit(root / "Dir" / "ReadMe.txt", "hello, world");
        Spit(other / "d.txt", "drive d");
        ASSERT_TRUE(win16::MapDrive('c', (root / "Dir").c_str()));
        ASSERT_TRUE(win16::MapDrive('D', other.c_str()));
    }
    void TearDown() override { fs::remove_all(root); }

    std::string readAll(const char* path) {
        HFILE h = _lopen(path, OF_READ);
        if (h == HFILE_ERROR) return "<error>";
        std::string out;
        char buf[7];
        for (UINT n; (n = _lread(h, buf, sizeof buf)) != 0 && n != static_cast<UINT>(HFILE_ERROR);)
            out.append(buf, n);
        _lclose(h);
        return out;
    }
};

struct OpenCase {
    const char* path;
    const char* contents; // nullptr: the open fails
};

// C: is <root>/Dir, D: is <root>/other; the current directory is C:\.
const OpenCase kOpens[] = {
    {"C:\\README.TXT", "hello, world"},
    {"readme.txt", "hello, world"},
    {"c:/ReAdMe.TxT", "hello, world"},
    {"\\..\\..\\readme.txt", "hello, world"},
    {"C:\\SUB\\..\\README.TXT", "hello, world"},
    {"..\\Dir\\ReadMe.txt", nullptr}, // `..` stays at C:'s root: there is no DIR there
    {"D:\\D.TXT", "drive d"},
    {"D:\\..\\Dir\\ReadMe.txt", nullptr},
    {"E:\\README.TXT", nullptr}, // unmapped drive
    {"missing.txt", nullptr},
    {"SUB", nullptr}, // a directory is not a file
    {"C:\\", nullptr},
};

class DosOpens : public DosFiles, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(DosOpens, OpenAndReadWholeFile) {
    const OpenCase& c = GetParam();
    EXPECT_EQ(readAll(c.path), c.contents ? c.contents : "<error>") << c.path;
}

INSTANTIATE_TEST_SUITE_P(Table, DosOpens, ::testing::ValuesIn(kOpens),
                         win16::testing::NamedBy(&OpenCase::path));

TEST_F(DosFiles, CreateEmptiesAnExistingFileAndWritesThrough) {
    HFILE h = _lcreat("C:\\ReadMe.TXT", 0);
    ASSERT_NE(h, HFILE_ERROR);
    EXPECT_EQ(Slurp(root / "Dir" / "ReadMe.txt"), ""); // same host file, not a second one
    EXPECT_EQ(_lwrite(h, "abc", 3), 3);
    EXPECT_EQ(_lwrite(h, "defg", 4), 4);
    EXPECT_EQ(_lclose(h), 0);
    EXPECT_EQ(Slurp(root / "Dir" / "ReadMe.txt"), "abcdefg");
    EXPECT_EQ(_lclose(h), HFILE_ERROR);

    // A new name keeps the case it was written in on the host.
    h = _lcreat("sub\\New File.log", 0);
    ASSERT_NE(h, HFILE_ERROR);
    _lclose(h);
    EXPECT_TRUE(fs::exists(root / "Dir" / "Sub" / "New File.log"));
    EXPECT_EQ(_lcreat("nodir\\x.txt", 0), HFILE_ERROR);
}

TEST_F(DosFiles, AccessModesAreEnforced) {
    HFILE r = _lopen("readme.txt", OF_READ);
    EXPECT_EQ(_lwrite(r, "x", 1), static_cast<UINT>(HFILE_ERROR));
    _lclose(r);
    HFILE w = _lopen("readme.txt", OF_WRITE | OF_SHARE_DENY_NONE);
    char c;
    EXPECT_EQ(_lread(w, &c, 1), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(w, "J", 1), 1);
    _lclose(w);
    EXPECT_EQ(Slurp(root / "Dir" / "ReadMe.txt"), "Jello, world");
    EXPECT_EQ(_lopen("readme.txt", 3), HFILE_ERROR);
}

struct SeekCase {
    LONG offset;
    INT origin;
    LONG position; // -1: refused, position unchanged
    char next;     // the byte read afterwards, 0 for end of file
};

// "hello, world" (12 bytes), starting from position 4 each time.
const SeekCase kSeeks[] = {
    {0, 0, 0, 'h'},  {7, 0, 7, 'w'}, {2, 1, 6, ' '},   {-4, 1, 0, 'h'}, {0, 2, 12, 0},
    {-5, 2, 7, 'w'}, {20, 0, 20, 0}, {-5, 1, -1, 'o'}, {0, 3, -1, 'o'},
};

class DosSeeks : public DosFiles, public ::testing::WithParamInterface<SeekCase> {};

TEST_P(DosSeeks, MoveFromEachOrigin) {
    const SeekCase& c = GetParam();
    HFILE h = _lopen("readme.txt", OF_READ);
    char buf[4];
    ASSERT_EQ(_lread(h, buf, 4), 4); // fills the read buffer, so seeks must keep it consistent
    EXPECT_EQ(_llseek(h, c.offset, c.origin), c.position);
    char next = 0;
    UINT n = _lread(h, &next, 1);
    EXPECT_EQ(n, c.next ? 1u : 0u);
    EXPECT_EQ(next, c.next);
    _lclose(h);
}

INSTANTIATE_TEST_SUITE_P(Table, DosSeeks, ::testing::ValuesIn(kSeeks),
                         [](const ::testing::TestParamInfo<SeekCase>& info) {
                             return win16::testing::CaseName(
                                 info.index, "offset " + std::to_string(info.param.offset) + " from " +
                                                 std::to_string(info.param.origin));
                         });

TEST_F(DosFiles, OneByteReadsAcrossTheBufferMatchTheFile) {
    std::string big;
    for (int i = 0; i < 10000; ++i)
        big += static_cast<char>('a' + i % 23);
    Spit(root / "Dir" / "big.h", big);
    HFILE h = _lopen("BIG.H", OF_READ);
    std::string got;
    char c;
    while (_lread(h, &c, 1) == 1)
        got += c;
    EXPECT_EQ(got, big);
    EXPECT_EQ(_llseek(h, 0, 1), 10000);
    EXPECT_EQ(_lread(h, &c, 1), 0);
    // A large read straddling the buffered part.
    _llseek(h, 4090, 0);
    std::string chunk(6000, '\0');
    EXPECT_EQ(_lread(h, chunk.data(), 6000), 5910);
    EXPECT_EQ(chunk.substr(0, 5910), big.substr(4090));
    _lclose(h);
}

TEST_F(DosFiles, WritesAfterBufferedReadsLandAtThePosition) {
    HFILE h = _lopen("readme.txt", OF_READWRITE);
    char buf[5];
    _lread(h, buf, 5);
    EXPECT_EQ(_lwrite(h, ";", 1), 1);
    _llseek(h, 0, 0);
    char all[13] = {};
    EXPECT_EQ(_lread(h, all, 12), 12);
    EXPECT_STREQ(all, "hello; world");
    // A zero-byte write cuts the file at the current position, as DOS does.
    _llseek(h, 5, 0);
    EXPECT_EQ(_lwrite(h, "", 0), 0);
    _lclose(h);
    EXPECT_EQ(Slurp(root / "Dir" / "ReadMe.txt"), "hello");
}

struct OpenFileCase {
    const char* name;
    UINT style;
    bool ok;
    const char* fullPath;
    UINT errCode;
    bool stillOpen;
};

const OpenFileCase kOpenFiles[] = {
    {"readme.txt", OF_EXIST, true, "C:\\README.TXT", 0, false},
    {"sub\\..\\readme.txt", OF_READ, true, "C:\\README.TXT", 0, true},
    {"nothere.txt", OF_EXIST, false, "C:\\NOTHERE.TXT", 2, false},
    {"nodir\\x.txt", OF_READ, false, "C:\\NODIR\\X.TXT", 3, false},
    {"q:\\x.txt", OF_EXIST, false, "Q:\\X.TXT", 15, false},
    {"anything\\..\\at all.x", OF_PARSE, true, "C:\\AT ALL.X", 0, false},
    {"made.txt", OF_CREATE | OF_WRITE, true, "C:\\MADE.TXT", 0, true},
    {"d:d.txt", OF_READWRITE, true, "D:\\D.TXT", 0, true},
};

class DosOpenFiles : public DosFiles, public ::testing::WithParamInterface<OpenFileCase> {};

TEST_P(DosOpenFiles, FillTheRecord) {
    const OpenFileCase& c = GetParam();
    OFSTRUCT ofs;
    std::memset(&ofs, 0xCC, sizeof ofs);
    HFILE h = OpenFile(c.name, &ofs, c.style);
    EXPECT_EQ(h != HFILE_ERROR, c.ok);
    EXPECT_STREQ(ofs.szPathName, c.fullPath);
    EXPECT_EQ(ofs.cBytes, sizeof(OFSTRUCT));
    EXPECT_EQ(ofs.nErrCode, c.errCode);
    EXPECT_EQ(kernel.dosFiles().files().openCount(), c.stillOpen ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Table, DosOpenFiles, ::testing::ValuesIn(kOpenFiles),
                         win16::testing::NamedBy(&OpenFileCase::name));

TEST_F(DosFiles, EachTaskHasItsCurrentDirectoryAndLosesItsFilesAtTheEnd) {
    char dir[128];
    task = 3;
    ASSERT_TRUE(win16::SetCurrentDirectory("\\sub"));
    EXPECT_EQ(win16::GetCurrentDirectory(dir, sizeof dir), 6);
    EXPECT_STREQ(dir, "C:\\SUB");
    EXPECT_FALSE(win16::SetCurrentDirectory("\\nothere"));
    HFILE mine = _lcreat("in sub.txt", 0);
    ASSERT_NE(mine, HFILE_ERROR);
    EXPECT_TRUE(fs::exists(root / "Dir" / "Sub" / "in sub.txt"));

    task = 4; // another task still starts at the root
    win16::GetCurrentDirectory(dir, sizeof dir);
    EXPECT_STREQ(dir, "C:\\");
    HFILE theirs = _lopen("readme.txt", OF_READ);
    ASSERT_NE(theirs, HFILE_ERROR);
    EXPECT_NE(theirs, mine);

    kernel.releaseTask(3);
    EXPECT_EQ(_lclose(mine), HFILE_ERROR);
    char c;
    EXPECT_EQ(_lread(theirs, &c, 1), 1);
    task = 3;
    win16::GetCurrentDirectory(dir, sizeof dir);
    EXPECT_STREQ(dir, "C:\\");
    // Handles are small numbers, and the freed one comes back first.
    EXPECT_EQ(_lopen("readme.txt", OF_READ), mine);
}

TEST_F(DosFiles, FarBuffersAreBoundedByTheirSegment) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    FarPtr<char> p = GlobalLock(block);
    HFILE h = _lopen("readme.txt", OF_READ);
    EXPECT_EQ(_lread(h, FarPtr<void>(p), 8), 8);
    EXPECT_EQ(p[7], 'w');
    EXPECT_EQ(_lread(h, FarPtr<void>(p + 4), 5), static_cast<UINT>(HFILE_ERROR)); // past the end
    EXPECT_EQ(_lread(h, FarPtr<void>(p), 4), 4);                                  // nothing was lost
    EXPECT_EQ(p[0], 'o');
    _lclose(h);
    h = _lcreat("far.txt", 0);
    EXPECT_EQ(_lwrite(h, FarPtr<void>(p), 9), static_cast<UINT>(HFILE_ERROR));
    EXPECT_EQ(_lwrite(h, FarPtr<void>(p), 4), 4);
    _lclose(h);
    EXPECT_EQ(Slurp(root / "Dir" / "far.txt"), "orld");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST_F(DosFiles, HandlesRunOutCleanly) {
    std::vector<HFILE> open;
    for (;;) {
        HFILE h = _lopen("readme.txt", OF_READ);
        if (h == HFILE_ERROR) break;
        open.push_back(h);
        ASSERT_LT(open.size(), 1000u);
    }
    EXPECT_EQ(open.size(), win16::kernel::FileTable::kMaxOpen);
    OFSTRUCT ofs;
    EXPECT_EQ(OpenFile("readme.txt", &ofs, OF_READ), HFILE_ERROR);
    EXPECT_EQ(ofs.nErrCode, 4);
    for (HFILE h : open)
        _lclose(h);
}

// Writes are held back; whatever looks at the file next sees them, in the order they were made.
struct LookCase {
    const char* name;
    std::function<void(HFILE, Kernel&)> look;
};

const LookCase kLooks[] = {
    {"Close", [](HFILE h, Kernel&) { EXPECT_EQ(_lclose(h), 0); }},
    {"SizeQuery", [](HFILE h, Kernel&) { EXPECT_EQ(_llseek(h, 0, 2), 12000); }},
    {"ReadBack",
     [](HFILE h, Kernel&) {
         char c = 0;
         _llseek(h, 11999, 0);
         EXPECT_EQ(_lread(h, &c, 1), 1u);
         EXPECT_EQ(c, 'z');
     }},
    {"OtherHandle",
     [](HFILE, Kernel&) {
         HFILE other = _lopen("log.txt", OF_READ);
         EXPECT_EQ(_llseek(other, 0, 2), 12000);
         _lclose(other);
     }},
    {"SystemAtRest", [](HFILE, Kernel& k) { k.dosFiles().flushAll(); }},
    {"TaskEnds", [](HFILE, Kernel& k) { k.releaseTask(0); }},
};

class DosHeldBack : public DosFiles, public ::testing::WithParamInterface<LookCase> {};

TEST_P(DosHeldBack, WritesReachTheHostWhenTheFileIsLookedAt) {
    HFILE h = _lcreat("log.txt", 0);
    ASSERT_NE(h, HFILE_ERROR);
    std::string expected;
    // Lines of every length up to past the buffer, so that some fill it exactly and some go whole.
    for (std::size_t n = 1; expected.size() + n + 2 <= 12000; n = n % 5000 + 97) {
        std::string line(n, static_cast<char>('a' + expected.size() % 25));
        ASSERT_EQ(_lwrite(h, line.data(), static_cast<UINT>(n)), n);
        ASSERT_EQ(_lwrite(h, "\r\n", 2), 2u);
        expected += line + "\r\n";
    }
    std::string tail(12000 - expected.size(), 'z');
    ASSERT_EQ(_lwrite(h, tail.data(), static_cast<UINT>(tail.size())), tail.size());
    expected += tail;
    GetParam().look(h, kernel);
    EXPECT_EQ(Slurp(root / "Dir" / "log.txt"), expected);
    _lclose(h);
}

INSTANTIATE_TEST_SUITE_P(Table, DosHeldBack, ::testing::ValuesIn(kLooks),
                         [](const auto& info) { return std::string(info.param.name); });

// The disk fills while bytes are held back: the next call that can say so fails, later writes fail
// while the disk is full, and with room again writing goes on where the file really ends.
struct ReportCase {
    const char* name;
    std::function<bool(HFILE)> fails;
    bool closes;
};

const ReportCase kReports[] = {
    {"Write", [](HFILE h) { return _lwrite(h, "?", 1) == static_cast<UINT>(HFILE_ERROR); }, false},
    {"Seek", [](HFILE h) { return _llseek(h, 0, 1) == -1; }, false},
    {"Read",
     [](HFILE h) {
         char c;
         return _lread(h, &c, 1) == static_cast<UINT>(HFILE_ERROR);
     },
     false},
    {"Close", [](HFILE h) { return _lclose(h) == HFILE_ERROR; }, true},
};

class DosLostWrites : public DosFiles, public ::testing::WithParamInterface<ReportCase> {
  protected:
    // The disk is full at limit bytes (SIGXFSZ ignored, as a full disk raises none).
    void fill(rlim_t limit) {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigaction(SIGXFSZ, &ignore, &oldAction);
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit full = before;
        full.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &full);
    }
    void makeRoom() {
        setrlimit(RLIMIT_FSIZE, &before);
        sigaction(SIGXFSZ, &oldAction, nullptr);
    }
    void TearDown() override {
        makeRoom();
        DosFiles::TearDown();
    }
    struct sigaction oldAction {};
    rlimit before{};
};

TEST_P(DosLostWrites, AreReportedByTheNextCall) {
    const ReportCase& c = GetParam();
    HFILE h = _lcreat("full.txt", 0);
    ASSERT_NE(h, HFILE_ERROR);
    fill(8);
    ASSERT_EQ(_lwrite(h, "0123456789ABCDEF", 16), 16u); // held back: the disk is not asked yet
    kernel.dosFiles().flushAll();
    EXPECT_TRUE(c.fails(h));
    if (!c.closes) {
        EXPECT_EQ(_lwrite(h, "x", 1), static_cast<UINT>(HFILE_ERROR)) << "the disk is still full";
        makeRoom();
        EXPECT_EQ(_llseek(h, 0, 1), 8);
        EXPECT_EQ(_lwrite(h, "xy", 2), 2u);
        EXPECT_EQ(_lclose(h), 0);
    }
    makeRoom();
    EXPECT_EQ(Slurp(root / "Dir" / "full.txt"), c.closes ? "01234567" : "01234567xy");
}

INSTANTIATE_TEST_SUITE_P(Table, DosLostWrites, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

// Links and special files. C: is <root>/Dir; <root>/secret.txt and <root>/outside/ lie beside it.
class DosLinks : public DosFiles {
  protected:
    void SetUp() override {
        DosFiles::SetUp();
        Spit(root / "secret.txt", "secret");
        fs::create_directories(root / "outside");
        Spit(root / "outside" / "in.txt", "outside");
        fs::create_symlink(root / "secret.txt", root / "Dir" / "linkfile.txt");
        fs::create_symlink("../outside", root / "Dir" / "linkdir");
        fs::create_symlink(root / "made-outside.txt", root / "Dir" / "dangling.txt");
        fs::create_symlink("../../secret.txt", root / "Dir" / "Sub" / "up.txt");
        ASSERT_EQ(::mkfifo((root / "Dir" / "pipe").c_str(), 0600), 0);
    }
};

struct RefusedCase {
    const char* name;
    UINT style;
    UINT errCode;
};

// Each must fail at once, with the code DOS gives for a missing file or path.
const RefusedCase kRefused[] = {
    {"LINKFILE.TXT", OF_READ, 2},
    {"linkfile.txt", OF_READWRITE, 2},
    {"LINKFILE.TXT", OF_CREATE | OF_WRITE, 2}, // must not empty the file behind the link
    {"SUB\\UP.TXT", OF_READ, 2},
    {"LINKDIR\\IN.TXT", OF_READ, 3},
    {"LINKDIR\\NEW.TXT", OF_CREATE | OF_WRITE, 3},
    {"LINKDIR\\IN.TXT", OF_DELETE, 3},
    {"DANGLING.TXT", OF_CREATE | OF_WRITE, 2},
    {"PIPE", OF_READ, 2},
    {"PIPE", OF_WRITE, 2},
    {"PIPE", OF_READWRITE, 2},
    {"PIPE", OF_CREATE | OF_WRITE, 2},
};

class DosRefusals : public DosLinks, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(DosRefusals, NeverLeaveTheDriveNorBlock) {
    const RefusedCase& c = GetParam();
    OFSTRUCT ofs;
    EXPECT_EQ(OpenFile(c.name, &ofs, c.style), HFILE_ERROR) << c.name;
    EXPECT_EQ(ofs.nErrCode, c.errCode) << c.name;
    EXPECT_EQ(kernel.dosFiles().files().openCount(), 0u);
    EXPECT_EQ(Slurp(root / "secret.txt"), "secret");
    EXPECT_EQ(Slurp(root / "outside" / "in.txt"), "outside");
    EXPECT_FALSE(fs::exists(root / "outside" / "NEW.TXT"));
    EXPECT_FALSE(fs::exists(root / "made-outside.txt"));
}

INSTANTIATE_TEST_SUITE_P(Table, DosRefusals, ::testing::ValuesIn(kRefused),
                         win16::testing::NamedBy(&RefusedCase::name));

TEST_F(DosLinks, OtherWaysOutAreClosedToo) {
    EXPECT_EQ(_lopen("linkfile.txt", OF_READ), HFILE_ERROR);
    EXPECT_EQ(_lcreat("linkfile.txt", 0), HFILE_ERROR);
    EXPECT_EQ(_lcreat("linkdir\\x.txt", 0), HFILE_ERROR);
    EXPECT_FALSE(win16::SetCurrentDirectory("\\linkdir"));
    auto& drives = kernel.dosFiles().drives();
    EXPECT_FALSE(drives.hostPath(*drives.resolve(0, "LINKDIR")));
    EXPECT_FALSE(drives.hostPath(*drives.resolve(0, "LINKDIR\\IN.TXT")));
    // Deleting a link removes the link, which lies on the drive, and nothing it points to.
    OFSTRUCT ofs;
    EXPECT_EQ(OpenFile("linkfile.txt", &ofs, OF_DELETE), 1);
    EXPECT_FALSE(fs::is_symlink(root / "Dir" / "linkfile.txt"));
    EXPECT_EQ(Slurp(root / "secret.txt"), "secret");
    EXPECT_EQ(Slurp(root / "outside" / "in.txt"), "outside");
}

TEST_F(DosLinks, ALinkThatStaysOnTheDriveIsFollowed) {
    long probe = ::syscall(SYS_openat2, -1, "", nullptr, 0);
    if (probe < 0 && errno == ENOSYS) GTEST_SKIP() << "no openat2 here: every link is refused";
    fs::create_symlink("Sub", root / "Dir" / "inside");
    Spit(root / "Dir" / "Sub" / "deep.txt", "deep");
    fs::create_symlink("../ReadMe.txt", root / "Dir" / "Sub" / "back.txt");
    EXPECT_EQ(readAll("C:\\INSIDE\\DEEP.TXT"), "deep");
    EXPECT_EQ(readAll("C:\\SUB\\BACK.TXT"), "hello, world");
    EXPECT_TRUE(win16::SetCurrentDirectory("\\inside"));
}

TEST(DriveRootWithoutOpenat2, FollowsNoLinkAtAll) {
    fs::path dir = fs::temp_directory_path() / ("noopenat2-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    Spit(dir / "sub" / "file.txt", "x");
    fs::create_symlink("sub", dir / "inside");
    win16::kernel::HostFd root(::open(dir.c_str(), O_PATH | O_DIRECTORY));
    using win16::kernel::OpenEachComponentNoFollow;
    EXPECT_TRUE(OpenEachComponentNoFollow(root.get(), "sub/file.txt", O_RDONLY, 0));
    EXPECT_TRUE(OpenEachComponentNoFollow(root.get(), "", O_RDONLY | O_DIRECTORY, 0));
    EXPECT_FALSE(OpenEachComponentNoFollow(root.get(), "inside/file.txt", O_RDONLY, 0));
    EXPECT_FALSE(OpenEachComponentNoFollow(root.get(), "inside", O_RDONLY, 0));
    fs::remove_all(dir);
}

} // namespace
