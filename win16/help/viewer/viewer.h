// WINHELP: the help viewer that WinHelp starts, one task per help file.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <vector>

#include "help/topic_layout.h"
#include "help/viewer_link.h"
#include "viewer_ids.h"

// What one viewer window shows and remembers. Kept by the frame window's handle, so that every viewer
// task has its own whatever the module's data.
struct ViewerState {
    unsigned session = 0;
    std::shared_ptr<const win16::help::HelpDocument> doc;
    HWND frame = 0;
    HWND pane = 0;
    std::size_t current = win16::help::kNoTopic;
    std::vector<std::size_t> back;    // the topics Back returns to, newest last
    std::vector<std::size_t> history; // the topics seen, newest last
    win16::help::TopicFonts fonts;
    win16::help::TopicLayout layout;
    int layoutWidth = -1;
    int scrollY = 0;
    int selected = -1; // the jump Tab selected, or -1
    int pressed = -1;  // the jump the left button went down on
};

extern HINSTANCE hInst;

ViewerState* StateOf(HWND hwnd);
// Shows topic `index`; `remember` puts the topic shown now on the Back list.
void ShowTopic(ViewerState* vs, std::size_t index, BOOL remember);
void ShowContext(ViewerState* vs, DWORD context);
// The topic pane (topic_pane.cpp).
LRESULT CALLBACK TopicWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
void LayOutPane(ViewerState* vs);
// The dialogs (search.cpp, history.cpp): the chosen topic's index + 1, or 0.
int RunSearch(ViewerState* vs, LPCSTR keyword);
int RunHistory(ViewerState* vs);
LRESULT SendItemText(HWND hDlg, INT id, UINT message, WPARAM wParam, LPCSTR text);
// Adds topic `topic`'s title to list box `id`, the topic's index as the item's data.
void AddTopicItem(HWND hDlg, INT id, ViewerState* vs, std::size_t topic);
// Ends the dialog with the topic selected in list box `id` (its index + 1); FALSE when none is.
BOOL EndWithSelectedTopic(HWND hDlg, INT id);
