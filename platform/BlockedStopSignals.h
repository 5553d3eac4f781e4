#pragma once

#include <signal.h>

// While it lives, SIGINT and SIGTERM are blocked in the calling thread, so
// that a thread started meanwhile takes that mask and the stop signals go to
// the threads that wait for them.
class BlockedStopSignals {
public:
    BlockedStopSignals();
    ~BlockedStopSignals();

    BlockedStopSignals(const BlockedStopSignals&) = delete;
    BlockedStopSignals& operator=(const BlockedStopSignals&) = delete;

private:
    sigset_t previous_;
};
