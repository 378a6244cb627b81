// DDECLIENT and DDESERVER in a whole headless session, watched by a recording hook on every task: the
// client starts the server, initiates by broadcast, links to both items and gets their updates; its
// menu requests, pokes, executes, turns to warm links and terminates. Each message is checked with its
// Win16 lParam packing and the records its blocks hold while they travel, and at the end every item
// atom and block has been deleted or freed by the side the protocol names.
#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dde.h"
#include "kernel/kernel.h"
#include "session/script_runner.h"
#include "session/system.h"

using namespace win16::session;

namespace {

struct Seen {
    UINT message;
    HWND to;
    WPARAM from;
    LPARAM lParam;
    bool sent;
    std::string low, high; // the atoms' names (INITIATE and its ACK), or the item's in HIWORD
    WORD header = 0;       // the first word of a block in LOWORD (DDEDATA, DDEADVISE, DDEPOKE)
    std::string text;      // the value or the commands the block holds
    bool shared = false;   // the block is GMEM_DDESHARE
    HWND fromParent = 0;   // the sender's parent and visibility while the message travels
    bool fromVisible = false;
};
std::vector<Seen> seen;

std::string AtomName(ATOM atom) {
    char name[256];
    UINT n = GlobalGetAtomName(atom, name, sizeof name);
    return std::string(name, n);
}

std::string BlockText(HGLOBAL block, WORD offset) {
    char text[128] = "";
    DWORD size = GlobalSize(block);
    if (size > offset)
        win16::FarReadText(GlobalLock(block).addBytes(offset).value(), text,
                           static_cast<int>(std::min<DWORD>(size - offset, sizeof text - 1)));
    GlobalUnlock(block);
    return text;
}

void Record(UINT message, HWND to, WPARAM from, LPARAM lParam, bool sent) {
    if (message < WM_DDE_FIRST || message > WM_DDE_LAST) return;
    Seen s{
        message, to, from, lParam, sent, {}, {}, 0, {}, false, GetParent(from), IsWindowVisible(from) != 0};
    const WORD low = LOWORD(lParam), high = HIWORD(lParam);
    if (message == WM_DDE_INITIATE || (message == WM_DDE_ACK && sent)) {
        s.low = AtomName(low);
        s.high = AtomName(high);
    } else if (message != WM_DDE_EXECUTE) {
        s.high = AtomName(high); // empty for the commands an EXECUTE's ACK hands back
    }
    HGLOBAL block = 0;
    WORD offset = 4;
    if (message == WM_DDE_DATA || message == WM_DDE_POKE || message == WM_DDE_ADVISE) block = low;
    if (message == WM_DDE_EXECUTE) block = high, offset = 0;
    if (block && GlobalSize(block)) {
        s.header = FarPtr<WORD>(GlobalLock(block)).read();
        GlobalUnlock(block);
        s.shared = (GlobalFlags(block) & GMEM_DDESHARE) != 0;
        if (message != WM_DDE_ADVISE) s.text = BlockText(block, offset);
    }
    seen.push_back(s);
}

HHOOK sendHook = 0, postHook = 0;
LRESULT CALLBACK SendRecorder(INT code, WPARAM wParam, LPARAM lParam) {
    CWPSTRUCT c = FarPtr<CWPSTRUCT>(static_cast<SEGPTR>(lParam)).read();
    Record(c.message, c.hwnd, c.wParam, c.lParam, true);
    return CallNextHookEx(sendHook, code, wParam, lParam);
}
LRESULT CALLBACK PostRecorder(INT code, WPARAM wParam, LPARAM lParam) {
    MSG m = FarPtr<MSG>(static_cast<SEGPTR>(lParam)).read();
    Record(m.message, m.hwnd, m.wParam, m.lParam, false);
    return CallNextHookEx(postHook, code, wParam, lParam);
}

class DdeSession : public ::testing::Test {
  protected:
    DdeSession() {
        seen.clear();
        sendHook = SetWindowsHookEx(WH_CALLWNDPROC, SendRecorder, 0, 0);
        postHook = SetWindowsHookEx(WH_GETMESSAGE, PostRecorder, 0, 0);
    }
    ~DdeSession() override {
        UnhookWindowsHookEx(sendHook);
        UnhookWindowsHookEx(postHook);
    }

    bool Run(const std::string& text) {
        auto parsed = ParseScript(text, "dde.script");
        if (auto* e = std::get_if<ScriptError>(&parsed)) {
            ADD_FAILURE() << e->message;
            return false;
        }
        return ScriptRunner(system, report).run(std::get<Script>(parsed)).wentWell();
    }

    static std::vector<Seen> Of(UINT message, HWND to = 0) {
        std::vector<Seen> out;
        for (const Seen& s : seen)
            if (s.message == message && (!to || s.to == to)) out.push_back(s);
        return out;
    }

