// The help file format and the help compiler in memory: what a source compiles to, the errors it
// reports with their lines, the compiled file read back, and the reader's refusal of damaged files.
#include <gtest/gtest.h>

#include <cstring>

#include "help/format/help_file.h"
#include "help/format/help_source.h"
#include "help/help_on_help.h"

using namespace win16::help;

namespace {

constexpr char kSource[] = R"(; a comment
.title Sample
.contents 0x10

.topic 16 home
.title Home
.keywords start;  first topic ; Start
Welcome to {the next topic|next}, and
a second line of the same paragraph.

* A bullet with a {numbered jump|17}.

Escaped \{braces\} and a \\ backslash.

.topic 17 next
.title Next
.browse tour 2
Back {home|home}.

.topic 18
.title Third
.browse tour 1
)";

HelpDocument Compile(const std::string& source) {
    HelpCompile c = CompileHelpSource(source);
    EXPECT_TRUE(c.errors.empty()) << c.errors.front().line << ": " << c.errors.front().message;
    return c.document ? *c.document : HelpDocument{};
}

TEST(HelpSource, CompilesTopicsParagraphsJumpsKeywordsAndBrowseSequences) {
    HelpDocument doc = Compile(kSource);
    EXPECT_EQ(doc.title, "Sample");
    EXPECT_EQ(doc.contents, 16u);
    ASSERT_EQ(doc.topics.size(), 3u);
    const HelpTopic& home = doc.topics[0];
    EXPECT_EQ(home.title, "Home");
    ASSERT_EQ(home.paragraphs.size(), 3u);
    const auto& first = home.paragraphs[0].spans;
    ASSERT_EQ(first.size(), 3u);
    EXPECT_EQ(first[0].text, "Welcome to ");
    EXPECT_EQ(first[1].kind, SpanKind::Jump);
    EXPECT_EQ(first[1].text, "the next topic");
    EXPECT_EQ(first[1].target, 17u);
    EXPECT_EQ(first[2].text, ", and a second line of the same paragraph.");
    EXPECT_EQ(home.paragraphs[1].style, ParagraphStyle::Bullet);
    EXPECT_EQ(home.paragraphs[1].spans[1].target, 17u);
    EXPECT_EQ(home.paragraphs[2].spans[0].text, "Escaped {braces} and a \\ backslash.");
    EXPECT_EQ(doc.topics[1].paragraphs[0].spans[1].target, 16u);

    // Sorted without regard to case; duplicates keep their topics.
    ASSERT_EQ(doc.keywords.size(), 3u);
    EXPECT_EQ(doc.keywords[0].text, "first topic");
    EXPECT_EQ(doc.topicsForKeyword("START"), std::vector<std::size_t>{0});

    // The sequence goes by order number, not by the order in the source.
    EXPECT_EQ(doc.topics[2].browsePrevious, kNoTopic);
    EXPECT_EQ(doc.topics[2].browseNext, 1u);
    EXPECT_EQ(doc.topics[1].browsePrevious, 2u);
    EXPECT_EQ(doc.topics[1].browseNext, kNoTopic);
    EXPECT_EQ(home.browseNext, kNoTopic);
    EXPECT_TRUE(doc.hasBrowseSequences());
}

