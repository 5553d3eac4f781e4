// Packing a log's floats loses nothing: any bytes taken as floats come back
// bit for bit, one by one and as ranges, whatever mix of steps, NaNs and
// odd values they hold.
#include "fuzz/FuzzCheck.h"
#include "model/PackedChunk.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

using fuzz::Check;

namespace {

// A copy is a double, so a signalling NaN comes back as a quiet one.
bool SameCopy(double copied, float value) {
    return value != value ? copied != copied
                          : std::bit_cast<std::uint32_t>(static_cast<float>(copied)) ==
                                std::bit_cast<std::uint32_t>(value);
}

// The first byte chooses how the rest is read: as floats, or as small steps
// of hundredths from a base, so that both ways of packing are reached.
std::vector<float> FloatsOf(const std::uint8_t* data, std::size_t size) {
    std::vector<float> values;
    if (size == 0)
        return values;
    const bool asSteps = data[0] & 1;
    ++data;
    --size;
    if (asSteps) {
        double at = 20.0;
        for (std::size_t i = 0; i < size; ++i) {
            at += (static_cast<int>(data[i]) - 128) * 0.01;
            values.push_back(static_cast<float>(at));
        }
        return values;
    }
    for (std::size_t i = 0; i + 4 <= size; i += 4) {
        float v = 0.0f;
        std::memcpy(&v, data + i, sizeof v);
        values.push_back(v);
    }
    return values;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<float> values = FloatsOf(data, size);
    const PackedChunk packed = PackedChunk::Pack(values.data(), values.size());
    Check(packed.Size() == values.size());
    std::vector<double> copied(values.size());
    packed.Copy(0, values.size(), copied.data());
    for (std::size_t i = 0; i < values.size(); ++i) {
        Check(std::bit_cast<std::uint32_t>(packed[i]) == std::bit_cast<std::uint32_t>(values[i]));
        Check(SameCopy(copied[i], values[i]));
    }
    if (values.size() > 3) {
        const std::size_t first = values.size() / 3;
        std::vector<double> part(values.size() - first - 1);
        packed.Copy(first, part.size(), part.data());
        for (std::size_t i = 0; i < part.size(); ++i)
            Check(SameCopy(part[i], values[first + i]));
    }
    return 0;
}
