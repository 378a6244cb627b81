// DescribeMessage from the captured record to the two UM_LOGTEXT messages: filtering, the idle rule,
// naming by header names, the catalogue or a fixed form, the cuts, the handle prefix, and the blocks.
#include <string>
#include <vector>

#include "catalogue_fixture.h"
#include "name_list.h"
#include "pipeline.h"
#include "spy_state.h"
#include "user/windows/user_layer.h"

namespace {

struct Sent {
    WPARAM which; // 0 summary, 1 detail
    std::string text;
    DWORD blockSize;
};
std::vector<Sent> sent;
int otherMessages;

// The main window, as the log takes each text in file mode: keep it, then free its block.
LRESULT ReceiverProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != UM_LOGTEXT) return DefWindowProc(hwnd, message, wParam, lParam);
    if (hwnd != mainWindow) ++otherMessages;
    char text[1024];
    win16::FarReadText(static_cast<SEGPTR>(lParam), text, sizeof text - 1);
    HGLOBAL handle = LOWORD(GlobalHandle(SELECTOROF(lParam)));
    sent.push_back({wParam, text, GlobalSize(handle)});
    FreeTextBlock(LPFARSTR(static_cast<SEGPTR>(lParam)));
    return 0;
}

void SetDefaultOptions() {
    SpyOptions = {};
    SpyOptions.input = SpyOptions.other = SpyOptions.window = SpyOptions.init = SpyOptions.system =
        SpyOptions.unknown = 1;
}

void AddName(NameList* list, const std::string& name, WORD value) {
    LPNAMEENTRY last;
    for (SEGPTR next = list->next; next; next = LPNAMEENTRY(next).read().next)
        last = LPNAMEENTRY(next);
    LPNAMEENTRY entry = AppendNameEntry(list, last);
    ASSERT_TRUE(entry);
    NameEntry e = entry.read();
    std::snprintf(e.name, sizeof e.name, "%s", name.c_str());
    e.value = value;
    entry.write(e);
}

class PipelineTest : public CatalogueTest {
  protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        SetDefaultOptions();
        showHandles = FALSE;
        lastShownMessage = 0;
        WNDCLASS wc{};
        wc.lpfnWndProc = ReceiverProc;
        wc.hInstance = kInstance;
        wc.lpszClassName = "MXWindowsInfo";
        ASSERT_NE(RegisterClass(&wc), 0);
        mainWindow = CreateWindow("MXWindowsInfo", "Msgscope", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, 0, 0,
                                  kInstance, 0);
        ASSERT_NE(mainWindow, 0);
        sent.clear();
        otherMessages = 0;
        baseline = kernel.globalHeap().blockCount();
    }
    void TearDown() override {
        FreeNameList(&commandNames);
        FreeNameList(&userMessageNames);
        // Every block was either handed over (and freed by the receiver) or freed here.
        EXPECT_EQ(kernel.globalHeap().blockCount(), baseline + placed);
        EXPECT_EQ(otherMessages, 0);
        SpyOptions = {};
        CatalogueTest::TearDown();
    }

    // Captures one message as the hook library sends it; answers what reached the log.
    std::vector<Sent> Capture(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, WPARAM kind = 1) {
        sent.clear();
        SEGPTR record;
        if (kind == 0)
            record = PlaceRecord(MSG{hwnd, message, wParam, lParam, 1000, {5, 6}});
        else
            record = PlaceRecord(CWPSTRUCT{lParam, wParam, message, hwnd});
        ++placed;
        DescribeMessage(kind, static_cast<LPARAM>(record));
        return sent;
    }
    // The summary of a shown message, or "(nothing)".
    std::string Summary(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, HWND hwnd = 1) {
        std::vector<Sent> s = Capture(hwnd, message, wParam, lParam);
        if (s.empty()) return "(nothing)";
        EXPECT_EQ(s.size(), 2u);
        return s[0].text;
    }

    win16::user::User user{kernel};
    WORD baseline = 0;
    WORD placed = 0;
};

std::string General(WPARAM wParam, LPARAM lParam) {
    return "Wparam = " + std::to_string(static_cast<INT>(wParam)) +
           " \r\n, lParam = " + std::to_string(lParam) +
           " \r\n, HIWORD(lParam) = " + std::to_string(static_cast<INT>(HIWORD(lParam))) +
           " \r\n, LOWORD(lParam) = " + std::to_string(static_cast<INT>(LOWORD(lParam))) + " \r\n";
}

