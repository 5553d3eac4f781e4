#pragma once

#include "engine/UnitJob.h"

// Runs jobs with the unit one after another, in the order they were posted.
class UnitJobRunner {
public:
    virtual ~UnitJobRunner() = default;
    virtual void Run(UnitJob job) = 0;
    // A job is posted or running.
    virtual bool Busy() const = 0;
};
