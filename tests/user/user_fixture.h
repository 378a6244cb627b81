// The user core's suites (and the conformance sequences): a kernel, a GDI and a user layer of their own
// for each test, with no controls or UI above them, and the message recorder.
#pragma once

#include "support/layers.h"
#include "support/system_test.h"

namespace usertest {

using win16::testing::MessageKind;
using win16::testing::PlainProc;
using win16::testing::Recorded;
using UserTest = win16::testing::SystemTest<win16::testing::CoreLayers>;

} // namespace usertest