TEST_F(PipelineTest, SummaryThenDetailInTheirBlocks) {
    std::vector<Sent> s = Capture(0x0456, WM_SIZE, 2, MAKELPARAM(640, 480));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].which, 0);
    EXPECT_EQ(s[0].text, "WM_SIZE");
    EXPECT_EQ(s[0].blockSize, static_cast<DWORD>(SUMMARY_SIZE));
    EXPECT_EQ(s[1].which, 1);
    EXPECT_EQ(s[1].text, "Window Move width = 640 , height= 480 , type =SIZE_MAXIMIZED");
    EXPECT_EQ(s[1].blockSize, static_cast<DWORD>(DETAIL_SIZE));
    // A MSG record gives the same texts as a CWPSTRUCT.
    std::vector<Sent> m = Capture(0x0456, WM_SIZE, 2, MAKELPARAM(640, 480), 0);
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].text, s[0].text);
    EXPECT_EQ(m[1].text, s[1].text);
}

TEST_F(PipelineTest, Names) {
    AddName(&userMessageNames, "WM_MYSTART", 0x0401);
    struct {
        UINT message;
        const char* summary;
    } cases[] = {
        {1024, "WM_USER+0"},
        {0x0401, "WM_MYSTART"},
        {0x0402, "WM_USER+2"},
        {0x8400, "WM_USER+-32768"},
        {0xC000, "WM_USER+-17408"},
        {0xFFFF, "WM_USER+-1025"},
        {16, "CLOSE "},
        {3, "WM_MOVE "},
        {100, "Header Files (*.h*)|*.h*"},
        {19, "Undef. message of # 19"},
        {0, "Undef. message of # 0"},
        {272, "WM_INITDIALOG"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Summary(c.message), c.summary) << c.message;
}

TEST_F(PipelineTest, DetailsOfTheFixedForms) {
    std::vector<Sent> user = Capture(1, 0x0401, 0xFFFF, -2);
    ASSERT_EQ(user.size(), 2u);
    EXPECT_EQ(user[1].text, General(0xFFFF, -2));
    // A message below WM_USER without a text of its own gets the same general text; one without a name
    // keeps its own text.
    std::vector<Sent> unknown = Capture(1, 9, 3, MAKELPARAM(4, 5));
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0].text, "Undef. message of # 9");
    EXPECT_EQ(unknown[1].text, General(3, MAKELPARAM(4, 5)));
    std::vector<Sent> queryOpen = Capture(1, WM_QUERYOPEN, 0, 0);
    ASSERT_EQ(queryOpen.size(), 2u);
    EXPECT_EQ(queryOpen[0].text, "Undef. message of # 19");
    EXPECT_EQ(queryOpen[1].text, "Window restored to previous size");
    // The one message whose detail is empty shows its number.
    std::vector<Sent> init = Capture(1, WM_INITDIALOG, 5, 0);
    ASSERT_EQ(init.size(), 2u);
    EXPECT_EQ(init[1].text, "272");
}

TEST_F(PipelineTest, UnknownOption) {
    SpyOptions.unknown = 0;
    for (UINT m : {19u, 21u, 29u, 68u, 783u, 785u, 4u, 0u})
        EXPECT_EQ(Summary(m), "(nothing)") << m;
    EXPECT_EQ(Summary(1024), "WM_USER+0"); // fixed forms do not depend on it
    SpyOptions.unknown = 1;
    SpyOptions.system = SpyOptions.communication = 1;
    EXPECT_EQ(Summary(68), "Undef. message of # 68");
}

TEST_F(PipelineTest, Commands) {
    AddName(&commandNames, "IDM_OPEN", 100);
    SpyOptions.notification = 0;
    // A named identifier is never decoded, so Notification plays no part, also for a control.
    for (LPARAM lParam : {LPARAM(0), MAKELPARAM(0x0234, 0)}) {
        std::vector<Sent> s = Capture(1, WM_COMMAND, 100, lParam);
        ASSERT_EQ(s.size(), 2u);
        EXPECT_EQ(s[0].text, "WM_COMMAND-IDM_OPEN");
        EXPECT_EQ(s[1].text,
                  "wParam = 100 \r\n lParam = " + std::to_string(lParam) +
                      " \r\n HIWORD(lParam) = 0  \r\n LOWORD(lParam) = " + std::to_string(LOWORD(lParam)));
    }
    // Identifier 0 finds the list's empty head.
    EXPECT_EQ(Summary(WM_COMMAND, 0, 0), "WM_COMMAND-");
    std::vector<Sent> menu = Capture(1, WM_COMMAND, 1025, 0);
    ASSERT_EQ(menu.size(), 2u);
    EXPECT_EQ(menu[0].text, "WM_COMMAND");
    EXPECT_EQ(menu[1].text, "WM_COMMAND from Menu of Id 1025");
    EXPECT_EQ(Summary(WM_COMMAND, 7, MAKELPARAM(0, 1)), "WM_COMMAND"); // an accelerator

    // A control's notification: dropped without Notification, named by the control with it.
    EXPECT_EQ(Summary(WM_COMMAND, 7, MAKELPARAM(0x8234, 0)), "(nothing)");
    SpyOptions.notification = 1;
    EXPECT_EQ(Summary(WM_COMMAND, 7, MAKELPARAM(0x8234, 0)), "Notific. from -32204");
    // With Other off no command is shown at all.
    SpyOptions.other = 0;
    EXPECT_EQ(Summary(WM_COMMAND, 100, 0), "(nothing)");
}

