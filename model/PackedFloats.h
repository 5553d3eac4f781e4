#pragma once

#include "model/PackedChunk.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// A column of floats appended in order and kept in chunks of kChunkSize,
// each packed (PackedChunk) once it is full: a long column of a log's values
// takes a few bits a value instead of four bytes. The full chunks may be
// packed elsewhere (TakeFull, Install), for instance on a worker while more
// values arrive; no value is read until every chunk taken is installed.
class PackedFloats {
public:
    static constexpr int kChunkShift = 16;
    static constexpr std::size_t kChunkSize = std::size_t{1} << kChunkShift;

    void Append(float value);
    void Append(const float* values, std::int64_t count);
    // Appends `count` copies of `value`.
    void Fill(float value, std::int64_t count);

    std::int64_t Size() const { return size_; }
    float operator[](std::int64_t index) const;
    // Values first .. first + count - 1 into `out`.
    void Copy(std::int64_t first, std::int64_t count, double* out) const;

    // Whether a full chunk waits to be taken.
    bool HasFull() const { return taken_ + 1 < chunks_.size(); }
    // The oldest full chunk not taken: its number and its values.
    std::pair<std::size_t, std::vector<float>> TakeFull();
    // The last chunk, whether full or not, when it is neither taken nor
    // packed: for packing it elsewhere at the end of the appending.
    bool HasOpen() const { return taken_ < chunks_.size() && !chunks_.back().isPacked; }
    std::pair<std::size_t, std::vector<float>> TakeOpen();
    void Install(std::size_t chunk, PackedChunk packed);
    // Packs here every chunk not taken, the last one too: for the end of the
    // appending (more may still come, at the cost of unpacking the last).
    void PackRest();

    std::size_t MemoryBytes() const;

private:
    struct Chunk {
        std::vector<float> raw;
        PackedChunk packed;
        bool isPacked = false;
    };

    // The chunk the next values go to, with room for one at least.
    std::vector<float>& Room(std::size_t wanted);

    std::vector<Chunk> chunks_;
    std::size_t taken_ = 0;  // chunks before it are taken or packed
    std::int64_t size_ = 0;
};
