#pragma once

#include <cstdint>
#include <span>
#include <vector>

class SimMemory;

// What the unit does with one complete request frame, and the reply it sends.
struct SimAnswer {
    enum class Action {
        None,
        // The parameter set is to be stored in the EEPROM; the reply holds the
        // acknowledgement, to be replaced by the refusal when storing fails.
        Commit,
    };
    // Empty: the unit stays silent.
    std::vector<std::uint8_t> reply;
    Action action = Action::None;
};

// The unit's side of the frame protocol, on bytes only.
//
// A frame whose bytes do not sum to 0xFF gets no reply, since nothing in it can
// be trusted. A well-formed frame that the unit cannot carry out (a write block
// of an unknown code or of the wrong length, a PWM channel other than 2) gets
// the refusal: the acknowledgement's first byte followed by 0x00. A read of an
// unknown block code gets no reply.
class SimProtocol {
public:
    static SimAnswer Answer(std::span<const std::uint8_t> frame, SimMemory& memory);

    // Acknowledgement of a request starting with `first`: its high nibble and
    // the byte that completes the sum to 0xFF.
    static std::vector<std::uint8_t> Ack(std::uint8_t first);
    static std::vector<std::uint8_t> Refusal(std::uint8_t first);
    // n, the n data bytes, the checksum.
    static std::vector<std::uint8_t> BlockReply(std::span<const std::uint8_t> data);
    static std::uint8_t Checksum(std::span<const std::uint8_t> bytes);
};
