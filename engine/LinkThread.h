#pragma once

#include "concurrency/WorkerThread.h"
#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"

// The program's runner of jobs with the unit: one thread that alone uses the
// link (and the port under it) while it exists. Jobs run strictly in the
// order they were posted; their dones come back to the GUI thread by queued
// calls, in the same order. Nothing on the GUI thread waits for the line.
class LinkThread : public UnitJobRunner {
public:
    // `link` must outlive this object and be used by no other thread meanwhile.
    explicit LinkThread(BlockLink& link);
    // Shutdown().
    ~LinkThread() override;

    void Run(UnitJob job) override;
    bool Busy() const override { return worker_.Busy(); }

    // Lets the posted jobs end (each is bounded by the port's timeouts), runs
    // their dones, then refuses further jobs. From then on the link is free
    // for the GUI thread again.
    void Shutdown() { worker_.Finish(); }

private:
    BlockLink& link_;
    WorkerThread worker_{"korvel-link"};
};
