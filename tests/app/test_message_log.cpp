// The message log on its own: a list box under a plain window, fed the UM_LOGTEXT texts as the
// description sends them, in real far blocks whose release the tests can see.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/case_name.h"

#include "describe/pipeline.h"
#include "message_log.h"
#include "session/system.h"
#include "win16/user.h"

using namespace win16::session;

namespace {

LRESULT CALLBACK ParentProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

WNDPROC listProc;
// Set while the list is to refuse every new line, as a list out of space does.
LRESULT refusal;

LRESULT CALLBACK RefusingListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == LB_ADDSTRING && refusal) return refusal;
    return CallWindowProc(listProc, hwnd, message, wParam, lParam);
}

class MessageLog : public ::testing::Test {
  protected:
    MessageLog()
        : drive(std::filesystem::temp_directory_path() / ("msgscope-log-" + std::to_string(getpid()))),
          system(Config(drive)) {
        WNDCLASS wc{};
        wc.lpfnWndProc = ParentProc;
        wc.lpszClassName = "LogParent";
        RegisterClass(&wc);
        parent = CreateWindow("LogParent", "Log", WS_OVERLAPPEDWINDOW, 0, 0, 260, 260, 0, 0, 0, 0);
        CreateLogList(parent);
        lineLimit = 400;
        lastLineIndex = 0;
        outputFile = 0;
        outputFileName[0] = '\0';
    }
    ~MessageLog() override {
        if (outputFile) _lclose(outputFile);
        outputFile = 0;
        DestroyWindow(parent);
        std::filesystem::remove_all(drive);
    }

    static SystemConfig Config(const std::filesystem::path& dir) {
        std::filesystem::create_directories(dir);
        SystemConfig config;
        config.drives = {{'C', dir}};
        return config;
    }

    // A text in a zero-filled block of the size the description uses.
    static SEGPTR Block(const std::string& text, UINT size) {
        LPFARSTR block = AllocTextBlock(size);
        EXPECT_FALSE(block.isNull());
        lstrcpy(block, text.c_str());
        return block.value();
    }
    // One described message: its summary, then its detail. Answers the detail's block.
    SEGPTR Message(const std::string& summary, const std::string& detail) {
        SEGPTR s = Block(summary, 80);
        SEGPTR d = Block(detail, 512);
        logText(0, static_cast<LPARAM>(s));
        EXPECT_TRUE(Freed(s)) << "a summary block goes at once";
        logText(1, static_cast<LPARAM>(d));
        return d;
    }
    static bool Freed(SEGPTR block) { return GlobalHandle(SELECTOROF(block)) == 0; }

