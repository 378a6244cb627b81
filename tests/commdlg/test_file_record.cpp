// The OPENFILENAME record in far memory: what the reader refuses before a dialog opens, how filter
// lists end at their segment, and the answer written back within the caller's buffers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <variant>

#include "commdlg/file_request.h"
#include "commdlg/file_result.h"
#include "kernel/kernel.h"

using namespace win16::commdlg;
using win16::kernel::Contents;
using win16::kernel::Kernel;
using win16::kernel::Protection;
using win16::kernel::SegmentKind;

namespace {

class FileRecord : public ::testing::Test {
  protected:
    Kernel kernel;
    // The record in a segment of its own; buffers in another, 256 bytes long.
    WORD recordSeg = kernel.selectors().allocate(sizeof(OPENFILENAME), SegmentKind::Tool,
                                                 Protection::Writable, Contents::Zeroed);
    WORD bufferSeg =
        kernel.selectors().allocate(256, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    WORD readOnlySeg =
        kernel.selectors().allocate(64, SegmentKind::Tool, Protection::ReadOnly, Contents::Zeroed);
    FarPtr<OPENFILENAME> record{MAKELP(recordSeg, 0)};

    // The buffer segment's last byte is no NUL, so a text there runs off the segment.
    void SetUp() override { Put(255, "X", 1); }

    SEGPTR At(WORD offset) const { return MAKELP(bufferSeg, offset); }
    void Put(WORD offset, const char* bytes, std::size_t length) {
        std::memcpy(win16::FarResolve(At(offset), static_cast<DWORD>(length), win16::Access::Write), bytes,
                    length);
    }
    // The text at offset, up to its NUL or the segment's end.
    std::string Text(WORD offset) const {
        DWORD room = win16::FarBytesLeft(At(offset));
        const char* p =
            reinterpret_cast<const char*>(win16::FarResolve(At(offset), room, win16::Access::Read));
        return std::string(p, strnlen(p, room));
    }
    // A record that reads well: file buffer at 0 (64 bytes), title at 64 (32 bytes), filter at 128.
    OPENFILENAME Good() const {
        OPENFILENAME ofn{};
        ofn.lStructSize = sizeof(OPENFILENAME);
        ofn.lpstrFile = At(0);
        ofn.nMaxFile = 64;
        ofn.lpstrFileTitle = At(64);
        ofn.nMaxFileTitle = 32;
        return ofn;
    }
    RequestOrError Read(const OPENFILENAME& ofn) {
        record.write(ofn);
        return ReadFileDialogRequest(record);
    }
};

struct RefusedCase {
    const char* name;
    void (*change)(OPENFILENAME&, SEGPTR readOnly, SEGPTR segmentEnd);
    DWORD error;
};

const RefusedCase kRefused[] = {
    {"SizeTooSmall", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.lStructSize = 68; }, CDERR_STRUCTSIZE},
    {"SizeOfTheWin32Record", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.lStructSize = 76; }, CDERR_STRUCTSIZE},
    {"NoFileBuffer", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.lpstrFile = 0; }, CDERR_INITIALIZATION},
    {"FileBufferPastItsSegment", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.nMaxFile = 257; },
     CDERR_INITIALIZATION},
    {"FileBufferHuge", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.nMaxFile = 0x10000000; },
     CDERR_INITIALIZATION},
    {"FileBufferReadOnly", [](OPENFILENAME& o, SEGPTR ro, SEGPTR) { o.lpstrFile = ro; },
     CDERR_INITIALIZATION},
    {"FileBufferUnknownSelector", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.lpstrFile = MAKELP(0x7FF0, 0); },
     CDERR_INITIALIZATION},
    {"TitleBufferPastItsSegment", [](OPENFILENAME& o, SEGPTR, SEGPTR end) { o.lpstrFileTitle = end - 8; },
     CDERR_INITIALIZATION},
    {"TitleBufferReadOnly", [](OPENFILENAME& o, SEGPTR ro, SEGPTR) { o.lpstrFileTitle = ro; },
     CDERR_INITIALIZATION},
    {"FilterUnreadable", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.lpstrFilter = MAKELP(0x7FF0, 0); },
     CDERR_INITIALIZATION},
    {"TitleTextRunsOffItsSegment", [](OPENFILENAME& o, SEGPTR, SEGPTR end) { o.lpstrTitle = end - 1; },
     CDERR_INITIALIZATION},
    {"HookWithoutProcedure", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.Flags = OFN_ENABLEHOOK; }, CDERR_NOHOOK},
    {"HookThatIsNoProcedure",
     [](OPENFILENAME& o, SEGPTR, SEGPTR) {
         o.Flags = OFN_ENABLEHOOK;
         o.lpfnHook = 0x12345678;
     },
     CDERR_NOHOOK},
    {"TemplateWithoutInstance", [](OPENFILENAME& o, SEGPTR, SEGPTR) { o.Flags = OFN_ENABLETEMPLATE; },
     CDERR_NOHINSTANCE},
    {"TemplateWithoutName",
     [](OPENFILENAME& o, SEGPTR, SEGPTR) {
         o.Flags = OFN_ENABLETEMPLATE;
         o.hInstance = 5;
     },
     CDERR_NOTEMPLATE},
};

