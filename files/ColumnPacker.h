#pragma once

#include "concurrency/OrderedWork.h"
#include "model/PackedChunk.h"
#include "model/PackedFloats.h"

#include <cstddef>
#include <memory>
#include <vector>

// Packs the full chunks of a run's columns on threads of its own while the
// run is read, so that the reading thread only hands them over. At most
// kInFlight chunks wait at a time, which bounds the memory of the floats not
// packed yet; the threads start with the first full chunk.
class ColumnPacker {
public:
    static constexpr std::size_t kInFlight = 16;
    static constexpr unsigned kWorkers = 2;

    // Hands over every full chunk of columns[column].
    void PackFull(std::vector<PackedFloats>& columns, std::size_t column);
    // Packs what is left of each column (on the threads, when they were
    // started), waits for every chunk handed over and puts it in its place.
    void Finish(std::vector<PackedFloats>& columns);

private:
    struct Packed {
        std::size_t column;
        std::size_t chunk;
        PackedChunk values;
    };

    void Hand(std::size_t column, std::size_t chunk, std::vector<float> values);
    void InstallOldest(std::vector<PackedFloats>& columns);

    std::unique_ptr<OrderedWork<Packed>> work_;
};
