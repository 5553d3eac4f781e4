#pragma once

#include <QObject>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

// One thread that runs posted work strictly in the order it was posted. Each
// piece of work has a `done` that comes back, in the same order, to the thread
// that created this object, through its event loop.
class WorkerThread {
public:
    // `name` names the thread for debuggers and thread sanitizers.
    explicit WorkerThread(const char* name);
    // Finish(), then the thread ends.
    ~WorkerThread();

    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Queues `work` behind everything posted before it. Refused (false,
    // nothing runs) once Finish() has begun.
    bool Post(std::function<void()> work, std::function<void()> done = {});

    // Blocks until all posted work has run; the dones stay queued.
    void WaitIdle();
    // Waits for all posted work, then runs on the calling thread, in order,
    // the dones that have not run yet. Owner thread only.
    void DeliverAll();
    // Refuses new work, then DeliverAll(). Safe to repeat.
    void Finish();

    // Work is queued or running, or a done has not run yet.
    bool Busy() const;

private:
    struct Item {
        std::function<void()> work;
        std::function<void()> done;
    };

    void Loop();
    // Runs the dones of finished work, one at a time, so that a done that
    // opens a dialog (and with it an event loop) lets the later ones run
    // inside it, still in order.
    void DeliverFinished();

    // Lives on the owner's thread; the dones are delivered through it.
    QObject context_;
    std::string name_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Item> queue_;
    std::deque<std::function<void()>> finished_;
    bool running_ = false;
    bool stopping_ = false;
    bool refusing_ = false;
    // Dones handed out of finished_ that are still running.
    int delivering_ = 0;
    // Started last, once everything it uses exists.
    std::thread thread_;
};
