/*
 * Packs float columns, reads them back and compares bit patterns instead of values, so that minus
 * zero counts as a difference. The chunk test sends each entry of Shapes() through
 * PackedChunk::Pack and reads it by index, as a whole copy and as a partial copy, then bounds its
 * memory. The column test appends, fills, takes full chunks out, installs them packed and appends
 * again, while a plain vector takes the same values as the reference.
 */
#include "model/PackedFloats.h"
#include "model/PackedChunk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

// A copy is a double, so a signalling NaN comes back as a quiet one.
bool SameCopy(double copied, float value) {
    // Narrowing back to float is exact for a double that began as a float, so the bits still tell
    // -0.0f from 0.0f.
    return std::isnan(value) ? std::isnan(copied)
                             : std::bit_cast<std::uint32_t>(static_cast<float>(copied)) ==
                                   std::bit_cast<std::uint32_t>(value);
}

// Every float back bit for bit, read one by one and copied as a range.
void ExpectSameBits(const PackedChunk& packed, const std::vector<float>& values) {
    // The ASSERT macros return only from this helper; the calling test goes on with its next
    // check.
    ASSERT_EQ(packed.Size(), values.size());
    std::vector<double> copied(values.size());
    packed.Copy(0, values.size(), copied.data());
    for (std::size_t i = 0; i < values.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(packed[i]), std::bit_cast<std::uint32_t>(values[i]))
            << "value " << i << " " << values[i];
        ASSERT_TRUE(SameCopy(copied[i], values[i])) << "copy " << i;
    }
}

struct Shape {
    std::string name;
    std::vector<float> values;
    // For 4096 equal values a limit of 1 allows 512 bytes in all; for a single value a limit of
    // 200 allows 25 bytes, as the headers fall on it alone.
    double mostBitsAValue;  // what packing may take at most, headers included
};

// `value` is a plain function pointer, so only lambdas without captures can be passed.
std::vector<float> Made(std::size_t n, float (*value)(std::size_t)) {
    std::vector<float> v(n);
    for (std::size_t i = 0; i < n; ++i)
        v[i] = value(i);
    return v;
}

std::vector<Shape> Shapes() {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    // The constant seed gives the same noise on each run, so a failing value can be found again.
    std::mt19937 random(7);
    std::vector<float> noise(1000);
    for (float& v : noise)
        v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // Steps of 0.25 from 20.0, broken by three special values. The partial copy of values 70 to
    // 219 crosses the two at 130 and 131; the infinity at 290 is met only by the whole reads.
    std::vector<float> mixed = Made(300, [](std::size_t i) { return 20.0f + i * 0.25f; });
    mixed[130] = kNaN;
    mixed[131] = -0.0f;
    mixed[290] = kInf;
    return {
        {"a temperature rising by hundredths",
         Made(5000, [](std::size_t i) { return static_cast<float>(75.0 + i * 0.06); }), 14},
        {"two decimals with a little noise",
         Made(5000,
              [](std::size_t i) {
                  // Rounds to hundredths: for i = 1, 40.644 becomes 40.64. The results lie between
                  // 39.00 and 41.00, so there are at most 201 different ones.
                  return static_cast<float>(std::round((40.0 + std::sin(i * 0.7)) * 100) / 100);
              }),
         10},
        {"one value", std::vector<float>(4096, 68.75f), 1},
        {"not logged", std::vector<float>(4096, kNaN), 1},
        {"outputs 0 or 100", Made(1000, [](std::size_t i) { return i % 7 < 3 ? 0.0f : 100.0f; }),
         9},
        {"four decimals", Made(700, [](std::size_t i) { return static_cast<float>(i * 1e-4); }),
         17},
        {"whole numbers over the 32-bit range",
         Made(256, [](std::size_t i) { return i % 2 ? 2.0e9f : -2.0e9f; }), 34},
        {"beyond 32-bit steps", Made(256, [](std::size_t i) { return 1e12f + i * 65536.0f; }), 34},
        {"tiny and odd floats", Made(300, [](std::size_t i) { return 1e-40f * (i + 1); }), 34},
        {"NaN, minus zero and infinity among steps", mixed, 34},
        {"any bits", noise, 34},
        {"one", {3.5f}, 200},
        {"none", {}, 0},
        {"a part of a group", Made(131, [](std::size_t i) { return i * 0.5f; }), 20},
    };
}

}  // namespace