class RefusedRecords : public FileRecord, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedRecords, AreRefusedWithTheirCode) {
    OPENFILENAME ofn = Good();
    GetParam().change(ofn, MAKELP(readOnlySeg, 0), At(0) + 256);
    RequestOrError read = Read(ofn);
    ASSERT_TRUE(std::holds_alternative<DWORD>(read));
    EXPECT_EQ(std::get<DWORD>(read), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Table, RefusedRecords, ::testing::ValuesIn(kRefused),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileRecord, ReadsTextsFiltersAndIndex) {
    const char filter[] = "Header Files (*.h*)\0*.h*\0All Files (*.*)\0*.*\0\0";
    Put(128, filter, sizeof filter);
    Put(0, "C:\\SRC\\MAIN.H", 14);
    Put(200, "Pick one\0CPP\0", 13);
    OPENFILENAME ofn = Good();
    ofn.lpstrFilter = At(128);
    ofn.nFilterIndex = 2;
    ofn.lpstrTitle = At(200);
    ofn.lpstrDefExt = At(209);
    ofn.Flags = OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
    RequestOrError read = Read(ofn);
    ASSERT_TRUE(std::holds_alternative<FileDialogRequest>(read)) << std::get<DWORD>(read);
    const auto& r = std::get<FileDialogRequest>(read);
    ASSERT_EQ(r.filters.size(), 2u);
    EXPECT_EQ(r.filters[0].description, "Header Files (*.h*)");
    EXPECT_EQ(r.filters[1].pattern, "*.*");
    EXPECT_EQ(r.filterIndex, 1u);
    EXPECT_EQ(r.initialFile, "C:\\SRC\\MAIN.H");
    EXPECT_EQ(r.title, "Pick one");
    EXPECT_EQ(r.defaultExtension, "CPP") << "three characters of lpstrDefExt at most";
    EXPECT_EQ(r.flags, DWORD{OFN_PATHMUSTEXIST | OFN_HIDEREADONLY});

    // An index of 0 or past the pairs shows the first.
    for (DWORD index : {DWORD{0}, DWORD{3}, DWORD{0xFFFFFFFF}}) {
        ofn.nFilterIndex = index;
        EXPECT_EQ(std::get<FileDialogRequest>(Read(ofn)).filterIndex, 0u) << index;
    }
}

TEST_F(FileRecord, InitialNameMustEndInsideItsBuffer) {
    std::string full(64, 'A');
    Put(0, full.data(), full.size());
    OPENFILENAME ofn = Good();
    RequestOrError read = Read(ofn);
    ASSERT_TRUE(std::holds_alternative<DWORD>(read));
    EXPECT_EQ(std::get<DWORD>(read), DWORD{FNERR_INVALIDFILENAME});
    // nMaxFile 0 holds no text at all, which is an empty one.
    ofn.nMaxFile = 0;
    EXPECT_TRUE(std::holds_alternative<FileDialogRequest>(Read(ofn)));
}

TEST_F(FileRecord, FilterListEndsWhereItsSegmentDoes) {
    // A complete pair, then one whose pattern is cut by the segment's end, then nothing.
    const char tail[] = "Text\0*.TXT\0Cut\0*.C";
    const WORD at = static_cast<WORD>(256 - (sizeof tail - 1));
    Put(at, tail, sizeof tail - 1);
    auto pairs = ReadFilterList(At(at));
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0].pattern, "*.TXT");
    EXPECT_FALSE(ReadFilterList(MAKELP(0x7FF0, 0)));
    // A description longer than a field's limit is cut, and the pair after it is still found.
    std::string list = std::string(300, 'D') + '\0' + "*.A" + '\0' + "B" + '\0' + "*.B" + '\0' + '\0';
    WORD big = kernel.selectors().allocate(1024, SegmentKind::Tool, Protection::Writable, Contents::Zeroed);
    std::memcpy(win16::FarResolve(MAKELP(big, 0), static_cast<DWORD>(list.size()), win16::Access::Write),
                list.data(), list.size());
    pairs = ReadFilterList(MAKELP(big, 0));
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0].description.size(), kMaxFieldText);
    EXPECT_EQ((*pairs)[1].pattern, "*.B");
}

