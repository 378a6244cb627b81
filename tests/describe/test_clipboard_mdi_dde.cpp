// Detail texts of the clipboard, MDI and DDE messages.
#include <string>

#include "describe_fixture.h"
#include "families.h"

namespace {

struct Case {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    const char* text;
};

#define DDE_TEXT(w, hi, lo)                                                                                  \
    "Issuing Window = " #w " \r\n, HIWORD(lParam) = " #hi " \r\n, LOWORD(lParam) = " #lo " \r\n"

const Case parameterCases[] = {
    {WM_CUT, 0, 0, "Cut Message"},
    {WM_COPY, 0, 0, "Copy Message"},
    {WM_PASTE, 0, 0, "Paste Message"},
    {WM_CLEAR, 0, 0, "Clear Message"},
    {WM_UNDO, 0, 0, "Undo Message"},
    {WM_RENDERFORMAT, CF_TEXT, 0, "Clipboard Format: CF_TEXT"},
    {WM_RENDERFORMAT, CF_WAVE, 0, "Clipboard Format: CF_WAVE"},
    {WM_RENDERFORMAT, CF_DSPMETAFILEPICT, 0, "Clipboard Format: CF_DSPMETAFILEPICT"},
    {WM_RENDERFORMAT, 0xC001, 0, "Clipboard Format: Non Standard format"},
    {WM_RENDERFORMAT, 0, 0, "Clipboard Format: Non Standard format"},
    {WM_RENDERFORMAT, 13, 0, "Clipboard Format: Non Standard format"},
    {WM_RENDERALLFORMATS, 0, 0, "Destroying"},
    {WM_DESTROYCLIPBOARD, 0, 0, "Clipboard Emptied"},
    {WM_DRAWCLIPBOARD, 0, 0, "Clipboard Changed"},
    {WM_PAINTCLIPBOARD, 3, 4, "Clipboard Data to be repainted"},
    // The viewer's scroll messages take the code from LOWORD and the position from HIWORD.
    {WM_VSCROLLCLIPBOARD, 0x12, MAKELPARAM(SB_BOTTOM, 40),
     "Cursor Position: 40 \r\n message SB_BOTTOM: Handle 18"},
    {WM_HSCROLLCLIPBOARD, 0x12, MAKELPARAM(SB_BOTTOM, 40),
     "Cursor Position: 40 \r\n message SB_RIGHT: Handle 18"},
    {WM_HSCROLLCLIPBOARD, 0x12, MAKELPARAM(9, 0xFFFF), "Cursor Position: -1 \r\n message : Handle 18"},
    {WM_CHANGECBCHAIN, 0x21, MAKELPARAM(0x22, 0x23),
     "Handle of removed window: 33 \r\n Handle of next window: 34"},
    {WM_MDIDESTROY, 0x41, 0, "Child To destroy 65"},
    {WM_MDIACTIVATE, 0x41, 0, "Activation message sent to MDI client; Window to activate: 65"},
    {WM_MDIACTIVATE, 1, MAKELPARAM(0x41, 0x42),
     "Activation message sent to MDI child \r\n activate = TRUE \r\n Window Activated 65 \r\n Window "
     "Deactivated = 66"},
    {WM_MDIACTIVATE, 0, MAKELPARAM(0, 0x42),
     "Activation message sent to MDI child \r\n activate = FALSE \r\n Window Activated 0 \r\n Window "
     "Deactivated = 66"},
    {WM_MDIRESTORE, 0x41, 0, "Restore MDI window 65"},
    {WM_MDINEXT, 0x41, 0, "Activate NEXT MDI window; current: 65"},
    {WM_MDINEXT, 0x41, MAKELPARAM(0, 1), "Activate PREVIOUS MDI window; current: 65"},
    {WM_MDIMAXIMIZE, 0x41, 0, "Maximize child Window 65"},
    {WM_MDITILE, MDITILE_VERTICAL, 0, "Arranging all windows in tiling format: MDITITLE_VERTICAL"},
    {WM_MDITILE, MDITILE_HORIZONTAL, 0, "Arranging all windows in tiling format: MDITITLE_HORIZONTAL"},
    {WM_MDITILE, MDITILE_SKIPDISABLED, 0, "Arranging all windows in tiling format: MDITITLE_SKIPDISABLED"},
    {WM_MDITILE, 3, 0, "Arranging all windows in tiling format: "},
    {WM_MDICASCADE, MDITILE_SKIPDISABLED, 0,
     "Arranging all windows in cascading format: MDITILE_SKIPDISABLED"},
    {WM_MDICASCADE, 0, 0, "Arranging all windows in cascading format: "},
    {WM_MDIICONARRANGE, 0, 0, "Arrange Icons"},
    {WM_MDIGETACTIVE, 0, 0, "Retrieve Active Window"},
    {WM_MDISETMENU, 1, MAKELPARAM(0x61, 2),
     "Set a new menu \r\n refres status TRUE \r\n new menu handle = 97 \r\n new popup index = 2"},
    {WM_MDISETMENU, 0, 0,
     "Set a new menu \r\n refres status FALSE \r\n new menu handle = 0 \r\n new popup index = 0"},
    {WM_DDE_INITIATE, 0x11, MAKELPARAM(0xC001, 0xC002), DDE_TEXT(17, -16382, -16383)},
    {WM_DDE_ACK, 0x11, MAKELPARAM(1, 2), DDE_TEXT(17, 2, 1)},
    {WM_DDE_EXECUTE, 0xFFFF, 0, DDE_TEXT(-1, 0, 0)},
};

class ClipboardMdiDdeDetailTest : public FarMemoryTest {};

TEST_F(ClipboardMdiDdeDetailTest, TextsFromParameters) {
    for (const Case& c : parameterCases)
        EXPECT_EQ(Detail(FormatDialogControlDetail, c.message, c.wParam, c.lParam), c.text)
            << "message " << c.message << " wParam " << c.wParam;
}

TEST_F(ClipboardMdiDdeDetailTest, EveryDdeMessageSharesOneText) {
    for (UINT message = WM_DDE_FIRST; message <= WM_DDE_LAST; ++message)
        EXPECT_EQ(Detail(FormatDialogControlDetail, message, 3, MAKELPARAM(4, 5)), DDE_TEXT(3, 5, 4))
            << message;
}

class SizeClipboardTest : public FarMemoryTest {
  protected:
    HGLOBAL Block(const void* bytes, DWORD size, UINT flags) {
        HGLOBAL block = GlobalAlloc(flags, size);
        FarPtr<BYTE> p = GlobalLock(block);
        std::memcpy(win16::FarResolve(p.value(), size, win16::Access::Write), bytes, size);
        GlobalUnlock(block);
        return block;
    }
};

TEST_F(SizeClipboardTest, RectangleFromTheBlockWhoseHandleIsLowWord) {
    RECT rect{1, 2, 300, -4};
    for (UINT flags : {UINT(GMEM_MOVEABLE), UINT(GMEM_FIXED)}) {
        HGLOBAL block = Block(&rect, sizeof rect, flags);
        EXPECT_EQ(Detail(FormatDialogControlDetail, WM_SIZECLIPBOARD, 0x51, MAKELPARAM(block, 0x1234)),
                  "Clipboard Handle 81, New Rect size = l 1 r 300 t 2 b -4");
        // The lock taken for reading is given back.
        EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, 0u);
    }
}

