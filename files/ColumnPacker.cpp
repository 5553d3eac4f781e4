#include "files/ColumnPacker.h"

#include "model/SpareChunks.h"

#include <utility>

void ColumnPacker::PackFull(std::vector<PackedFloats>& columns, std::size_t column) {
    PackedFloats& values = columns[column];
    while (values.HasFull()) {
        if (!work_)
            work_ = std::make_unique<OrderedWork<Packed>>(kWorkers);
        auto full = std::make_shared<std::vector<float>>();
        std::size_t chunk = 0;
        std::tie(chunk, *full) = values.TakeFull();
        work_->Add([column, chunk, full] {
            Packed packed{column, chunk, PackedChunk::Pack(full->data(), full->size())};
            // Its memory is touched already: the next chunk takes it.
            SpareChunks<float>::Instance().Give(std::move(*full));
            return packed;
        });
        while (work_->Pending() > kInFlight)
            InstallOldest(columns);
    }
}

void ColumnPacker::InstallOldest(std::vector<PackedFloats>& columns) {
    Packed packed = work_->Take();
    columns[packed.column].Install(packed.chunk, std::move(packed.values));
}

void ColumnPacker::Finish(std::vector<PackedFloats>& columns) {
    while (work_ && work_->Pending() > 0)
        InstallOldest(columns);
    work_.reset();
    for (PackedFloats& values : columns)
        values.PackRest();
}
