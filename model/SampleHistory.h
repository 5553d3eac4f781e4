#pragma once

#include "model/DataSample.h"

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

// The sample history, oldest first. Samples live in fixed-size chunks, so an
// append never moves or copies the samples before it: the cost of one append
// stays the same at ten samples and at ten million, and a reference to a
// sample stays valid until the history is cleared.
class SampleHistory {
public:
    // 4096 samples of 28 bytes: 112 KiB a chunk.
    static constexpr std::size_t kChunkShift = 12;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = DataSample;
        using difference_type = std::ptrdiff_t;
        using pointer = const DataSample*;
        using reference = const DataSample&;

        const_iterator() = default;
        reference operator*() const { return (*history_)[index_]; }
        pointer operator->() const { return &(*history_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        bool operator==(const const_iterator& other) const { return index_ == other.index_; }
        bool operator!=(const const_iterator& other) const { return index_ != other.index_; }

    private:
        friend class SampleHistory;
        const_iterator(const SampleHistory* history, std::size_t index)
            : history_(history), index_(index) {}

        const SampleHistory* history_ = nullptr;
        std::size_t index_ = 0;
    };

    // Throws std::bad_alloc when a new chunk cannot be had; the history is
    // then as it was.
    void push_back(const DataSample& sample);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Samples the chunks held now can take.
    std::size_t capacity() const { return chunks_.size() * kChunkSize; }

    const DataSample& operator[](std::size_t index) const {
        return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
    }
    DataSample& operator[](std::size_t index) {
        return chunks_[index >> kChunkShift][index & (kChunkSize - 1)];
    }
    const DataSample& back() const { return (*this)[size_ - 1]; }

    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    // Drops every sample and gives the memory back.
    void clear();
    void swap(SampleHistory& other) noexcept;

private:
    // A chunk's storage is taken unfilled: its pages are first touched by the
    // appends that fill them, not all at once by the append that needs it.
    struct ChunkRelease {
        void operator()(DataSample* chunk) const;
    };
    using Chunk = std::unique_ptr<DataSample[], ChunkRelease>;

    std::vector<Chunk> chunks_;
    std::size_t size_ = 0;
};
