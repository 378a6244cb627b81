// The test modules tell the test what they did through a function the test executable exports.
#pragma once

#include <windows.h>

extern "C" WIN16_VISIBLE void tasks_test_event(const char* text);
