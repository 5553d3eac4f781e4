#pragma once

#include "engine/CommandResult.h"
#include "link/BlockLink.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

class JobProgress;

// The read-back after a write: the unit's blocks are read again and every
// byte that was sent is compared with what the unit now reports. Only the
// settings are compared: the written blocks carry no live measurement, and of
// the state byte only the two stop permissions are the operator's (the stop
// and alarm bits are the unit's own state).
namespace write_check {

// What carried a byte that the unit does not hold as it was sent.
enum class Carrier : std::uint8_t {
    WriteBlock,  // byte `offset` of write block `block`
    State,       // the state byte, byte 0 of read block 7
    Display,     // the display command, read back as byte `offset` of read block 1
};

// One byte that the unit does not hold as it was sent.
struct Difference {
    std::uint8_t block = 0;
    std::uint8_t offset = 0;
    std::uint8_t sent = 0;
    std::uint8_t read = 0;
    Carrier carrier = Carrier::WriteBlock;
    // The label of the setting the byte belongs to (empty for the state byte).
    QString setting;

    bool operator==(const Difference&) const = default;
};

// A state write as it was sent.
struct StateWrite {
    std::uint8_t value = 0;
    std::uint8_t mask = 0;
};

// The bits of the state byte that the read-back compares.
inline constexpr std::uint8_t kComparedStateBits = 0x30;

// Every byte of the write image `sent` against the places of the read image
// that carry it (a regulator mode is carried twice), in write image order.
std::vector<Difference> CompareBlocks(const BlockLink::WriteImage& sent,
                                      const BlockLink::ReadImage& read);
// The stop permissions under the write's mask; none when they match or the
// write did not touch them.
std::optional<Difference> CompareState(const StateWrite& sent, std::uint8_t read);

// The display command's values (windows, contrast, backlight, the user
// window's parameters) against read block 1 as the unit reports it.
std::vector<Difference> CompareDisplay(const BlockSettings& sent,
                                       std::span<const std::uint8_t> block1);

// One message for all differences: "Запись не подтвердилась чтением из
// блока:" and a line for each byte (at most ten, then how many more).
QString DifferenceText(const std::vector<Difference>& differences);

// Reads all blocks (and the state block when `state` is given) and compares
// them with `sent`. The result carries one message when the unit differs or
// when it could not be read back.
CommandResult ReadBack(BlockLink& link, const BlockLink::WriteImage& sent,
                       const std::optional<StateWrite>& state, JobProgress* progress);

// Reads block 1 and compares it with the display command's values in `sent`.
CommandResult ReadBackDisplay(BlockLink& link, const BlockSettings& sent);

}  // namespace write_check
