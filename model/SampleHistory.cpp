#include "model/SampleHistory.h"

#include <new>
#include <type_traits>
#include <utility>

// Samples are built in place in raw storage and never destroyed one by one.
static_assert(std::is_trivially_copyable_v<DataSample> &&
              std::is_trivially_destructible_v<DataSample>);
// A long run keeps ten million samples and more in memory.
static_assert(sizeof(DataSample) <= 40, "a sample must stay within 40 bytes");

void SampleHistory::ChunkRelease::operator()(DataSample* chunk) const {
    ::operator delete(chunk);
}

void SampleHistory::push_back(const DataSample& sample) {
    if (size_ == capacity()) {
        Chunk chunk(static_cast<DataSample*>(::operator new(kChunkSize * sizeof(DataSample))));
        // Only the chunk pointers move when their list grows: 8 bytes for
        // every 4096 samples.
        chunks_.push_back(std::move(chunk));
    }
    new (&chunks_[size_ >> kChunkShift][size_ & (kChunkSize - 1)]) DataSample(sample);
    ++size_;
}

void SampleHistory::clear() {
    std::vector<Chunk>().swap(chunks_);
    size_ = 0;
}

void SampleHistory::swap(SampleHistory& other) noexcept {
    chunks_.swap(other.chunks_);
    std::swap(size_, other.size_);
}
