// What HELLO and its partner TICKER agree on.
#pragma once

#define HELLO_CLASS "HelloWindow"
// Sent by TICKER; HELLO answers with how many it has had.
#define HM_TICK (WM_USER + 100)
