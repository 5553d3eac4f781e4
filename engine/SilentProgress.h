#pragma once

#include "engine/JobProgress.h"

// Progress that nobody watches.
class SilentProgress : public JobProgress {
public:
    void Step(const QString&) override {}
};