TEST(HelpSource, ReportsEachFaultWithItsLine) {
    struct Case {
        const char* source;
        int line;
        const char* message;
    };
    const Case cases[] = {
        {".topic 1\n.title A\n", 1, "the file has no .title before its first topic"},
        {".title F\n", 1, "the file has no topic"},
        {".title F\ntext\n", 2, "text before the first .topic"},
        {".title F\n.topic x\n", 2, ".topic needs a context number"},
        {".title F\n.topic 99999999999\n", 2, ".topic needs a context number"},
        {".title F\n.topic 1 a-b\n", 2, "'a-b' is not a topic name"},
        {".title F\n.topic 1\n.title A\n.topic 1\n.title B\n", 4, "context 1 is used already (line 2)"},
        {".title F\n.topic 1 a\n.title A\n.topic 2 a\n.title B\n", 4, "the topic name 'a' is used already"},
        {".title F\n.topic 1\n", 2, "the topic has no .title"},
        {".title F\n.topic 1\n.title A\n.title B\n", 4, "the topic has a title already"},
        {".title F\n.topic 1\n.title A\nsee {x|nowhere}\n", 4,
         "the jump goes to 'nowhere', which is no topic"},
        {".title F\n.topic 1\n.title A\nsee {x|7}\n", 4, "the jump goes to '7', which is no topic"},
        {".title F\n.topic 1\n.title A\nsee {x|1\n", 4, "the jump is not closed with '}'"},
        {".title F\n.topic 1\n.title A\nsee {a{b|1}}\n", 4, "a jump inside a jump"},
        {".title F\n.topic 1\n.title A\nsee {|1}\n", 4, "a jump needs a text and a topic: {text|topic}"},
        {".title F\n.topic 1\n.title A\nsee x}\n", 4, "'}' without '{' (write \\} for the character)"},
        {".title F\n.topic 1\n.title A\n.browse s\n", 4, ".browse needs a sequence name and an order number"},
        {".title F\n.topic 1\n.title A\n.browse s 1\n.browse t 2\n", 5,
         "the topic is in a browse sequence already"},
        {".title F\n.topic 1\n.title A\n.browse s 1\n.topic 2\n.title B\n.browse s 1\n", 7,
         "order 1 is used already in 's'"},
        {".title F\n.keywords a\n", 2, ".keywords outside a topic"},
        {".title F\n.topic 1\n.title A\n.keywords ;;\n", 4, ".keywords needs at least one keyword"},
        {".title F\n.contents none\n.topic 1\n.title A\n", 2, "the contents topic 'none' is no topic"},
        {".title F\n.topic 1\n.title A\n.bold\n", 4, "unknown directive '.bold'"},
        {"", 1, "the file has no .title before its first topic"},
    };
    for (const Case& c : cases) {
        HelpCompile compiled = CompileHelpSource(c.source);
        EXPECT_FALSE(compiled.document) << c.source;
        ASSERT_FALSE(compiled.errors.empty()) << c.source;
        EXPECT_EQ(compiled.errors.front().line, c.line) << c.source;
        EXPECT_EQ(compiled.errors.front().message, c.message) << c.source;
    }
    EXPECT_FALSE(CompileHelpSource(std::string(kMaxHelpSourceSize + 1, ' ')).document);
    const std::string nul = std::string(".title F\n.topic 1\n.title A\nx") + '\0' + "y\n";
    HelpCompile withNul = CompileHelpSource(nul);
    ASSERT_FALSE(withNul.errors.empty());
    EXPECT_EQ(withNul.errors.front().line, 4);
    EXPECT_EQ(withNul.errors.front().message, "the line holds a NUL character");
}

bool SameDocument(const HelpDocument& a, const HelpDocument& b) {
    if (a.title != b.title || a.contents != b.contents || a.topics.size() != b.topics.size() ||
        a.keywords.size() != b.keywords.size())
        return false;
    for (std::size_t i = 0; i < a.keywords.size(); ++i)
        if (a.keywords[i].text != b.keywords[i].text || a.keywords[i].topic != b.keywords[i].topic)
            return false;
    for (std::size_t i = 0; i < a.topics.size(); ++i) {
        const HelpTopic &x = a.topics[i], &y = b.topics[i];
        if (x.context != y.context || x.title != y.title || x.browsePrevious != y.browsePrevious ||
            x.browseNext != y.browseNext || x.paragraphs.size() != y.paragraphs.size())
            return false;
        for (std::size_t p = 0; p < x.paragraphs.size(); ++p) {
            const auto &s = x.paragraphs[p], &t = y.paragraphs[p];
            if (s.style != t.style || s.spans.size() != t.spans.size()) return false;
            for (std::size_t k = 0; k < s.spans.size(); ++k)
                if (s.spans[k].kind != t.spans[k].kind || s.spans[k].text != t.spans[k].text ||
                    s.spans[k].target != t.spans[k].target)
                    return false;
        }
    }
    return true;
}

TEST(HelpFile, ReadsBackWhatWasWritten) {
    HelpDocument doc = Compile(kSource);
    std::vector<std::uint8_t> bytes = WriteHelpFile(doc);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::memcmp(bytes.data(), kHelpMagic, 8), 0);
    HelpFileRead read = ReadHelpFile(bytes);
    ASSERT_TRUE(read.document) << read.detail;
    EXPECT_TRUE(SameDocument(doc, *read.document));
    // The built-in help on help compiles, and survives the round trip too.
    HelpDocument onHelp = CompileHelpOnHelp();
    ASSERT_FALSE(onHelp.topics.empty());
    auto again = ReadHelpFile(WriteHelpFile(onHelp));
    ASSERT_TRUE(again.document);
    EXPECT_TRUE(SameDocument(onHelp, *again.document));
}

