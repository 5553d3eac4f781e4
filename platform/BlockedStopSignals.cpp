#include "platform/BlockedStopSignals.h"

#include <pthread.h>

BlockedStopSignals::BlockedStopSignals() {
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previous_);
}

BlockedStopSignals::~BlockedStopSignals() {
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}
