#pragma once

#include "engine/JobProgress.h"

#include <QString>

#include <functional>

class BlockLink;

// One piece of work with the unit. `work` runs where the link lives, possibly
// on another thread: it uses only the link and what it captured by value, and
// leaves its results in captured state for `done`. `done` runs afterwards on
// the thread that posted the job; it alone touches the document and widgets.
struct UnitJob {
    // Names the job in the progress dialog of the commands' gate.
    QString title;
    std::function<void(BlockLink& link, JobProgress& progress)> work;
    std::function<void()> done;
    // Whether the operator sees the wait cursor while the job is posted or runs.
    bool waitCursor = true;
};