TEST_F(SizeClipboardTest, BlocksThatCannotBeRead) {
    RECT rect{1, 2, 3, 4};
    HGLOBAL tooSmall = Block(&rect, sizeof rect - 1, GMEM_MOVEABLE);
    HGLOBAL freed = Block(&rect, sizeof rect, GMEM_MOVEABLE);
    GlobalFree(freed);
    for (HGLOBAL handle : {tooSmall, freed, HGLOBAL(0), HGLOBAL(0x7FF6)}) {
        LPARAM lParam = MAKELPARAM(handle, 0);
        EXPECT_EQ(Detail(FormatDialogControlDetail, WM_SIZECLIPBOARD, 0x51, lParam),
                  "(unreadable) lParam = " + std::to_string(lParam))
            << handle;
    }
    EXPECT_EQ(GlobalFlags(tooSmall) & GMEM_LOCKCOUNT, 0u);
}

TEST_F(ClipboardMdiDdeDetailTest, FormatNameBufferIsReadNoFurtherThanItsSize) {
    struct {
        WPARAM size;
        SEGPTR buffer;
        const char* shown;
    } cases[] = {
        {80, PlaceText("Rich Text"), "Rich Text"},
        {4, PlaceUnterminated("ABCDEFGH"), "ABCD"}, // not yet filled: no NUL within the buffer
        {4, PlaceText("ABC"), "ABC"},
        {0, PlaceText("ABC"), ""},
        {100, PlaceUnterminated("XY"), "XY"}, // a size larger than the segment stops at its end
        {80, 0, "(null)"},
        {80, kNowhere, "(unreadable)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Detail(FormatDialogControlDetail, WM_ASKCBFORMATNAME, c.size, static_cast<LPARAM>(c.buffer)),
            "Bytes to copy: " + std::to_string(c.size) + " \r\n Format Name: " + c.shown);
    std::string cut =
        Detail(FormatDialogControlDetail, WM_ASKCBFORMATNAME, 0xFFFF, PlaceText(std::string(900, 'f')));
    EXPECT_EQ(cut.size(), 511u);
}

MDICREATESTRUCT SampleMdi(SEGPTR szClass, SEGPTR szTitle) {
    return MDICREATESTRUCT{szClass, szTitle, 0x8001, 10, -20, 300, 200, 0x00CF0000, 0x00010002};
}

std::string MdiText(const std::string& className, const std::string& title) {
    return "MDICREATESTRUCT parameters: \r\n szClass = " + className + " \r\n szTitle = " + title +
           " \r\n hOwner = -32767 \r\n x = 10 \r\n y = -20 \r\n cx = 300 \r\n cy = 200 \r\n applDef = 65538";
}

TEST_F(ClipboardMdiDdeDetailTest, MdiCreateTextsAndRecord) {
    SEGPTR docClass = PlaceText("MdiDoc");
    SEGPTR title = PlaceText("Untitled1");
    struct {
        SEGPTR szClass, szTitle;
        const char *className, *titleText;
    } cases[] = {
        {docClass, title, "MdiDoc", "Untitled1"},
        {MAKELP(0, 0xC010), 0, "#49168", "(null)"},
        {kNowhere, PlaceUnterminated("Doc"), "(unreadable)", "Doc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            Detail(FormatDialogControlDetail, WM_MDICREATE, 0, PlaceRecord(SampleMdi(c.szClass, c.szTitle))),
            MdiText(c.className, c.titleText));

    SEGPTR shortRecord = PlaceShort(SampleMdi(docClass, title), sizeof(MDICREATESTRUCT) - 1);
    EXPECT_EQ(Detail(FormatDialogControlDetail, WM_MDICREATE, 0, shortRecord),
              "(unreadable) lParam = " + std::to_string(static_cast<LPARAM>(shortRecord)));

    // Two long texts together are cut at the detail's end.
    SEGPTR longClass = PlaceText(std::string(400, 'c'));
    SEGPTR longTitle = PlaceText(std::string(400, 't'));
    std::string text =
        Detail(FormatDialogControlDetail, WM_MDICREATE, 0, PlaceRecord(SampleMdi(longClass, longTitle)));
    EXPECT_EQ(text, MdiText(std::string(400, 'c'), std::string(400, 't')).substr(0, 511));
}

} // namespace
