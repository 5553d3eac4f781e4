/*
 * Moves the packing of float chunks off the calling thread and puts the results back into their
 * columns. PackFull is called as a column grows, and Finish once at the end. The workers see only
 * the floats handed to them; the columns are touched by the calling thread alone. Results find
 * their place by column index, so the columns must keep their order until Finish.
 */
#include "files/ColumnPacker.h"

#include "model/SpareChunks.h"

#include <utility>

void ColumnPacker::PackFull(std::vector<PackedFloats>& columns, std::size_t column) {
    PackedFloats& values = columns[column];
    while (values.HasFull()) {
        if (!work_)
            work_ = std::make_unique<OrderedWork<Packed>>(kWorkers);
        auto [chunk, full] = values.TakeFull();
        Hand(column, chunk, std::move(full));
        // The 17th waiting chunk makes the caller take the oldest result, which may belong to
        // another column.
        while (work_->Pending() > kInFlight)
            InstallOldest(columns);
    }
}

void ColumnPacker::Hand(std::size_t column, std::size_t chunk, std::vector<float> values) {
    // Copies of the task share one vector, so the floats themselves are not copied.
    auto shared = std::make_shared<std::vector<float>>(std::move(values));
    work_->Add([column, chunk, shared] {
        Packed packed{column, chunk, PackedChunk::Pack(shared->data(), shared->size())};
        // Its memory is touched already: a next chunk takes it.
        if (shared->capacity() == PackedFloats::kChunkSize)
            SpareChunks<float>::Instance().Give(std::move(*shared));
        return packed;
    });
}

void ColumnPacker::InstallOldest(std::vector<PackedFloats>& columns) {
    Packed packed = work_->Take();
    columns[packed.column].Install(packed.chunk, std::move(packed.values));
}

// If no chunk was ever full, there are no workers and PackRest does all the packing on this
// thread.
void ColumnPacker::Finish(std::vector<PackedFloats>& columns) {
    if (work_) {
        for (std::size_t column = 0; column < columns.size(); ++column) {
            if (columns[column].HasOpen()) {
                auto [chunk, rest] = columns[column].TakeOpen();
                Hand(column, chunk, std::move(rest));
            }
        }
        while (work_->Pending() > 0)
            InstallOldest(columns);
        work_.reset();
    }
    for (PackedFloats& values : columns)
        values.PackRest();
}
