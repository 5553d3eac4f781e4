/*
 * Condenses a growing series into joined blocks at several levels, each level's blocks covering
 * twice as many values as those below.
 */
#include "monitor/SeriesSummary.h"

void SeriesSummary::Append(double value) {
    const auto f = static_cast<float>(value);
    // A value that float cannot hold exactly, such as 0.1, clears the flag until Clear.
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
            levels_.emplace_back();
        std::deque<Block>& blocks = levels_[level];
        blocks.push_back(done);
        // An even count completes a pair, which is joined and carried up. The fourth full block
        // thus adds a block to levels 0, 1 and 2.
        if (blocks.size() % 2 != 0)
            break;
        done = Join(blocks[blocks.size() - 2], blocks.back());
    }
}

void SeriesSummary::Clear() {
    levels_.clear();
    open_ = {0.0f, 0.0f};
    size_ = 0;
    exact_ = true;
}

std::size_t SeriesSummary::MemoryBytes() const {
    // A deque allocates in nodes of 512 bytes.
    constexpr std::size_t kNode = 512;
    std::size_t bytes = sizeof(*this);
    for (const std::deque<Block>& blocks : levels_)
        bytes += sizeof(blocks) + (blocks.size() * sizeof(Block) / kNode + 1) * kNode;
    return bytes;
}
