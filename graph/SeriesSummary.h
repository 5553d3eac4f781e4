#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The lowest and highest value of one series over blocks of samples, kept up
// to date as values arrive, so that the lowest and highest value of any range
// of samples is found without reading the samples inside it: blocks of 32
// samples, then blocks of 256, 2048, ... built from eight of the level below,
// so that a range reads a few neighbouring blocks of each level. Each block
// costs two floats, so a series costs under 0.3 bytes a sample.
//
// The values are kept as floats. As long as every value is a float exactly
// (the temperatures, the floats of a sample, small integers), a range's answer
// is exact; once one is not (a time counter beyond 2^24), ranges are read from
// the samples themselves, exact but slower.
class SeriesSummary {
public:
    static constexpr std::int64_t kBlock = 32;
    static constexpr std::size_t kFanOut = 8;

    struct MinMax {
        double min;
        double max;
    };

    // The value of the next sample, which must not be a NaN. Inline: it is
    // called for every trace of every new sample.
    void Append(double value) {
        const auto f = static_cast<float>(value);
        if (static_cast<double>(f) != value)
            exact_ = false;
        open_ = size_ % kBlock == 0 ? Block{f, f} : Join(open_, {f, f});
        ++size_;
        if (size_ % kBlock == 0)
            Close(open_);
    }
    // values[0] .. values[count - 1], as many Append(value) calls would.
    void Append(const double* values, std::int64_t count);
    void Clear();

    std::int64_t Size() const { return size_; }
    bool Exact() const { return exact_; }

    // The lowest and highest value of samples t0 .. t1 - 1 (t0 < t1). Samples
    // outside the whole blocks are read through `values(t)`.
    template <class Values>
    MinMax Range(std::int64_t t0, std::int64_t t1, const Values& values) const;

    // Asks for the blocks that a range starting or ending at t reads.
    void Prefetch(std::int64_t t) const {
        std::size_t at = static_cast<std::size_t>(t / kBlock);
        for (std::size_t level = 0; level < levels_.size() && level < 2; ++level, at /= kFanOut) {
            if (at < levels_[level].size())
                __builtin_prefetch(&levels_[level][at]);
        }
    }

    // Bytes held, for the memory accounting of the history.
    std::size_t MemoryBytes() const;

private:
    struct Block {
        float min;
        float max;
    };

    static Block Join(const Block& a, const Block& b) {
        return {a.min < b.min ? a.min : b.min, a.max > b.max ? a.max : b.max};
    }
    void Close(Block done);
    static void Take(MinMax& m, double lo, double hi) {
        m.min = lo < m.min ? lo : m.min;
        m.max = hi > m.max ? hi : m.max;
    }
    template <class Values>
    static void TakeSamples(MinMax& m, std::int64_t t0, std::int64_t t1, const Values& values) {
        double lo = m.min;
        double hi = m.max;
        for (std::int64_t t = t0; t < t1; ++t) {
            const double v = values(t);
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
        }
        m.min = lo;
        m.max = hi;
    }

    // Blocks of one level in chunks of fixed size: growing never moves them,
    // and no more than one chunk stands unused.
    class Blocks {
    public:
        // Chunks of 2^shift blocks: smaller for the shorter upper levels.
        explicit Blocks(int shift) : shift_(shift) {}
        std::size_t size() const { return size_; }
        const Block& operator[](std::size_t i) const {
            return chunks_[i >> shift_][i & ((std::size_t{1} << shift_) - 1)];
        }
        const Block& back() const { return (*this)[size_ - 1]; }
        void push_back(const Block& b) {
            const std::size_t chunk = std::size_t{1} << shift_;
            if (size_ % chunk == 0)
                chunks_.push_back(std::make_unique<Block[]>(chunk));
            chunks_.back()[size_ % chunk] = b;
            ++size_;
        }
        std::size_t MemoryBytes() const {
            return chunks_.capacity() * sizeof(void*) +
                   chunks_.size() * (std::size_t{1} << shift_) * sizeof(Block);
        }

    private:
        int shift_;
        std::vector<std::unique_ptr<Block[]>> chunks_;
        std::size_t size_ = 0;
    };

    std::vector<Blocks> levels_;  // whole blocks only
    Block open_{0.0f, 0.0f};      // the block being filled
    std::int64_t size_ = 0;
    bool exact_ = true;
};

template <class Values>
SeriesSummary::MinMax SeriesSummary::Range(std::int64_t t0, std::int64_t t1,
                                           const Values& values) const {
    const double first = values(t0);
    const double last = values(t1 - 1);
    MinMax m{first < last ? first : last, first < last ? last : first};
    const std::int64_t whole = levels_.empty() ? 0 : static_cast<std::int64_t>(levels_[0].size());
    std::int64_t b0 = (t0 + kBlock - 1) / kBlock;
    std::int64_t b1 = t1 / kBlock;
    if (b1 > whole)
        b1 = whole;
    if (!exact_ || b0 >= b1) {
        TakeSamples(m, t0 + 1, t1 - 1, values);
        return m;
    }
    const std::int64_t headEnd = b0 * kBlock;
    const std::int64_t tailStart = b1 * kBlock;
    // From level 0 up: the blocks at the ends of the range at this level, then
    // the rest as whole blocks of the next level.
    std::size_t lo = static_cast<std::size_t>(b0);
    std::size_t hi = static_cast<std::size_t>(b1);
    for (std::size_t level = 0; lo < hi; ++level) {
        const Blocks& blocks = levels_[level];
        auto take = [&](std::size_t from, std::size_t to) {
            for (std::size_t i = from; i < to; ++i)
                Take(m, blocks[i].min, blocks[i].max);
        };
        const std::size_t upLo = (lo + kFanOut - 1) / kFanOut;
        const std::size_t upHi = hi / kFanOut;
        if (level + 1 >= levels_.size() || upLo >= upHi) {
            take(lo, hi);
            break;
        }
        take(lo, upLo * kFanOut);
        take(upHi * kFanOut, hi);
        lo = upLo;
        hi = upHi;
    }
    // The samples before and after the whole blocks lie in one block each;
    // they are read only when that block reaches beyond what is known, since
    // otherwise they cannot change the answer.
    auto part = [&](std::int64_t from, std::int64_t to, std::int64_t block) {
        if (from >= to)
            return;
        if (block < whole) {
            const Block& b = levels_[0][static_cast<std::size_t>(block)];
            if (b.min >= m.min && b.max <= m.max)
                return;
        }
        TakeSamples(m, from, to, values);
    };
    part(t0 + 1, headEnd, b0 - 1);
    part(tailStart, t1 - 1, b1);
    return m;
}
