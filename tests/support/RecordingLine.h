#pragma once

#include "link/ByteLine.h"

#include <cstdint>
#include <vector>

// Passes every exchange on to the real line and keeps a copy of each frame
// sent, so that a test sees exactly what went to the unit.
class RecordingLine : public ByteLine {
public:
    using Frame = std::vector<std::uint8_t>;

    explicit RecordingLine(ByteLine& line) : line_(line) {}

    bool Write(std::size_t count, const std::uint8_t* bytes) override {
        frames.emplace_back(bytes, bytes + count);
        return line_.Write(count, bytes);
    }
    bool Read(std::size_t count, std::uint8_t* buffer) override {
        return line_.Read(count, buffer);
    }

    std::vector<Frame> frames;

private:
    ByteLine& line_;
};
