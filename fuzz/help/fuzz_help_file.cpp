// The help file reader on random and mutated compiled files: it either refuses the bytes or gives a
// document whose every index is sound, and which writes and reads back the same.
#include <cstdint>
#include <cstdlib>

#include "help/format/help_file.h"

using namespace win16::help;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly the input's size, so that ASan sees any read past its end.
    std::vector<std::uint8_t> bytes(data, data + size);
    HelpFileRead read = ReadHelpFile(bytes);
    if (!read.document) return 0;
    const HelpDocument& doc = *read.document;
    std::size_t touched = doc.title.size();
    for (const HelpTopic& t : doc.topics) {
        if (t.browsePrevious != kNoTopic && t.browsePrevious >= doc.topics.size()) std::abort();
        if (t.browseNext != kNoTopic && t.browseNext >= doc.topics.size()) std::abort();
        for (const HelpParagraph& p : t.paragraphs)
            for (const HelpSpan& s : p.spans)
                touched += s.text.size();
    }
    for (const HelpKeyword& k : doc.keywords) {
        if (k.topic >= doc.topics.size()) std::abort();
        touched += doc.topicsForKeyword(k.text).size();
    }
    (void)doc.contentsTopic();
    HelpFileRead again = ReadHelpFile(WriteHelpFile(doc));
    if (!again.document || again.document->topics.size() != doc.topics.size()) std::abort();
    return touched == SIZE_MAX;
}