void Put32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        b[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

TEST(HelpFile, RefusesWhatIsNotAHelpFileOrIsDamaged) {
    const std::vector<std::uint8_t> good = WriteHelpFile(Compile(kSource));
    EXPECT_EQ(ReadHelpFile({}).error, HelpFileError::NotHelpFile);
    const char text[] = "plain text, long enough to hold a header of sixty-eight bytes and more...";
    EXPECT_EQ(ReadHelpFile({reinterpret_cast<const std::uint8_t*>(text), sizeof text}).error,
              HelpFileError::NotHelpFile);

    // Every cut of the file short is refused.
    for (std::size_t n = 8; n < good.size(); ++n)
        EXPECT_NE(ReadHelpFile({good.data(), n}).error, HelpFileError::None) << n;

    struct Case {
        const char* what;
        std::size_t at;
        std::uint32_t value;
        HelpFileError error;
    };
    const std::uint32_t topics = good[28] | good[29] << 8;
    const Case cases[] = {
        {"version", 8, 2, HelpFileError::WrongVersion},
        {"file size", 12, 1, HelpFileError::Damaged},
        {"title past the texts", 16, 0xFFFFFFF0, HelpFileError::Damaged},
        {"title length wraps", 20, 0xFFFFFFFF, HelpFileError::Damaged},
        {"topic table outside", 28, 0xFFFFFF00, HelpFileError::Damaged},
        {"topic count too big", 32, 0x10000000, HelpFileError::Damaged},
        {"table inside the header", 36, 4, HelpFileError::Damaged},
        {"span count too big", 56, 0x7FFFFFFF, HelpFileError::Damaged},
        {"texts outside", 64, 0xFFFFFFFF, HelpFileError::Damaged},
        {"paragraph range", topics + 16, 1000, HelpFileError::Damaged},
        {"first paragraph wraps", topics + 12, 0xFFFFFFFF, HelpFileError::Damaged},
        {"browse neighbour", topics + 20, 77, HelpFileError::Damaged},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> bad = good;
        Put32(bad, c.at, c.value);
        HelpFileRead read = ReadHelpFile(bad);
        EXPECT_EQ(read.error, c.error) << c.what;
        EXPECT_FALSE(read.document) << c.what;
    }
    // Two topics that share their paragraphs, or a text used so often that it unfolds past the
    // budget: small files that would stand for huge documents.
    HelpDocument twice = Compile(".title T\n.topic 1\n.title A\nOne.\n.topic 2\n.title B\nTwo.\n");
    std::vector<std::uint8_t> shared = WriteHelpFile(twice);
    const std::uint32_t topicTable = shared[28] | shared[29] << 8;
    Put32(shared, topicTable + 28 + 12, 0); // topic 2's first paragraph: topic 1's
    EXPECT_EQ(ReadHelpFile(shared).error, HelpFileError::Damaged);

    HelpDocument big;
    big.title = "Big";
    big.topics.resize(1);
    big.topics[0].title = "T";
    const std::string page(1u << 20, 'x');
    for (int i = 0; i < 40; ++i)
        big.topics[0].paragraphs.push_back({ParagraphStyle::Normal, {{SpanKind::Text, page, 0}}});
    std::vector<std::uint8_t> bomb = WriteHelpFile(big);
    EXPECT_LT(bomb.size(), 2u << 20) << "the writer stores the page once";
    EXPECT_EQ(ReadHelpFile(bomb).error, HelpFileError::Damaged);
    big.topics[0].paragraphs.resize(20);
    EXPECT_TRUE(ReadHelpFile(WriteHelpFile(big)).document) << "20 MB of text is within the budget";

    // A NUL inside a text would cut it short where programs read it.
    std::vector<std::uint8_t> nul = good;
    nul[good.size() - 3] = 0;
    EXPECT_EQ(ReadHelpFile(nul).error, HelpFileError::Damaged);
}

} // namespace
