#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Floats kept in as few bits as they allow without losing one: in groups of
// kGroup, each group either as whole numbers of one decimal step (1, 0.1, ...
// 0.0001) stored as bits above the group's least, or as the floats' own bits.
// A log's values are written with a few decimals and change little from one
// sample to the next, so a group usually takes a few bits a value; one that
// is all the same takes none. Every float comes back bit for bit.
class PackedChunk {
public:
    static constexpr std::size_t kGroup = 128;

    static PackedChunk Pack(const float* values, std::size_t count);

    std::size_t Size() const { return size_; }
    float operator[](std::size_t index) const;
    // Values first .. first + count - 1 into `out`.
    void Copy(std::size_t first, std::size_t count, double* out) const;
    // The floats, unpacked.
    std::vector<float> Unpack() const;

    std::size_t MemoryBytes() const;

private:
    struct Group {
        std::int32_t base;   // the least step count; for kOwnBits, added to the bits
        std::uint32_t at;    // its first byte in bytes_
        std::uint8_t scale;  // index into the decimal steps, or kOwnBits
        std::uint8_t bits;   // a value's width, 0 .. 32
    };
    static constexpr std::uint8_t kOwnBits = 0xFF;

    void PackGroup(const float* values, std::size_t count);
    // Appends `count` values of `bits` bits each to bytes_.
    void PutBits(const std::uint32_t* values, std::size_t count, std::uint8_t bits);
    void PutWord(std::uint32_t word, unsigned bytes);
    std::uint32_t Bits(const Group& group, std::size_t index) const;
    float Decode(const Group& group, std::size_t index) const;
    void CopyGroup(const Group& group, std::size_t from, std::size_t count, double* out) const;

    std::vector<Group> groups_;
    std::vector<std::uint8_t> bytes_;  // with room to read 8 bytes at any value
    std::size_t size_ = 0;
};
