// DDECLIENT's menu commands, shared with its resource script.
#pragma once

#define DDECLIENT_CLASS "DdeClientWindow"

#define IDM_INITIATE 201
#define IDM_REQUEST 202
#define IDM_POKE 203
#define IDM_EXECUTE 204
#define IDM_TERMINATE 205
#define IDM_WARM 206
#define IDM_EXIT 207
#define IDM_ABOUT 208
