#include "model/PackedChunk.h"

#include "model/LittleEndian.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

namespace {

// A group's values are whole numbers of one of these steps.
constexpr std::array<double, 5> kStepsPerUnit{1.0, 10.0, 100.0, 1000.0, 10000.0};
constexpr std::array<double, 5> kStepSize{1.0, 0.1, 0.01, 0.001, 0.0001};
// Bytes past the last value, so that a value is always read as 8 bytes.
constexpr std::size_t kTail = 8;
// Added and taken away again, it rounds a double below 2^51 to a whole
// number, ties to even, as the default rounding does, in a way the compiler
// can do for many values at once.
constexpr double kRounder = 6755399441055744.0;  // 1.5 * 2^52
constexpr double kMostSteps = std::numeric_limits<std::int32_t>::max();

// The float the decoder makes of `steps`: packing keeps only values that
// come back bit for bit this way.
float FromSteps(double steps, std::size_t scale) {
    return static_cast<float>(steps * kStepSize[scale]);
}

// Whether `value` is `steps` whole steps of the scale, read back bit for bit.
bool IsSteps(float value, double steps, std::size_t scale) {
    return std::fabs(steps) <= kMostSteps &&
           std::bit_cast<std::uint32_t>(FromSteps(steps, scale)) ==
               std::bit_cast<std::uint32_t>(value);
}

double StepsOf(float value, std::size_t scale) {
    return (static_cast<double>(value) * kStepsPerUnit[scale] + kRounder) - kRounder;
}

// Whether every value is a whole number of steps of the scale; their step
// counts into `steps`.
bool InSteps(const float* values, std::size_t count, std::size_t scale, double* steps) {
    if (!IsSteps(values[0], StepsOf(values[0], scale), scale))
        return false;
    bool all = true;
    for (std::size_t i = 0; i < count; ++i) {
        steps[i] = StepsOf(values[i], scale);
        all &= IsSteps(values[i], steps[i], scale);
    }
    return all;
}

bool AllSameBits(const float* values, std::size_t count) {
    const std::uint32_t first = std::bit_cast<std::uint32_t>(values[0]);
    bool same = true;
    for (std::size_t i = 1; i < count; ++i)
        same &= std::bit_cast<std::uint32_t>(values[i]) == first;
    return same;
}

std::uint8_t WidthOf(std::uint64_t span) {
    std::uint8_t bits = 0;
    while (span >> bits)
        ++bits;
    return bits;
}

}  // namespace

PackedChunk PackedChunk::Pack(const float* values, std::size_t count) {
    PackedChunk chunk;
    chunk.groups_.reserve((count + kGroup - 1) / kGroup);
    for (std::size_t i = 0; i < count; i += kGroup)
        chunk.PackGroup(values + i, std::min(kGroup, count - i));
    chunk.bytes_.resize(chunk.bytes_.size() + kTail);
    chunk.bytes_.shrink_to_fit();
    chunk.groups_.shrink_to_fit();
    chunk.size_ = count;
    return chunk;
}

void PackedChunk::PackGroup(const float* values, std::size_t count) {
    Group group{0, static_cast<std::uint32_t>(bytes_.size()), kOwnBits, 32};
    if (AllSameBits(values, count)) {
        group.base = static_cast<std::int32_t>(std::bit_cast<std::uint32_t>(values[0]));
        group.bits = 0;
        groups_.push_back(group);
        return;
    }
    double steps[kGroup];
    for (std::size_t s = 0; s < kStepsPerUnit.size(); ++s) {
        if (InSteps(values, count, s, steps)) {
            const auto [lo, hi] = std::minmax_element(steps, steps + count);
            group.scale = static_cast<std::uint8_t>(s);
            group.base = static_cast<std::int32_t>(*lo);
            group.bits = WidthOf(static_cast<std::uint64_t>(*hi - *lo));
            break;
        }
    }
    groups_.push_back(group);
    std::uint32_t packed[kGroup];
    for (std::size_t i = 0; i < count; ++i) {
        packed[i] =
            group.scale == kOwnBits
                ? std::bit_cast<std::uint32_t>(values[i])
                : static_cast<std::uint32_t>(static_cast<std::int64_t>(steps[i]) - group.base);
    }
    PutBits(packed, count, group.bits);
}