TEST(PackedChunk, GivesEveryFloatBackBitForBitInFewBits) {
    for (const Shape& shape : Shapes()) {
        SCOPED_TRACE(shape.name);
        const PackedChunk packed = PackedChunk::Pack(shape.values.data(), shape.values.size());
        ExpectSameBits(packed, shape.values);
        // Partial ranges start and end inside groups.
        if (shape.values.size() > 200) {
            // The copy covers values 70 to 219, so a shape that enters this branch must hold at
            // least 220; the shortest that does has 256.
            std::vector<double> part(150);
            packed.Copy(70, part.size(), part.data());
            for (std::size_t i = 0; i < part.size(); ++i)
                ASSERT_TRUE(SameCopy(part[i], shape.values[70 + i])) << i;
        }
        // An empty shape would divide by zero, so its limit of 0 is never compared.
        if (!shape.values.empty()) {
            const double bits = 8.0 * static_cast<double>(packed.MemoryBytes()) /
                                static_cast<double>(shape.values.size());
            EXPECT_LE(bits, shape.mostBitsAValue);
        }
    }
}

TEST(PackedFloats, KeepsAColumnAcrossChunksHoweverItIsAppended) {
    constexpr auto kChunk = static_cast<std::int64_t>(PackedFloats::kChunkSize);
    PackedFloats column;
    std::vector<float> expected;
    const auto append = [&](float v) {
        column.Append(v);
        expected.push_back(v);
    };
    // Stops three short of a full chunk, so that the block of 10 straddles the border: 3 values
    // complete the first chunk and 7 open the second. The fill of kChunk + 5 then completes the
    // second and leaves 12 in a third.
    for (std::int64_t i = 0; i < kChunk - 3; ++i)
        append(static_cast<float>(static_cast<double>(i % 1000) / 100.0));
    std::vector<float> block(10, 1.25f);
    column.Append(block.data(), static_cast<std::int64_t>(block.size()));
    expected.insert(expected.end(), block.begin(), block.end());
    column.Fill(std::numeric_limits<float>::quiet_NaN(), kChunk + 5);
    expected.insert(expected.end(), kChunk + 5, std::numeric_limits<float>::quiet_NaN());

    // Full chunks are packed elsewhere and put back.
    std::vector<std::pair<std::size_t, PackedChunk>> packed;
    // All full chunks are taken before the first is installed, so the column has several out at
    // once, and HasFull must not report a chunk again once it was taken.
    while (column.HasFull()) {
        auto [chunk, values] = column.TakeFull();
        packed.emplace_back(chunk, PackedChunk::Pack(values.data(), values.size()));
    }
    EXPECT_EQ(packed.size(), 2u);
    // The number that TakeFull gave with the values says where the packed chunk belongs.
    for (auto& [chunk, values] : packed)
        column.Install(chunk, std::move(values));
    column.PackRest();
    // Appending after the end unpacks the last chunk again.
    append(99.5f);
    append(-3.0f);
    column.PackRest();

    ASSERT_EQ(column.Size(), static_cast<std::int64_t>(expected.size()));
    std::vector<double> copied(expected.size());
    column.Copy(0, column.Size(), copied.data());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(std::bit_cast<std::uint32_t>(column[static_cast<std::int64_t>(i)]),
                  std::bit_cast<std::uint32_t>(expected[i]))
            << i;
        ASSERT_TRUE(SameCopy(copied[i], expected[i])) << i;
    }
    // Plain floats would take four times this bound.
    EXPECT_LT(column.MemoryBytes(), expected.size());  // under a byte a value
}
