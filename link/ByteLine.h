#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>

// The two blocking primitives the frame protocol is built on. Rs232Port
// implements them on the serial device; tests use scripted lines.
class ByteLine {
public:
    virtual ~ByteLine() = default;
    // Sends all `count` bytes; false on failure or a short write.
    virtual bool Write(std::size_t count, const std::uint8_t* bytes) = 0;
    // Receives exactly `count` bytes within the line's timeouts; false otherwise.
    virtual bool Read(std::size_t count, std::uint8_t* buffer) = 0;
    // Why the last exchange failed, in words the operator can act on (no such
    // device, permission, busy, refused line settings, a silent unit); empty
    // when nothing is known or the last exchange worked.
    virtual QString FailureReason() const { return {}; }
    // The last opening was refused because another program holds the line:
    // waiting, not retrying at once, is what helps.
    virtual bool HeldByAnotherProgram() const { return false; }
};
