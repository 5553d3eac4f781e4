/*
 * Runs a job's work and then its done callback inside the Run call itself, with running_ cleared
 * between them.
 */
#include "monitor/DirectJobRunner.h"

namespace {
class SilentProgress : public JobProgress {
public:
    void Step(const QString&) override {}
};
}  // namespace

void DirectJobRunner::Run(UnitJob job) {
    SilentProgress progress;
    running_ = true;
    if (job.work)
        job.work(link_, progress);
    running_ = false;
    if (job.done)
        job.done();
}
