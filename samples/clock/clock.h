// CLOCK's menu commands, shared with its resource script.
#pragma once

#define CLOCK_CLASS "ClockWindow"

#define IDM_ANALOG 301
#define IDM_DIGITAL 302
#define IDM_ABOUT 303
