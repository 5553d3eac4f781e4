/*
 * Splits each job in two for the worker: the work, wrapped to get the link and a silent progress,
 * and the done.
 */
#include "engine/LinkThread.h"
#include "engine/SilentProgress.h"

#include <utility>

LinkThread::LinkThread(BlockLink& link) : link_(link) {}

LinkThread::~LinkThread() {
    Shutdown();
}

void LinkThread::Run(UnitJob job) {
    auto work = std::move(job.work);
    worker_.Post(
        [this, work = std::move(work)] {
            SilentProgress progress;
            if (work)
                work(link_, progress);
        },
        std::move(job.done));
}
