#pragma once

#include <algorithm>
#include <cstddef>
#include <mutex>
#include <vector>

// Chunks of a ChunkedValues<T> whose memory is touched already, made ahead by
// threads with time to spare (the workers of a reading), so that the thread
// that fills them takes no page faults for them. At most kMost are kept.
template <typename T>
class SpareChunks {
public:
    static constexpr std::size_t kMost = 16;

    static SpareChunks& Instance() {
        static SpareChunks spare;
        return spare;
    }
    // Makes chunks of `size` values for `values` more values to come.
    void Prepare(std::size_t values, std::size_t size) {
        std::size_t make = 0;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            owed_ += values;
            make = std::min(owed_ / size, kMost - std::min(kMost, chunks_.size()));
            owed_ -= make * size;
        }
        for (std::size_t i = 0; i < make; ++i) {
            std::vector<T> chunk(size);  // every page written once
            chunk.clear();
            const std::lock_guard<std::mutex> lock(mutex_);
            chunks_.push_back(std::move(chunk));
        }
    }
    // A chunk made ahead, or an empty vector when there is none.
    std::vector<T> Take() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (chunks_.empty())
            return {};
        std::vector<T> chunk = std::move(chunks_.back());
        chunks_.pop_back();
        return chunk;
    }
    // Takes back a chunk no longer used, for the next Take(), while fewer
    // than kMost are kept.
    void Give(std::vector<T>&& chunk) {
        chunk.clear();
        const std::lock_guard<std::mutex> lock(mutex_);
        if (chunks_.size() < kMost)
            chunks_.push_back(std::move(chunk));
    }
    // Gives the memory of the chunks not taken back.
    void Release() {
        std::vector<std::vector<T>> chunks;
        const std::lock_guard<std::mutex> lock(mutex_);
        std::swap(chunks, chunks_);
        owed_ = 0;
    }

private:
    std::mutex mutex_;
    std::vector<std::vector<T>> chunks_;
    std::size_t owed_ = 0;
};
