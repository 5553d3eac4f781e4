/*
 * Calls the job's work, then its done with Busy() already false, before Run returns.
 */
#include "engine/DirectJobRunner.h"
#include "engine/SilentProgress.h"

void DirectJobRunner::Run(UnitJob job) {
    SilentProgress progress;
    running_ = true;
    if (job.work)
        job.work(link_, progress);
    running_ = false;
    if (job.done)
        job.done();
}
