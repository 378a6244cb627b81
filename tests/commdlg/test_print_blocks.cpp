// The DEVNAMES and DEVMODE blocks a print dialog trades with a program: what a block must hold to be
// read, and that what is written reads back the same.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commdlg/print_blocks.h"

using namespace win16::commdlg;

namespace {

// A DEVNAMES header with these offsets, then the text bytes as given ('|' stands for a NUL).
std::vector<BYTE> Names(WORD driver, WORD device, WORD output, const std::string& texts) {
    std::vector<BYTE> block(sizeof(DEVNAMES));
    DEVNAMES header{driver, device, output, DN_DEFAULTPRN};
    std::memcpy(block.data(), &header, sizeof header);
    for (char c : texts)
        block.push_back(c == '|' ? 0 : static_cast<BYTE>(c));
    return block;
}

TEST(PrintBlocks, DevNamesWrittenReadBack) {
    const NamedPrinter printer{{"Draft Printer", "PAGEPRN", "LPT2:"}, false};
    auto read = ReadDevNames(WriteDevNames(printer));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->entry.device, "Draft Printer");
    EXPECT_EQ(read->entry.driver, "PAGEPRN");
    EXPECT_EQ(read->entry.port, "LPT2:");
    EXPECT_FALSE(read->isDefault);
}

struct NamesCase {
    const char* name;
    std::vector<BYTE> block;
    bool readable;
};

TEST(PrintBlocks, DevNamesMustStayInsideTheBlock) {
    const NamesCase cases[] = {
        {"Good", Names(8, 14, 27, "PAGEP|Page Printer|LPT1:|"), true},
        {"SharedTexts", Names(8, 8, 8, "X|"), true},
        {"ShorterThanTheHeader", std::vector<BYTE>(6, 0), false},
        {"OffsetPastTheEnd", Names(8, 14, 200, "PAGEP|Page Printer|"), false},
        {"OffsetIntoTheHeader", Names(2, 14, 27, "PAGEP|Page Printer|LPT1:|"), false},
        {"LastTextWithoutItsNul", Names(8, 14, 27, "PAGEP|Page Printer|LPT1:"), false},
        {"DeviceNameTooLong", Names(8, 10, 8, "X|" + std::string(40, 'D') + "|"), false},
        {"EmptyDriver", Names(8, 9, 9, "|Page|"), false},
    };
    for (const NamesCase& c : cases)
        EXPECT_EQ(ReadDevNames(c.block).has_value(), c.readable) << c.name;
}

TEST(PrintBlocks, DevModeReadsAsFarAsItsSizeSays) {
    DEVMODE full = MakeDevMode({"Page Printer", "PAGEPRN", "LPT1:"},
                               {win16::gdi::Orientation::Landscape, DMPAPER_A4, 2});
    EXPECT_EQ(full.dmSize, sizeof(DEVMODE));
    EXPECT_EQ(full.dmSpecVersion, DM_SPECVERSION);
    const auto* bytes = reinterpret_cast<const BYTE*>(&full);

    auto read = ReadDevMode({bytes, sizeof full});
    ASSERT_TRUE(read);
    EXPECT_EQ(std::memcmp(&*read, &full, sizeof full), 0);

    // A shorter record of an older program: what lies past dmSize is not taken from the block.
    DEVMODE shorter = full;
    shorter.dmSize = offsetof(DEVMODE, dmPaperSize);
    std::vector<BYTE> block(reinterpret_cast<const BYTE*>(&shorter),
                            reinterpret_cast<const BYTE*>(&shorter) + sizeof shorter);
    read = ReadDevMode(block);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->dmOrientation, DMORIENT_LANDSCAPE);
    EXPECT_EQ(read->dmPaperSize, 0);

    shorter.dmSize = offsetof(DEVMODE, dmOrientation);
    std::memcpy(block.data(), &shorter, sizeof shorter);
    EXPECT_FALSE(ReadDevMode(block)) << "too short to hold the orientation";
    shorter.dmSize = 200;
    std::memcpy(block.data(), &shorter, sizeof shorter);
    EXPECT_FALSE(ReadDevMode(block)) << "claims more than the block has";

    // A device name without its NUL is cut, never read on.
    std::memset(full.dmDeviceName, 'D', sizeof full.dmDeviceName);
    read = ReadDevMode({bytes, sizeof full});
    ASSERT_TRUE(read);
    EXPECT_EQ(std::strlen(read->dmDeviceName), static_cast<std::size_t>(CCHDEVICENAME - 1));
}

} // namespace
