#pragma once

#include "model/SpareChunks.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// How a column kept in chunks of `size` values takes many at once.
namespace chunk_append {

// Room in `chunk` for `wanted` more values, or up to `size`, made by
// doubling: a short column's first chunk takes little.
template <typename T>
void Reserve(std::vector<T>& chunk, std::size_t wanted, std::size_t size) {
    const std::size_t needed = std::min(size, chunk.size() + wanted);
    if (chunk.capacity() < needed) {
        std::size_t capacity = std::max<std::size_t>(chunk.capacity(), 1);
        while (capacity < needed)
            capacity *= 2;
        chunk.reserve(std::min(capacity, size));
    }
}

// Appends `count` values a piece at a time: `room(left)` gives the chunk the
// next of them go to, not full, and `put(chunk, done, n)` appends n of them
// there, after the `done` appended before.
template <class Room, class Put>
void InPieces(std::int64_t count, std::size_t size, Room room, Put put) {
    auto left = static_cast<std::size_t>(std::max<std::int64_t>(count, 0));
    for (std::size_t done = 0; left > 0;) {
        auto& chunk = room(left);
        const std::size_t n = std::min(left, size - chunk.size());
        put(chunk, done, n);
        done += n;
        left -= n;
    }
}

}  // namespace chunk_append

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
        chunk_append::InPieces(
            count, kChunkSize,
            [this](std::size_t wanted) -> std::vector<T>& { return Room(wanted); },
            [value](std::vector<T>& chunk, std::size_t, std::size_t n) {
                chunk.insert(chunk.end(), n, value);
            });
        size_ += std::max<std::int64_t>(count, 0);
    }
    // Appends values[0] .. values[count - 1], as many Append() calls would.
    void Append(const T* values, std::int64_t count) {
        chunk_append::InPieces(
            count, kChunkSize,
            [this](std::size_t wanted) -> std::vector<T>& { return Room(wanted); },
            [values](std::vector<T>& chunk, std::size_t done, std::size_t n) {
                chunk.insert(chunk.end(), values + done, values + done + n);
            });
        size_ += std::max<std::int64_t>(count, 0);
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
        chunk_append::Reserve(chunks_.back(), wanted, kChunkSize);
        return chunks_.back();
    }

    std::vector<std::vector<T>> chunks_;
    std::int64_t size_ = 0;
};
