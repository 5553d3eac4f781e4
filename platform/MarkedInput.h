#pragma once

#include <cstdint>

// Undoes the marking of a serial input read with PARMRK: a data byte 0xFF
// arrives doubled, a byte received with a parity or framing error (or a
// break) arrives as 0xFF 0x00 and the byte.
class MarkedInput {
public:
    enum class Step {
        kNone,       // the byte began an escape; no data yet
        kData,       // `data` holds one received byte
        kLineError,  // a line error or break was marked
    };

    Step Take(std::uint8_t raw, std::uint8_t& data);

    // An 0xFF was taken and its second byte is still to come.
    bool Pending() const { return escape_; }
    void Reset() { escape_ = false; }

private:
    bool escape_ = false;
};