    System system;
    std::ostringstream report;
};

constexpr WORD kAck = 0x8000, kBusy = 0x4000;
constexpr WORD kAckReq = 0x8000, kDeferUpd = 0x4000, kRelease = 0x2000, kResponse = 0x1000;

TEST_F(DdeSession, FromInitiateToTerminateWithAdviseDataFlowing) {
    ASSERT_TRUE(Run("run ddeclient\nwait 3200\nkey Alt+D\nkey T\nwait 1000\n")) << report.str();
    const HWND client = FindWindow("DdeClientWindow", nullptr);
    const HWND server = FindWindow("DdeServerWindow", nullptr);
    ASSERT_NE(client, 0);
    ASSERT_NE(server, 0) << "the client started the server";

    // INITIATE is sent to the top-level windows: first with no server there, then to the new one.
    std::vector<Seen> initiates = Of(WM_DDE_INITIATE);
    ASSERT_FALSE(initiates.empty());
    for (const Seen& s : initiates) {
        EXPECT_TRUE(s.sent);
        EXPECT_EQ(s.from, client);
        EXPECT_EQ(s.low, "DDESERVER");
        EXPECT_EQ(s.high, "Counters");
        EXPECT_EQ(GetParent(s.to), 0) << "top-level windows only";
    }
    EXPECT_EQ(Of(WM_DDE_INITIATE, server).size(), 1u);
    EXPECT_EQ(seen.front().message, WM_DDE_INITIATE);
    EXPECT_NE(seen.front().to, server) << "the first broadcast found no server";

    // The answer comes from a conversation window of the server's own, with atoms of its own.
    std::vector<Seen> acks = Of(WM_DDE_ACK, client);
    ASSERT_FALSE(acks.empty());
    const Seen& answer = acks.front();
    EXPECT_TRUE(answer.sent);
    EXPECT_EQ(answer.low, "DDESERVER");
    EXPECT_EQ(answer.high, "Counters");
    const HWND conversation = answer.from;
    EXPECT_EQ(answer.fromParent, server);
    EXPECT_FALSE(answer.fromVisible);

    // Two links, hot, with an ACK asked for Count's updates; both acknowledged.
    std::vector<Seen> advises = Of(WM_DDE_ADVISE);
    ASSERT_EQ(advises.size(), 2u);
    EXPECT_EQ(advises[0].high, "Time");
    EXPECT_EQ(advises[1].high, "Count");
    for (const Seen& a : advises) {
        EXPECT_FALSE(a.sent);
        EXPECT_EQ(a.to, conversation);
        EXPECT_EQ(a.from, client);
        EXPECT_TRUE(a.shared);
        EXPECT_EQ(a.header & kDeferUpd, 0);
    }
    EXPECT_EQ(advises[0].header & kAckReq, 0);
    EXPECT_EQ(advises[1].header & kAckReq, kAckReq);
    ASSERT_GE(acks.size(), 3u);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_FALSE(acks[i].sent);
        EXPECT_EQ(acks[i].from, conversation);
        EXPECT_EQ(LOWORD(acks[i].lParam), kAck);
        EXPECT_EQ(acks[i].high, i == 1 ? "Time" : "Count");
    }

    // Updates every second, in shared blocks the client frees, as text.
    std::vector<Seen> data = Of(WM_DDE_DATA, client);
    int times = 0, counts = 0;
    long lastCount = -1;
    for (const Seen& d : data) {
        EXPECT_EQ(d.from, conversation);
        EXPECT_TRUE(d.shared);
        EXPECT_EQ(d.header & (kRelease | kResponse), kRelease);
        if (d.high == "Time") {
            ++times;
            EXPECT_EQ(d.text.substr(0, 6), "10:09:") << "the virtual day starts at 10:09:30";
            EXPECT_EQ(d.header & kAckReq, 0);
        } else {
            ASSERT_EQ(d.high, "Count");
            ++counts;
            EXPECT_GT(std::stol(d.text), lastCount);
            lastCount = std::stol(d.text);
            EXPECT_EQ(d.header & kAckReq, kAckReq);
        }
    }
    EXPECT_GE(times, 4) << "the first value at once, then one a second";
    EXPECT_GE(counts, 4);
    // Each Count update is acknowledged by the client before the next one comes.
    std::vector<Seen> clientAcks = Of(WM_DDE_ACK, conversation);
    EXPECT_EQ(static_cast<int>(clientAcks.size()), counts);
    for (const Seen& a : clientAcks) {
        EXPECT_EQ(a.from, client);
        EXPECT_EQ(LOWORD(a.lParam), kAck);
        EXPECT_EQ(a.high, "Count");
    }