TEST_F(FileRecord, ChoiceIsWrittenWithOffsetsAndFlags) {
    OPENFILENAME ofn = Good();
    ofn.Flags = OFN_READONLY | OFN_EXTENSIONDIFFERENT | OFN_PATHMUSTEXIST;
    record.write(ofn);
    FileChoice choice{"C:\\SRC\\MAIN.H", 2, false, false};
    ASSERT_EQ(WriteFileChoice(record, choice), 0u);
    OPENFILENAME out = record.read();
    EXPECT_EQ(Text(0), "C:\\SRC\\MAIN.H");
    EXPECT_EQ(Text(64), "MAIN.H");
    EXPECT_EQ(out.nFileOffset, 7);
    EXPECT_EQ(out.nFileExtension, 12);
    EXPECT_EQ(out.nFilterIndex, 2u);
    EXPECT_EQ(out.Flags, DWORD{OFN_PATHMUSTEXIST})
        << "OFN_READONLY and OFN_EXTENSIONDIFFERENT say this answer";

    // No extension: nFileExtension is the path's length; a dot in a directory name is no extension.
    ASSERT_EQ(WriteFileChoice(record, {"C:\\V1.0\\MAKEFILE", 0, true, true}), 0u);
    out = record.read();
    EXPECT_EQ(out.nFileOffset, 8);
    EXPECT_EQ(out.nFileExtension, 16);
    EXPECT_EQ(out.Flags & (OFN_READONLY | OFN_EXTENSIONDIFFERENT),
              DWORD{OFN_READONLY | OFN_EXTENSIONDIFFERENT});
}

TEST_F(FileRecord, SmallBuffersAreNeverWrittenPast) {
    // Guard bytes after each buffer.
    std::string guard(256, '#');
    Put(0, guard.data(), guard.size());
    OPENFILENAME ofn = Good();
    ofn.nMaxFile = 10;
    ofn.nMaxFileTitle = 4;
    record.write(ofn);
    EXPECT_EQ(WriteFileChoice(record, {"C:\\SRC\\MAIN.H", 1, false, false}), DWORD{FNERR_BUFFERTOOSMALL});
    // The size needed in the first two bytes, nothing else touched.
    EXPECT_EQ(static_cast<BYTE>(Text(0)[0]), 14);
    EXPECT_EQ(Text(0)[1], '\0');
    EXPECT_EQ(Text(2).substr(0, 8), "########");
    EXPECT_EQ(Text(64).substr(0, 4), "####");

    // Exactly the room needed fits; the title is cut to its buffer.
    ofn.nMaxFile = 14;
    record.write(ofn);
    ASSERT_EQ(WriteFileChoice(record, {"C:\\SRC\\MAIN.H", 1, false, false}), 0u);
    EXPECT_EQ(Text(0), "C:\\SRC\\MAIN.H");
    EXPECT_EQ(Text(14).substr(0, 1), "#");
    EXPECT_EQ(Text(64), "MAI");
    EXPECT_EQ(Text(68).substr(0, 1), "#");

    // A buffer of one byte cannot even hold the size.
    ofn.nMaxFile = 1;
    record.write(ofn);
    Put(0, "#", 1);
    EXPECT_EQ(WriteFileChoice(record, {"C:\\A", 1, false, false}), DWORD{FNERR_BUFFERTOOSMALL});
    EXPECT_EQ(Text(0).substr(0, 1), "#");
}

} // namespace
