#pragma once

#include "concurrency/MachineWorkers.h"

#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Tasks run on worker threads of its own; their results are taken back in
// the order the tasks were added, so that work done in parallel is put
// together in sequence. The caller keeps the number of tasks in hand bounded
// (Pending()) to bound the memory their results hold.
template <class Result>
class OrderedWork {
public:
    using Task = std::function<Result()>;

    // With `workers` 0: MachineWorkers(), but no more than `most`.
    explicit OrderedWork(unsigned workers = 0, unsigned most = kMostWorkers) {
        if (workers == 0)
            workers = std::clamp(MachineWorkers(), 1u, std::max(most, 1u));
        for (unsigned i = 0; i < workers; ++i)
            threads_.emplace_back([this] { Work(); });
    }
    // Tasks not started are dropped; those running are waited for.
    ~OrderedWork() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        work_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }
    OrderedWork(const OrderedWork&) = delete;
    OrderedWork& operator=(const OrderedWork&) = delete;

    unsigned Workers() const { return static_cast<unsigned>(threads_.size()); }

    void Add(Task task) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            slots_.push_back(std::make_shared<Slot>(Slot{std::move(task), std::nullopt}));
        }
        work_.notify_one();
    }
    // Tasks added and not yet taken back.
    std::size_t Pending() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return slots_.size();
    }
    // The result of the oldest task not yet taken, once it is done.
    Result Take() {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return slots_.front()->result.has_value(); });
        Result result = std::move(*slots_.front()->result);
        slots_.pop_front();
        --started_;
        return result;
    }

private:
    struct Slot {
        Task task;
        std::optional<Result> result;
    };

    void Work() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (true) {
            work_.wait(lock, [this] { return stopping_ || started_ < slots_.size(); });
            if (stopping_)
                return;
            const std::shared_ptr<Slot> slot = slots_[started_++];
            lock.unlock();
            Result result = slot->task();
            lock.lock();
            slot->result.emplace(std::move(result));
            done_.notify_all();
        }
    }

    mutable std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable done_;
    std::deque<std::shared_ptr<Slot>> slots_;  // in the order added
    std::size_t started_ = 0;                  // the first slots_ handed to a worker
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};
