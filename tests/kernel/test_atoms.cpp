// Atom tables: string atoms from 0xC000 with use counts, integer atoms that stand for themselves, names
// matched in any letter case, and a local table for each task's instance beside the one global table.
#include <gtest/gtest.h>

#include <string>

#include "kernel/kernel.h"
#include "win16/atoms.h"
#include "win16/tasks.h"

using win16::kernel::AtomTable;
using win16::kernel::Kernel;
using win16::kernel::TaskSpec;

namespace {

std::string Name(ATOM atom, bool global, int size = 256) {
    char buffer[256] = "untouched";
    UINT n = global ? GlobalGetAtomName(atom, buffer, size) : GetAtomName(atom, buffer, size);
    return n ? std::string(buffer, n) : "(none)";
}

class Atoms : public ::testing::Test {
  protected:
    Kernel kernel;
};

TEST_F(Atoms, AddFindAndNameInBothTables) {
    const std::string longest(255, 'n');
    struct Case {
        const char* what;
        std::string added;
        std::string lookedUp; // the same name another way, for FindAtom
        bool stringAtom;      // from 0xC000, else an integer atom or 0
        ATOM integer;         // the integer atom, or 0 when nothing is added
        std::string name;     // what GetAtomName gives back
    } cases[] = {
        {"a name", "DDESERVER", "ddeserver", true, 0, "DDESERVER"},
        {"first spelling kept", "Topic", "TOPIC", true, 0, "Topic"},
        {"ANSI letters fold", "\xC4nderung", "\xE4NDERUNG", true, 0, "\xC4nderung"},
        {"longest name", longest, longest, true, 0, longest},
        {"hash alone is a name", "#", "#", true, 0, "#"},
        {"hash and letters is a name", "#12a", "#12A", true, 0, "#12a"},
        {"integer atom", "#1234", "#01234", false, 1234, "#1234"},
        {"largest integer atom", "#49151", "#49151", false, 0xBFFF, "#49151"},
        {"integer zero", "#0", "#0", false, 0, "(none)"},
        {"integer from 0xC000", "#49152", "#49152", false, 0, "(none)"},
        {"integer overflow", "#99999999999", "#99999999999", false, 0, "(none)"},
        {"empty name", "", "", false, 0, "(none)"},
        {"overlong name", longest + "n", longest + "n", false, 0, "(none)"},
    };
    for (bool global : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (global ? " (global)" : " (local)"));
            const ATOM atom = global ? GlobalAddAtom(c.added.c_str()) : AddAtom(c.added.c_str());
            if (c.stringAtom) {
                EXPECT_GE(atom, MAXINTATOM);
            } else {
                EXPECT_EQ(atom, c.integer);
            }
            EXPECT_EQ(global ? GlobalFindAtom(c.lookedUp.c_str()) : FindAtom(c.lookedUp.c_str()), atom);
            EXPECT_EQ(Name(atom, global), c.name);
        }
    }
    // The two tables are apart.
    const ATOM local = AddAtom("OnlyHere");
    EXPECT_EQ(GlobalFindAtom("OnlyHere"), 0);
    EXPECT_EQ(Name(local, true), "(none)");
}

TEST_F(Atoms, IntegerAtomsThroughMakeIntAtom) {
    EXPECT_EQ(AddAtom(MAKEINTATOM(7)), 7);
    EXPECT_EQ(FindAtom(MAKEINTATOM(7)), 7) << "integer atoms need no adding";
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(0xBFFF)), 0xBFFF);
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(0)), 0);
    EXPECT_EQ(GlobalAddAtom(MAKEINTATOM(0xC000)), 0);
    EXPECT_EQ(AddAtom(nullptr), 0);
    EXPECT_EQ(DeleteAtom(7), 0) << "deleting an integer atom always succeeds";
    EXPECT_EQ(Name(7, false), "#7");
}

TEST_F(Atoms, UsesAreCountedAndTheLastDeleteRemovesTheName) {
    const ATOM a = GlobalAddAtom("Counted");
    EXPECT_EQ(GlobalAddAtom("COUNTED"), a);
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Counted"), a) << "one use left";
    EXPECT_EQ(GlobalDeleteAtom(a), 0);
    EXPECT_EQ(GlobalFindAtom("Counted"), 0);
    EXPECT_EQ(GlobalDeleteAtom(a), a) << "a deleted atom names nothing";
    EXPECT_EQ(GlobalDeleteAtom(0), 0);
    // Numbers come back for new names.
    const ATOM b = GlobalAddAtom("Another");
    EXPECT_EQ(b, a);
    EXPECT_EQ(Name(b, true), "Another");
}

TEST_F(Atoms, NamesAreCutToTheBuffer) {
    const ATOM a = GlobalAddAtom("Counters");
    EXPECT_EQ(Name(a, true, 5), "Coun");
    EXPECT_EQ(Name(a, true, 1), "(none)");
    char buffer[4] = "abc";
    EXPECT_EQ(GlobalGetAtomName(a, buffer, 0), 0);
    EXPECT_STREQ(buffer, "abc") << "no room, nothing written";
    EXPECT_EQ(GlobalGetAtomName(a, nullptr, 10), 0);
}

TEST(AtomTableCapacity, EveryStringAtomIsGivenOutOnceThenZero) {
    AtomTable table;
    for (std::size_t i = 0; i < AtomTable::kCapacity; ++i)
        ASSERT_EQ(table.add("n" + std::to_string(i)), AtomTable::kFirstString + i);
    EXPECT_EQ(table.add("one more"), 0);
    EXPECT_EQ(table.add("N0"), AtomTable::kFirstString) << "a name there still counts a use";
    EXPECT_EQ(table.uses(AtomTable::kFirstString), 2u);
}

TEST(AtomTablePermanent, APermanentNameOutlivesItsDeletes) {
    AtomTable table;
    const ATOM a = table.add("WM_NOTICE", AtomTable::Lifetime::Permanent);
    EXPECT_TRUE(table.remove(a));
    EXPECT_TRUE(table.remove(a));
    EXPECT_EQ(table.find("wm_notice"), a);
    EXPECT_EQ(table.name(a), "WM_NOTICE");
}

// Each task's instance has a table of its own; the global table is the same for all.
TEST_F(Atoms, LocalTablesBelongToTheInstance) {
    ATOM firstLocal = 0, secondLocal = 0, secondSees = 0, global = 0, secondSeesGlobal = 0;
    kernel.scheduler().createTask(TaskSpec{"FIRST", 0, 0x1111}, [&] {
        firstLocal = AddAtom("Item");
        global = GlobalAddAtom("Shared");
        Yield();
        return 0;
    });
    kernel.scheduler().createTask(TaskSpec{"SECOND", 0, 0x2222}, [&] {
        secondSees = FindAtom("Item");
        secondLocal = AddAtom("Other");
        secondSeesGlobal = GlobalFindAtom("SHARED");
        return 0;
    });
    kernel.scheduler().runUntilIdle();
    EXPECT_GE(firstLocal, MAXINTATOM);
    EXPECT_EQ(secondSees, 0);
    EXPECT_EQ(secondLocal, firstLocal) << "numbers are per table";
    EXPECT_EQ(secondSeesGlobal, global);
    EXPECT_TRUE(kernel.atoms().hasLocal(0x1111));
    EXPECT_EQ(FindAtom("Item"), 0) << "outside every task";
}

} // namespace
