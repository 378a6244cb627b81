// DDESERVER's names and menu commands, shared with its resource script and with DDECLIENT.
#pragma once

#define DDESERVER_APP "DDESERVER"
#define DDESERVER_TOPIC "Counters"
#define DDESERVER_CLASS "DdeServerWindow"

#define IDM_SERVERBUSY 101
#define IDM_SERVEREXIT 102
#define IDM_SERVERABOUT 103
