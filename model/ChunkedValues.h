#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

// A column of values kept in fixed-size chunks: appending never moves what is
// stored, and a long column needs no single large block of memory.
template <typename T>
class ChunkedValues {
public:
    static constexpr int kChunkShift = 16;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

    void Append(T value) {
        // The first chunk grows by doubling up to kChunkSize, so that a short
        // column takes little; the others are whole at once.
        if (chunks_.empty() || chunks_.back().size() == kChunkSize) {
            chunks_.emplace_back();
            if (chunks_.size() > 1)
                chunks_.back().reserve(kChunkSize);
        }
        chunks_.back().push_back(value);
        ++size_;
    }
    // Appends `count` copies of `value`.
    void Fill(T value, std::int64_t count) {
        for (std::int64_t i = 0; i < count; ++i)
            Append(value);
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
    std::vector<std::vector<T>> chunks_;
    std::int64_t size_ = 0;
};
