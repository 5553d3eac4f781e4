#pragma once

#include "engine/UnitJob.h"
#include "engine/UnitJobRunner.h"

// Runs each job at once on the caller's thread: for korvelctl and tests.
class DirectJobRunner : public UnitJobRunner {
public:
    explicit DirectJobRunner(BlockLink& link) : link_(link) {}

    void Run(UnitJob job) override;
    bool Busy() const override { return running_; }

private:
    BlockLink& link_;
    bool running_ = false;
};
