/*
 * Appends floats to the last chunk and reads them back whether a chunk is plain or packed.
 * Append() and Fill() get their space from Room(), which opens or reopens the last chunk. taken_
 * divides the chunks: those before it are handed out or packed, the rest still hold floats. A
 * chunk leaves through TakeFull() or TakeOpen(), stays empty meanwhile and comes back through
 * Install().
 */
#include "model/PackedFloats.h"

#include "model/ChunkedValues.h"
#include "model/SpareChunks.h"

#include <algorithm>
#include <cassert>

void PackedFloats::Append(float value) {
    Room(1).push_back(value);
    ++size_;
}

void PackedFloats::Append(const float* values, std::int64_t count) {
    chunk_append::InPieces(
        count, kChunkSize,
        [this](std::size_t wanted) -> std::vector<float>& { return Room(wanted); },
        [values](std::vector<float>& chunk, std::size_t done, std::size_t n) {
            chunk.insert(chunk.end(), values + done, values + done + n);
        });
    // A negative count must not shrink size_.
    size_ += std::max<std::int64_t>(count, 0);
}

void PackedFloats::Fill(float value, std::int64_t count) {
    chunk_append::InPieces(
        count, kChunkSize,
        [this](std::size_t wanted) -> std::vector<float>& { return Room(wanted); },
        [value](std::vector<float>& chunk, std::size_t, std::size_t n) {
            chunk.insert(chunk.end(), n, value);
        });
    size_ += std::max<std::int64_t>(count, 0);
}

std::vector<float>& PackedFloats::Room(std::size_t wanted) {
    if (!chunks_.empty() && chunks_.back().isPacked) {
        // Appending again after PackRest(): the last chunk goes back to floats.
        Chunk& last = chunks_.back();
        // A full chunk stays packed, since unpacking it would leave no room for a new value
        // anyway.
        if (last.packed.Size() == kChunkSize) {
            chunks_.emplace_back();
        } else {
            last.raw = last.packed.Unpack();
            last.packed = PackedChunk();
            last.isPacked = false;
        }
        // A reopened chunk must count as not taken again, or PackRest() would pass over it and
        // leave it as floats.
        taken_ = chunks_.size() - 1;
    }
    if (chunks_.empty() || chunks_.back().raw.size() == kChunkSize) {
        chunks_.emplace_back();
        // The first chunk grows as it fills; the others are whole at once.
        if (chunks_.size() > 1) {
            chunks_.back().raw = SpareChunks<float>::Instance().Take();
            chunks_.back().raw.reserve(kChunkSize);
        }
    }
    chunk_append::Reserve(chunks_.back().raw, wanted, kChunkSize);
    return chunks_.back().raw;
}

float PackedFloats::operator[](std::int64_t index) const {
    const auto i = static_cast<std::size_t>(index);
    const Chunk& chunk = chunks_[i >> kChunkShift];
    // Index 70000 is chunk 1, place 4464 (70000 - 65536).
    const std::size_t at = i & (kChunkSize - 1);
    assert(chunk.isPacked || at < chunk.raw.size());  // not taken and not yet installed
    return chunk.isPacked ? chunk.packed[at] : chunk.raw[at];
}

void PackedFloats::Copy(std::int64_t first, std::int64_t count, double* out) const {
    auto i = static_cast<std::size_t>(first);
    const std::size_t end = i + static_cast<std::size_t>(count);
    while (i < end) {
        const Chunk& chunk = chunks_[i >> kChunkShift];
        const std::size_t from = i & (kChunkSize - 1);
        // Stops at the chunk's end: 10 values from 65530 are 6 from chunk 0 and 4 from chunk 1.
        const std::size_t n = std::min(end - i, kChunkSize - from);
        if (chunk.isPacked) {
            chunk.packed.Copy(from, n, out);
        } else {
            for (std::size_t k = 0; k < n; ++k)
                out[k] = chunk.raw[from + k];
        }
        out += n;
        i += n;
    }
}

// Needs HasFull() to be true. The chunk goes by number because appends may reallocate chunks_
// while it is away.
std::pair<std::size_t, std::vector<float>> PackedFloats::TakeFull() {
    const std::size_t chunk = taken_++;
    return {chunk, std::move(chunks_[chunk].raw)};
}

// Take every full chunk first: taken_ jumps to the end, so one still waiting would be passed over.
// Append nothing before Install(), as Room() would write into the emptied chunk and Install()
// would drop those values.
std::pair<std::size_t, std::vector<float>> PackedFloats::TakeOpen() {
    taken_ = chunks_.size();
    return {taken_ - 1, std::move(chunks_.back().raw)};
}

void PackedFloats::Install(std::size_t chunk, PackedChunk packed) {
    Chunk& place = chunks_[chunk];
    place.raw = std::vector<float>();
    place.packed = std::move(packed);
    place.isPacked = true;
}

void PackedFloats::PackRest() {
    for (; taken_ < chunks_.size(); ++taken_) {
        Chunk& chunk = chunks_[taken_];
        if (!chunk.isPacked)
            Install(taken_, PackedChunk::Pack(chunk.raw.data(), chunk.raw.size()));
    }
    chunks_.shrink_to_fit();
}

std::size_t PackedFloats::MemoryBytes() const {
    std::size_t bytes = chunks_.capacity() * sizeof(Chunk);
    for (const Chunk& chunk : chunks_)
        bytes += chunk.raw.capacity() * sizeof(float) + chunk.packed.MemoryBytes();
    return bytes;
}
