#include "graph/SeriesSummary.h"

#include <algorithm>

void SeriesSummary::Append(const double* values, std::int64_t count) {
    std::int64_t i = 0;
    while (i < count && size_ % kBlock != 0)
        Append(values[i++]);
    // Whole blocks at once, each value joined as Append(value) joins it.
    for (; count - i >= kBlock; i += kBlock) {
        const double* block = values + i;
        auto f = static_cast<float>(block[0]);
        bool exact = static_cast<double>(f) == block[0];
        Block done{f, f};
        for (std::int64_t k = 1; k < kBlock; ++k) {
            f = static_cast<float>(block[k]);
            exact &= static_cast<double>(f) == block[k];
            done = Join(done, {f, f});
        }
        if (!exact)
            exact_ = false;
        open_ = done;
        size_ += kBlock;
        Close(done);
    }
    while (i < count)
        Append(values[i++]);
}

// A whole block of the lowest level, and those above that it completes.
void SeriesSummary::Close(Block done) {
    for (std::size_t level = 0;; ++level) {
        if (levels_.size() == level)
            levels_.emplace_back(std::max(10 - 3 * static_cast<int>(level), 4));
        Blocks& blocks = levels_[level];
        blocks.push_back(done);
        if (blocks.size() % kFanOut != 0)
            break;
        // Eight whole blocks make one of the level above.
        for (std::size_t i = blocks.size() - kFanOut; i + 1 < blocks.size(); ++i)
            done = Join(done, blocks[i]);
    }
}

void SeriesSummary::Clear() {
    levels_.clear();
    open_ = {0.0f, 0.0f};
    size_ = 0;
    exact_ = true;
}

std::size_t SeriesSummary::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + levels_.capacity() * sizeof(Blocks);
    for (const Blocks& blocks : levels_)
        bytes += blocks.MemoryBytes();
    return bytes;
}