    // Terminate from the menu, answered by the server; then nothing more.
    ASSERT_GE(seen.size(), 2u);
    const Seen& asked = seen[seen.size() - 2];
    const Seen& reply = seen.back();
    EXPECT_EQ(asked.message, WM_DDE_TERMINATE);
    EXPECT_EQ(asked.to, conversation);
    EXPECT_EQ(asked.from, client);
    EXPECT_EQ(asked.lParam, 0);
    EXPECT_EQ(reply.message, WM_DDE_TERMINATE);
    EXPECT_EQ(reply.to, client);
    EXPECT_EQ(reply.from, conversation);
    EXPECT_FALSE(IsWindow(conversation)) << "the conversation window went with it";

    // Every item atom has been deleted by the side that received it last.
    EXPECT_EQ(GlobalFindAtom("Time"), 0);
    EXPECT_EQ(GlobalFindAtom("Count"), 0);
    // The client deleted the atoms of its INITIATEs and of the answer; the server holds one use of
    // each name while it runs.
    const auto& atoms = system.kernel().atoms().global();
    EXPECT_EQ(atoms.uses(GlobalFindAtom("DDESERVER")), 1u);
    EXPECT_EQ(atoms.uses(GlobalFindAtom("Counters")), 1u);
}

TEST_F(DdeSession, RequestPokeExecuteWarmLinksAndABusyServerFreeWhatTheyShould) {
    ASSERT_TRUE(Run("run ddeclient\nwait 2000\n")) << report.str();
    const HWND client = FindWindow("DdeClientWindow", nullptr);
    const HWND server = FindWindow("DdeServerWindow", nullptr);
    ASSERT_NE(server, 0);
    win16::kernel::GlobalHeap& heap = system.kernel().globalHeap();
    const WORD blocksBefore = heap.blockCount();

    seen.clear();
    ASSERT_TRUE(Run("key Alt+D\nkey P\nwait 1000\n")) << report.str();
    std::vector<Seen> pokes = Of(WM_DDE_POKE);
    ASSERT_EQ(pokes.size(), 1u);
    EXPECT_EQ(pokes[0].high, "Count");
    EXPECT_EQ(pokes[0].text, "100");
    EXPECT_EQ(pokes[0].header & kRelease, kRelease);
    EXPECT_TRUE(pokes[0].shared);
    std::vector<Seen> data = Of(WM_DDE_DATA, client);
    ASSERT_FALSE(data.empty());
    EXPECT_GE(std::stol(data.back().text), 100) << data.back().high;

    seen.clear();
    ASSERT_TRUE(Run("key Alt+D\nkey E\nwait 1000\n")) << report.str();
    std::vector<Seen> executes = Of(WM_DDE_EXECUTE);
    ASSERT_EQ(executes.size(), 1u);
    EXPECT_EQ(LOWORD(executes[0].lParam), 0);
    EXPECT_EQ(executes[0].text, "[Reset]");
    std::vector<Seen> acks = Of(WM_DDE_ACK, client);
    ASSERT_FALSE(acks.empty());
    EXPECT_EQ(acks[0].lParam, MAKELPARAM(kAck, HIWORD(executes[0].lParam))) << "the commands come back";
    data = Of(WM_DDE_DATA, client);
    ASSERT_FALSE(data.empty());
    EXPECT_LE(std::stol(data.back().text), 2);

    // Request: REQUEST (cfFormat, aItem) answered by DATA with fResponse.
    seen.clear();
    ASSERT_TRUE(Run("key Alt+D\nkey R\nwait 100\n")) << report.str();
    std::vector<Seen> requests = Of(WM_DDE_REQUEST);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(LOWORD(requests[0].lParam), CF_TEXT);
    EXPECT_EQ(requests[0].high, "Time");
    data = Of(WM_DDE_DATA, client);
    ASSERT_FALSE(data.empty());
    EXPECT_EQ(data[0].header & (kResponse | kAckReq), kResponse);

    // Warm links: every link ends, both come again with fDeferUpd, and each notice (DATA with no data)
    // is answered with a REQUEST.
    seen.clear();
    ASSERT_TRUE(Run("key Alt+D\nkey W\nwait 2000\n")) << report.str();
    std::vector<Seen> unadvises = Of(WM_DDE_UNADVISE);
    ASSERT_EQ(unadvises.size(), 1u);
    EXPECT_EQ(unadvises[0].lParam, MAKELPARAM(CF_TEXT, 0));
    std::vector<Seen> advises = Of(WM_DDE_ADVISE);
    ASSERT_EQ(advises.size(), 2u);
    EXPECT_EQ(advises[0].header & kDeferUpd, kDeferUpd);
    int notices = 0;
    for (const Seen& d : Of(WM_DDE_DATA, client))
        if (LOWORD(d.lParam) == 0) ++notices;
    EXPECT_GE(notices, 4);
    EXPECT_GE(Of(WM_DDE_REQUEST).size(), static_cast<size_t>(notices) - 1);

    // A busy server: the poke comes back with fBusy, and the client keeps and frees its block.
    seen.clear();
    ASSERT_TRUE(Run(
        "move 470 262\nclick left\nkey Alt+S\nkey B\nmove 180 262\nclick left\nkey Alt+D\nkey P\nwait 500\n"))
        << report.str();
    pokes = Of(WM_DDE_POKE);
    ASSERT_EQ(pokes.size(), 1u);
    bool busyAnswer = false;
    for (const Seen& a : Of(WM_DDE_ACK, client))
        if (HIWORD(a.lParam) == HIWORD(pokes[0].lParam)) busyAnswer = LOWORD(a.lParam) == kBusy;
    EXPECT_TRUE(busyAnswer);

    // After all this every block is back where it was: each was freed by the side that should.
    ASSERT_TRUE(Run("wait 1000\n")) << report.str();
    EXPECT_EQ(heap.blockCount(), blocksBefore);
}