void PackedChunk::PutBits(const std::uint32_t* values, std::size_t count, std::uint8_t bits) {
    std::uint64_t pending = 0;
    unsigned filled = 0;
    for (std::size_t i = 0; i < count; ++i) {
        pending |= static_cast<std::uint64_t>(values[i]) << filled;
        filled += bits;
        if (filled >= 32) {
            PutWord(static_cast<std::uint32_t>(pending), 4);
            pending >>= 32;
            filled -= 32;
        }
    }
    PutWord(static_cast<std::uint32_t>(pending), (filled + 7) / 8);
}

void PackedChunk::PutWord(std::uint32_t word, unsigned bytes) {
    for (unsigned b = 0; b < bytes; ++b)
        bytes_.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
}

std::uint32_t PackedChunk::Bits(const Group& group, std::size_t index) const {
    if (group.bits == 0)
        return 0;
    const std::size_t bit = index * group.bits;
    const std::uint64_t word = LittleEndian::GetU64(bytes_, group.at + bit / 8);
    const std::uint64_t mask = (std::uint64_t{1} << group.bits) - 1;
    return static_cast<std::uint32_t>((word >> (bit % 8)) & mask);
}

float PackedChunk::Decode(const Group& group, std::size_t index) const {
    const std::uint32_t bits = Bits(group, index);
    if (group.scale == kOwnBits)
        return std::bit_cast<float>(static_cast<std::uint32_t>(group.base) + bits);
    return FromSteps(static_cast<double>(static_cast<std::int64_t>(group.base) + bits),
                     group.scale);
}

float PackedChunk::operator[](std::size_t index) const {
    return Decode(groups_[index / kGroup], index % kGroup);
}

void PackedChunk::Copy(std::size_t first, std::size_t count, double* out) const {
    std::size_t i = first;
    const std::size_t end = first + count;
    while (i < end) {
        const std::size_t stop = std::min(end, (i / kGroup + 1) * kGroup);
        CopyGroup(groups_[i / kGroup], i % kGroup, stop - i, out);
        out += stop - i;
        i = stop;
    }
}

// Decode() for values `from` .. `from + count - 1` of one group, each kind
// of group in a loop of its own.
void PackedChunk::CopyGroup(const Group& group, std::size_t from, std::size_t count,
                            double* out) const {
    if (group.bits == 0) {
        std::fill(out, out + count, static_cast<double>(Decode(group, 0)));
        return;
    }
    if (group.scale == kOwnBits) {
        for (std::size_t k = 0; k < count; ++k)
            out[k] = Decode(group, from + k);
        return;
    }
    const double step = kStepSize[group.scale];
    const auto base = static_cast<double>(group.base);
    const std::span<const std::uint8_t> bytes(bytes_.data() + group.at, bytes_.size() - group.at);
    const std::uint64_t mask = (std::uint64_t{1} << group.bits) - 1;
    for (std::size_t k = from; k < from + count; ++k) {
        const std::size_t bit = k * group.bits;
        const std::uint64_t word = LittleEndian::GetU64(bytes, bit / 8);
        const auto steps = static_cast<double>((word >> (bit % 8)) & mask);
        *out++ = static_cast<float>((base + steps) * step);
    }
}

std::vector<float> PackedChunk::Unpack() const {
    std::vector<float> values(size_);
    for (std::size_t i = 0; i < size_; ++i)
        values[i] = (*this)[i];
    return values;
}

std::size_t PackedChunk::MemoryBytes() const {
    return groups_.capacity() * sizeof(Group) + bytes_.capacity();
}