    INT Count() { return (INT)SendMessage(logList, LB_GETCOUNT, 0, 0); }
    INT Selection() { return (INT)SendMessage(logList, LB_GETCURSEL, 0, 0); }
    std::string Line(INT index) {
        LPFARSTR buffer = AllocTextBlock(256);
        SendMessage(logList, LB_GETTEXT, index, static_cast<LPARAM>(buffer.value()));
        char text[256];
        win16::FarReadText(buffer.value(), text, 255);
        FreeTextBlock(buffer);
        return text;
    }
    SEGPTR Data(INT index) { return static_cast<SEGPTR>(SendMessage(logList, LB_GETITEMDATA, index, 0)); }
    std::string File(const char* name) {
        std::ifstream in(drive / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    std::filesystem::path drive;
    System system;
    HWND parent = 0;
};

TEST_F(MessageLog, EachLineKeepsItsDetailAndTheNewestIsSelected) {
    SEGPTR first = Message("WM_PAINT", "15");
    SEGPTR second = Message("", "empty summary");
    ASSERT_EQ(Count(), 2);
    EXPECT_EQ(Line(0), "WM_PAINT");
    EXPECT_EQ(Line(1), "") << "an empty summary is a line all the same";
    EXPECT_EQ(Data(0), first);
    EXPECT_EQ(Data(1), second);
    EXPECT_FALSE(Freed(first));
    EXPECT_EQ(Selection(), 1);
}

// The limit is compared, signed, with the newest line's index, and one line at most goes per detail.
struct LimitCase {
    INT limit;
    int messages;
    INT lines;     // left in the list
    int firstKept; // number of the message on line 0, -1 for none
};

class LineLimit : public MessageLog, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LineLimit, KeepsLimitPlusOneLinesAndFreesWhatGoes) {
    const LimitCase& c = GetParam();
    lineLimit = c.limit;
    std::vector<SEGPTR> details;
    for (int i = 0; i < c.messages; ++i) {
        details.push_back(Message("line " + std::to_string(i), "detail " + std::to_string(i)));
        // The line that goes, if any, has its block freed at once (checked now: freed selectors are
        // given out again later).
        int dropped = c.limit < 0 ? i : i - (c.limit + 1);
        if (dropped >= 0) {
            EXPECT_TRUE(Freed(details[dropped])) << "detail " << dropped;
        }
    }
    ASSERT_EQ(Count(), c.lines);
    EXPECT_EQ(Selection(), c.lines - 1) << "the newest line, or none (LB_ERR) when nothing is kept";
    for (INT line = 0; line < c.lines; ++line) {
        EXPECT_EQ(Line(line), "line " + std::to_string(c.firstKept + line));
        EXPECT_EQ(Data(line), details[c.firstKept + line]);
        EXPECT_FALSE(Freed(Data(line)));
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, LineLimit,
                         ::testing::Values(LimitCase{400, 401, 401, 0}, // 401 lines, not 400
                                           LimitCase{400, 402, 401, 1}, // the 402nd drops the first
                                           LimitCase{400, 405, 401, 4}, LimitCase{0, 3, 1, 2},
                                           LimitCase{-1, 3, 0, -1}, LimitCase{-32768, 2, 0, -1}),
                         [](const ::testing::TestParamInfo<LimitCase>& info) {
                             return win16::testing::CaseName(
                                 info.index, "limit " + std::to_string(info.param.limit) + " messages " +
                                                 std::to_string(info.param.messages));
                         });

TEST_F(MessageLog, LoweringTheLimitDropsOneLinePerMessage) {
    for (int i = 0; i < 10; ++i)
        Message("line " + std::to_string(i), "d");
    lineLimit = 2;
    Message("line 10", "d");
    Message("line 11", "d");
    EXPECT_EQ(Count(), 10) << "the count stays where it was";
    EXPECT_EQ(Line(0), "line 2");
    EXPECT_EQ(Selection(), 9);
}

TEST_F(MessageLog, ClearFreesEveryDetailAndStartsAgainAtLineZero) {
    std::vector<SEGPTR> details;
    for (int i = 0; i < 5; ++i)
        details.push_back(Message("line", "detail"));
    clearLog();
    EXPECT_EQ(Count(), 0);
    for (SEGPTR d : details)
        EXPECT_TRUE(Freed(d));
    SEGPTR next = Message("after", "detail");
    EXPECT_EQ(Count(), 1);
    EXPECT_EQ(Data(0), next);
    clearLog();
    clearLog(); // an empty list is cleared as well
    EXPECT_EQ(Count(), 0);
}

TEST_F(MessageLog, ARefusedLineFreesItsDetailAndTheNextOneIsListed) {
    Message("kept", "kept detail");
    listProc = SubclassWindow(logList, RefusingListProc);
    for (LRESULT code : {LRESULT(LB_ERRSPACE), LRESULT(LB_ERR)}) {
        refusal = code;
        SEGPTR lost = Message("refused", "its detail");
        EXPECT_TRUE(Freed(lost)) << code;
        EXPECT_EQ(Count(), 1);
        EXPECT_FALSE(Freed(Data(0))) << "the line before keeps its own detail";
    }
    refusal = 0;
    SEGPTR next = Message("listed", "detail");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Data(1), next);
}

TEST_F(MessageLog, FileModeWritesBothTextsAndLeavesTheListAlone) {
    Message("listed before", "d");
    outputFile = _lcreat("C:\\LOG.TXT", 0);
    ASSERT_GT(outputFile, 0);
    lstrcpy(outputFileName, "C:\\LOG.TXT");
    SEGPTR d1 = Message("WM_SIZE", "Width 10\r\nHeight 20");
    SEGPTR d2 = Message("", "");
    EXPECT_TRUE(Freed(d1));
    EXPECT_TRUE(Freed(d2));
    EXPECT_EQ(Count(), 1) << "nothing is listed while the file is open";

    stopFileOutput();
    EXPECT_EQ(outputFile, 0);
    EXPECT_STREQ(outputFileName, "");
    EXPECT_EQ(File("LOG.TXT"), std::string("WM_SIZE\r\nWidth 10\r\nHeight 20\r\n\r\n\r\n\r\n\r\n"));
    Message("listed after", "d");
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Line(1), "listed after");
    stopFileOutput(); // without a file: the name is emptied, nothing else happens
    EXPECT_EQ(outputFile, 0);
}

} // namespace
