/*
 * Carries work from the owner's thread to a single worker and brings each done back through the
 * owner's event loop. Post() fills queue_, Loop() runs an item with the lock released and moves
 * its done to finished_, and DeliverFinished() empties that. One mutex guards both queues, the
 * flags and the count.
 */
#include "concurrency/WorkerThread.h"

#include <QMetaObject>

#include <pthread.h>

#include <utility>

WorkerThread::WorkerThread(const char* name) : name_(name), thread_([this] { Loop(); }) {}

WorkerThread::~WorkerThread() {
    Finish();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Finish() has already run what was queued, so the worker wakes to an empty queue and returns.
    wake_.notify_all();
    thread_.join();
}

bool WorkerThread::Post(std::function<void()> work, std::function<void()> done) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (refusing_)
            return false;
        queue_.push_back(Item{std::move(work), std::move(done)});
    }
    wake_.notify_one();
    return true;
}

void WorkerThread::Loop() {
    // Names of at most 15 characters.
    pthread_setname_np(pthread_self(), name_.substr(0, 15).c_str());
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        // An empty queue here means stopping_ is set; work still queued is run before the thread
        // ends.
        if (queue_.empty())
            return;
        Item item = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        lock.unlock();
        if (item.work)
            item.work();
        item.work = nullptr;  // whatever it captured goes on this thread
        lock.lock();
        // Cleared under the same lock that stores the done, so whoever WaitIdle() releases finds
        // it in finished_.
        running_ = false;
        finished_.push_back(std::move(item.done));
        // Posted while holding the lock, so that Finish() cannot drop the
        // context between the push and the call.
        QMetaObject::invokeMethod(
            &context_, [this] { DeliverFinished(); }, Qt::QueuedConnection);
        if (queue_.empty())
            idle_.notify_all();
    }
}

void WorkerThread::DeliverFinished() {
    for (;;) {
        std::function<void()> done;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (finished_.empty())
                return;
            done = std::move(finished_.front());
            finished_.pop_front();
            // Counted before the lock is released, so Busy() has no moment at which a done is in
            // neither place.
            ++delivering_;
        }
        if (done)
            done();
        std::lock_guard<std::mutex> lock(mutex_);
        --delivering_;
    }
}

// Never call this from posted work: running_ stays true until that work returns.
void WorkerThread::WaitIdle() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void WorkerThread::DeliverAll() {
    // A done may post more work; that runs and is delivered too.
    for (;;) {
        WaitIdle();
        DeliverFinished();
        std::lock_guard<std::mutex> lock(mutex_);
        if (queue_.empty() && !running_ && finished_.empty())
            return;
    }
}

void WorkerThread::Finish() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        refusing_ = true;
    }
    DeliverAll();
}

bool WorkerThread::Busy() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return running_ || !queue_.empty() || !finished_.empty() || delivering_ > 0;
}