TEST_F(PipelineTest, HandlePrefix) {
    showHandles = TRUE;
    EXPECT_EQ(Summary(WM_PAINT, 0, 0, 1234), "1234 WM_PAINT");
    EXPECT_EQ(Summary(WM_PAINT, 0, 0, 0x8000), "-32768 WM_PAINT");
    EXPECT_EQ(Summary(1030, 0, 0, 5), "5 WM_USER+6");
}

TEST_F(PipelineTest, LongNamesAreCutAt79) {
    std::string name(120, 'N');
    AddName(&userMessageNames, name, 0x0500);
    AddName(&commandNames, name, 9);
    EXPECT_EQ(Summary(0x0500), name.substr(0, 79));
    EXPECT_EQ(Summary(WM_COMMAND, 9, 0), ("WM_COMMAND-" + name).substr(0, 79));
    showHandles = TRUE;
    // The handle stays whole; the name loses its tail.
    EXPECT_EQ(Summary(0x0500, 0, 0, 0x8000), ("-32768 " + name).substr(0, 79));
}

TEST_F(PipelineTest, IdleRule) {
    // Each step: message, whether it is shown.
    struct Step {
        UINT message;
        bool shown;
    };
    const Step defaults[] = {
        {WM_ENTERIDLE, true},  {WM_ENTERIDLE, false},
        {WM_ENTERIDLE, false}, {WM_PAINT, true},
        {WM_ENTERIDLE, true},  {WM_MOUSEMOVE, false}, // filtered: the run goes on
        {WM_ENTERIDLE, false}, {19, true},
        {WM_ENTERIDLE, true},
    };
    for (const Step& s : defaults)
        EXPECT_EQ(Summary(s.message) != "(nothing)", s.shown) << s.message;

    // A message dropped after the filter still ends the run.
    lastShownMessage = 0;
    EXPECT_NE(Summary(WM_ENTERIDLE), "(nothing)");
    SpyOptions.unknown = 0;
    EXPECT_EQ(Summary(19), "(nothing)");
    EXPECT_NE(Summary(WM_ENTERIDLE), "(nothing)");
    SpyOptions.notification = 0;
    EXPECT_EQ(Summary(WM_COMMAND, 7, MAKELPARAM(0x0234, 0)), "(nothing)");
    EXPECT_NE(Summary(WM_ENTERIDLE), "(nothing)");
    EXPECT_EQ(lastShownMessage, static_cast<UINT>(WM_ENTERIDLE));
    // The filter leaves lastShownMessage alone.
    EXPECT_EQ(Summary(WM_TIMER), "(nothing)");
    EXPECT_EQ(lastShownMessage, static_cast<UINT>(WM_ENTERIDLE));

    SpyOptions.allIdles = 1;
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(Summary(WM_ENTERIDLE), "(nothing)");
}

TEST_F(PipelineTest, RecordsThatAreNotMessages) {
    // Another kind, a record in no segment, and a CWPSTRUCT one byte short: nothing is sent.
    DescribeMessage(2, static_cast<LPARAM>(PlaceRecord(CWPSTRUCT{0, 0, WM_PAINT, 1})));
    DescribeMessage(1, static_cast<LPARAM>(kNowhere));
    DescribeMessage(0, 0);
    DescribeMessage(1, static_cast<LPARAM>(PlaceShort(CWPSTRUCT{0, 0, WM_PAINT, 1}, sizeof(CWPSTRUCT) - 1)));
    DescribeMessage(0, static_cast<LPARAM>(PlaceShort(MSG{1, WM_PAINT, 0, 0, 0, {0, 0}}, 10)));
    placed += 3;
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(lastShownMessage, 0u);
}

TEST_F(PipelineTest, BlocksThatCannotBeHad) {
    for (unsigned failing : {1u, 2u}) {
        kernel.globalHeap().failNthAllocation(failing + 1); // after the record's own block
        EXPECT_EQ(Summary(WM_PAINT), "(nothing)") << failing;
        kernel.globalHeap().failNthAllocation(0);
    }
    EXPECT_EQ(Summary(WM_PAINT), "WM_PAINT");
}

} // namespace
