#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <vector>

// Chunks of ChunkedValues<T> whose memory is touched already, made ahead by
// threads with time to spare (the workers of a reading), so that the thread
// that fills them takes no page faults for them. At most kMost are kept.
template <typename T>
class SpareChunks {
public:
    static constexpr std::size_t kMost = 64;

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

// A column of values kept in fixed-size chunks: appending never moves what is
// stored, and a long column needs no single large block of memory.
template <typename T>
class ChunkedValues {
public:
    static constexpr int kChunkShift = 16;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

    void Append(T value) {
        if (chunks_.empty() || chunks_.back().size() == kChunkSize)
            NewChunk();
        chunks_.back().push_back(value);
        ++size_;
    }
    // Appends `count` copies of `value`.
    void Fill(T value, std::int64_t count) {
        auto left = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
        while (left > 0) {
            std::vector<T>& chunk = Room(left);
            const std::size_t n = std::min(left, kChunkSize - chunk.size());
            chunk.insert(chunk.end(), n, value);
            size_ += static_cast<std::int64_t>(n);
            left -= n;
        }
    }
    // Appends values[0] .. values[count - 1], as many Append() calls would.
    void Append(const T* values, std::int64_t count) {
        auto left = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
        while (left > 0) {
            std::vector<T>& chunk = Room(left);
            const std::size_t n = std::min(left, kChunkSize - chunk.size());
            chunk.insert(chunk.end(), values, values + n);
            values += n;
            size_ += static_cast<std::int64_t>(n);
            left -= n;
        }
    }

    T operator[](std::int64_t index) const {
        const auto i = static_cast<std::size_t>(index);
        return chunks_[i >> kChunkShift][i & (kChunkSize - 1)];
    }
    std::int64_t Size() const { return size_; }
    // Values first .. first + count - 1, converted to `Out`, into `out`.
    template <typename Out>
    void Copy(std::int64_t first, std::int64_t count, Out* out) const {
        auto i = static_cast<std::size_t>(first);
        const std::size_t end = i + static_cast<std::size_t>(count);
        while (i < end) {
            const std::vector<T>& chunk = chunks_[i >> kChunkShift];
            const std::size_t from = i & (kChunkSize - 1);
            const std::size_t n = std::min(end - i, chunk.size() - from);
            for (std::size_t k = 0; k < n; ++k)
                *out++ = static_cast<Out>(chunk[from + k]);
            i += n;
        }
    }

    // Gives back the unused part of the last chunk, once nothing more is appended.
    void ShrinkToFit() {
        if (!chunks_.empty())
            chunks_.back().shrink_to_fit();
        chunks_.shrink_to_fit();
    }
    std::size_t MemoryBytes() const {
        std::size_t bytes = chunks_.capacity() * sizeof(std::vector<T>);
        for (const std::vector<T>& chunk : chunks_)
            bytes += chunk.capacity() * sizeof(T);
        return bytes;
    }

private:
    void NewChunk() {
        chunks_.emplace_back();
        if (chunks_.size() > 1) {
            chunks_.back() = SpareChunks<T>::Instance().Take();
            chunks_.back().reserve(kChunkSize);
        }
    }
    // The chunk the next values go to, with room for `wanted` of them or up
    // to its end. The first chunk grows by doubling up to kChunkSize, so
    // that a short column takes little; the others are whole at once.
    std::vector<T>& Room(std::size_t wanted) {
        if (chunks_.empty() || chunks_.back().size() == kChunkSize)
            NewChunk();
        std::vector<T>& chunk = chunks_.back();
        const std::size_t needed = std::min(kChunkSize, chunk.size() + wanted);
        if (chunk.capacity() < needed) {
            std::size_t capacity = std::max<std::size_t>(chunk.capacity(), 1);
            while (capacity < needed)
                capacity *= 2;
            chunk.reserve(capacity);
        }
        return chunk;
    }

    std::vector<std::vector<T>> chunks_;
    std::int64_t size_ = 0;
};
