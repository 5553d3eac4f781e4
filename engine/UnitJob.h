#pragma once

#include <QString>

#include <functional>

class BlockLink;

// Tells the operator which step of a job is running ("Чтение блока 3 из 8").
class JobProgress {
public:
    virtual ~JobProgress() = default;
    virtual void Step(const QString& text) = 0;
};

// Progress that nobody watches.
class SilentProgress : public JobProgress {
public:
    void Step(const QString&) override {}
};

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

// Runs jobs with the unit one after another, in the order they were posted.
class UnitJobRunner {
public:
    virtual ~UnitJobRunner() = default;
    virtual void Run(UnitJob job) = 0;
    // A job is posted or running.
    virtual bool Busy() const = 0;
};
