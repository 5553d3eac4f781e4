#include "graph/SeriesSummary.h"

#include <algorithm>

void SeriesSummary::Append(double value) {
    const auto f = static_cast<float>(value);
    if (static_cast<double>(f) != value)
        exact_ = false;
    if (size_ % kBlock == 0)
        open_ = {f, f};
    else
        open_ = Join(open_, {f, f});
    ++size_;
    if (size_ % kBlock != 0)
        return;
    Block done = open_;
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
