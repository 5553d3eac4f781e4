#pragma once

#include "app/MainWindow.h"
#include "engine/UnitJobRunner.h"
#include "tests/support/Wait.h"

// The window's jobs with the unit run on the link thread: waits until they
// and their dones have all run.
inline bool WaitForFrameJobs(const MainWindow& frame) {
    return WaitFor([&] { return !frame.LinkJobs().Busy(); });
}
