// CLOCK's menu commands, shared with its resource script.
#pragma once

#define CLOCK_CLASS "ClockWindow"

#define IDM_ANALOG 301
#define IDM_DIGITAL 302
#define IDM_ABOUT 303
#define IDM_NOTITLE 304
#define IDM_SECONDS 305
#define IDM_DATE 306