// Exit in the server ends its conversations first: it posts TERMINATE and goes with the client's
// answer. Initiate then starts a new server; closing the client terminates before it goes.
TEST_F(DdeSession, AServerThatExitsTerminatesAndTheClientStartsItAgain) {
    ASSERT_TRUE(Run("run ddeclient\nwait 1500\n")) << report.str();
    const HWND client = FindWindow("DdeClientWindow", nullptr);
    const HWND first = FindWindow("DdeServerWindow", nullptr);
    ASSERT_NE(first, 0);

    seen.clear();
    ASSERT_TRUE(Run("move 470 262\nclick left\nkey Alt+S\nkey X\nwait 300\n")) << report.str();
    EXPECT_FALSE(IsWindow(first));
    std::vector<Seen> terminates = Of(WM_DDE_TERMINATE);
    ASSERT_EQ(terminates.size(), 2u);
    EXPECT_EQ(terminates[0].to, client);
    EXPECT_EQ(terminates[0].fromParent, first) << "from the conversation window";
    EXPECT_EQ(terminates[1].to, terminates[0].from);
    EXPECT_EQ(terminates[1].from, client);

    seen.clear();
    ASSERT_TRUE(Run("move 180 262\nclick left\nkey Alt+D\nkey I\nwait 1500\n")) << report.str();
    const HWND second = FindWindow("DdeServerWindow", nullptr);
    ASSERT_NE(second, 0) << "started again";
    EXPECT_EQ(Of(WM_DDE_ADVISE).size(), 2u);
    EXPECT_FALSE(Of(WM_DDE_DATA, client).empty());

    seen.clear();
    ASSERT_TRUE(Run("key Alt+D\nkey X\nwait 300\n")) << report.str();
    EXPECT_FALSE(IsWindow(client));
    terminates = Of(WM_DDE_TERMINATE);
    ASSERT_EQ(terminates.size(), 2u);
    EXPECT_EQ(terminates[0].from, client);
    EXPECT_EQ(terminates[1].to, client);
    EXPECT_TRUE(IsWindow(second)) << "the server stays for other clients";
    EXPECT_EQ(GlobalFindAtom("Time"), 0);
    EXPECT_EQ(GlobalFindAtom("Count"), 0);
}

TEST(DdeRecords, BitFieldsSitWhereWindows31PutsThem) {
    auto word = [](const auto& record) {
        WORD w;
        std::memcpy(&w, &record, sizeof w);
        return w;
    };
    DDEACK ack{};
    ack.fAck = 1;
    EXPECT_EQ(word(ack), 0x8000);
    ack = DDEACK{};
    ack.fBusy = 1;
    ack.bAppReturnCode = 0x12;
    EXPECT_EQ(word(ack), 0x4012);
    DDEADVISE advise{};
    advise.fAckReq = 1;
    advise.fDeferUpd = 1;
    EXPECT_EQ(word(advise), 0xC000);
    DDEDATA data{};
    data.fAckReq = 1;
    data.fRelease = 1;
    data.fResponse = 1;
    EXPECT_EQ(word(data), 0xB000);
    EXPECT_EQ(offsetof(DDEDATA, cfFormat), 2u);
    EXPECT_EQ(offsetof(DDEDATA, Value), 4u);
    DDEPOKE poke{};
    poke.fRelease = 1;
    EXPECT_EQ(word(poke), 0x2000);
    DDELN link{};
    link.fRelease = 1;
    link.fDeferUpd = 1;
    link.fAckReq = 1;
    EXPECT_EQ(word(link), 0xE000);
}

} // namespace
