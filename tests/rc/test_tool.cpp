// win16-rc as the build runs it: outputs that cannot be written (a full disk, a special file or a link
// given as the output) fail with a message and status 1, and leave nothing behind.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

class RcTool : public ::testing::Test {
  protected:
    fs::path dir =
        fs::temp_directory_path() / ("rc-tool-" + std::to_string(::getpid()) + "-" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::path script = dir / "app.rc";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Some 5 KiB of strings: more than the file-size limit below lets through.
        std::ofstream out(script);
        out << "STRINGTABLE\nBEGIN\n";
        for (int i = 1; i <= 50; ++i)
            out << "    " << i << ", \"" << std::string(100, 'a' + i % 26) << "\"\n";
        out << "END\n";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs the tool through the shell (so `ulimit` applies to it alone); the status and stderr.
    std::pair<int, std::string> Run(const std::string& prefix, const std::string& args) {
        fs::path err = dir / "err.txt";
        std::string command =
            prefix + std::string(WIN16_RC) + " " + args + " " + script.string() + " 2> " + err.string();
        int status = std::system(("sh -c '" + command + "'").c_str());
        std::ifstream in(err);
        std::string text(std::istreambuf_iterator<char>(in), {});
        fs::remove(err);
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
    }

    // Every entry of the folder but the script.
    std::vector<std::string> Leftovers() {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            if (e.path() != script) names.push_back(e.path().filename().string());
        return names;
    }
};

TEST_F(RcTool, AFullDiskFailsAndLeavesNothing) {
    for (std::string option : {"-o", "--cpp"}) {
        std::string out = (dir / "out").string();
        auto [status, err] =
            Run("ulimit -f 1; ", option + " " + out + (option == "--cpp" ? " --symbol s" : ""));
        EXPECT_EQ(status, 1) << option;
        EXPECT_EQ(err, "win16-rc: cannot write " + out + ": File too large\n") << option;
        EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << option;
    }
    // With room, the same run writes the image and nothing else.
    auto [status, err] = Run("", "-o " + (dir / "out").string());
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{"out"});
}

TEST_F(RcTool, AnOutputThatIsNoRegularFileIsNeverReplaced) {
    std::ofstream(dir / "target") << "keep";
    fs::create_symlink(dir / "target", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    for (std::string out : {(dir / "link").string(), (dir / "fifo").string(), std::string("/dev/full")}) {
        auto [status, err] = Run("", "-o " + out);
        EXPECT_EQ(status, 1) << out;
        EXPECT_EQ(err, "win16-rc: cannot write " + out + ": not a regular file\n");
    }
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
    EXPECT_TRUE(fs::is_fifo(dir / "fifo"));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    std::ifstream in(dir / "target");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
    EXPECT_EQ(Leftovers().size(), 3u); // target, link, fifo: no temporary left
}

} // namespace
