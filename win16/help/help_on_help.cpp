#include "help/help_on_help.h"

#include "help/format/help_source.h"

namespace win16::help {

namespace {

// A fault in it is a fault of this file, found by its test: the document then has no topics.
constexpr char kSource[] = R"(; How to use Help
.title How to Use Help
.contents contents

.topic 1 contents
.title How to Use Help
.keywords Help; contents; using Help
Help shows the topics of a help file. Each topic has a title and its text; words shown in green are
jumps to other topics. Choose a topic below to learn more.

* {Moving around in Help|moving}
* {Searching for a topic|searching}
* {Going back to topics you have seen|back}
* {Browsing through a series of topics|browsing}
* {Using the keyboard|keyboard}

.topic 2 moving
.title Moving around in Help
.keywords jumps; links; scrolling; Contents button
.browse using 1
Point at a word shown in green: the pointer turns into a hand. Click the word to go to the topic it
names. Press Tab to move from one jump to the next, and Enter to follow the one that is selected.

When a topic is longer than the window, use the scroll bar, or the Up, Down, Page Up, Page Down, Home
and End keys. The text is wrapped again whenever you change the size of the window.

The Contents button shows the first topic of the help file, which lists what the file holds. See also
{Searching for a topic|searching}.

.topic 3 searching
.title Searching for a topic
.keywords Search button; keywords; finding a topic
.browse using 2
Choose the Search button (or press S) to look for topics by keyword. Type a word, or select one from
the list of keywords; the list moves to the first keyword that begins with what you typed. Choose Show
Topics to list the topics that have the keyword, select one, and choose Go To.

.topic 4 back
.title Going back to topics you have seen
.keywords Back button; History button; history
.browse using 3
The Back button (or B) returns to the topic you saw before this one, and so on back to the first topic
of this visit. The History button (or T) lists the topics you have seen, the newest first; choose one to
see it again.

.topic 5 browsing
.title Browsing through a series of topics
.keywords browse buttons; << >>; series of topics
.browse using 4
Some help files put topics in a series that is best read one after the other. The buttons << and >> then
show the topic before and after the one you are reading; a button is grayed at either end of a series.
Files without such a series have no browse buttons.

.topic 6 keyboard
.title Using the keyboard
.keywords keyboard; keys; F1
.browse using 5
* C shows the Contents, S opens Search, B goes Back, T shows the History, < and > browse.
* Tab and Shift+Tab select the next and the previous jump; Enter follows it.
* Up, Down, Page Up, Page Down, Home and End scroll the topic.
* F1 shows this help on Help. Alt+F4 closes Help.

Go back to {How to Use Help|contents}.
)";

} // namespace

HelpDocument CompileHelpOnHelp() {
    HelpCompile compiled = CompileHelpSource(kSource);
    return compiled.document ? std::move(*compiled.document) : HelpDocument{};
}

} // namespace win16::help
