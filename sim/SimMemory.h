#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

struct BlockSettings;

// What the unit keeps: its read blocks 0..10, the state byte and the value of
// the reserve PWM output 3. Write blocks and the display command change the
// read-block bytes that carry the same settings; the live blocks 7 and 8 and
// bytes 4..5 of block 10 are filled by the unit's logic (SimUnitLogic).
class SimMemory {
public:
    static constexpr std::size_t kBlockCount = 11;
    static constexpr std::size_t kMaxBlockLength = 15;
    static constexpr std::size_t kWriteBlockCount = 8;
    // The parameter blocks that the EEPROM holds, in this order.
    static constexpr std::array<std::uint8_t, 8> kParameterBlocks{0, 1, 2, 3, 4, 5, 6, 10};
    static constexpr std::size_t kEepromImageSize = 101 + 2;

    using Block = std::array<std::uint8_t, kMaxBlockLength>;

    // Factory settings: the program's default record, firmware as given.
    SimMemory(std::uint8_t fwMajor, std::uint8_t fwMinor);

    // Data length of read block `code`; 0 for a code the unit does not know.
    static std::size_t ReadLength(std::uint8_t code);
    // Data length of write block `code`; -1 for a code the unit does not know.
    static int WriteLength(std::uint8_t code);

    std::span<std::uint8_t> ReadBlock(std::uint8_t code);
    std::span<const std::uint8_t> ReadBlock(std::uint8_t code) const;

    // Lays the data of write block `code` over the read blocks. False (and no
    // change) for an unknown code or a length that is not the block's.
    bool ApplyWriteBlock(std::uint8_t code, std::span<const std::uint8_t> data);
    // A unit that keeps `value` for byte `offset` of write block `code`
    // whatever is sent there (a fault for tests of the read-back). False for
    // a byte outside the write blocks.
    bool StoreDifferent(std::uint8_t code, std::size_t offset, std::uint8_t value);
    void ClearQuirks() { storeDifferent_.reset(); }
    // The display command: read block 1 bytes 4..10.
    void ApplyDisplay(std::uint8_t backlight, std::uint8_t contrast, std::uint8_t windows,
                      std::span<const std::uint8_t, 4> params);
    // Gives the bits under `mask` the values they have in `value`.
    void ApplyState(std::uint8_t value, std::uint8_t mask);

    // Sets the parameter blocks from a settings record, each setpoint slot
    // from the field of the record's current mode.
    void SetSettings(const BlockSettings& settings);

    // The parameter set as the EEPROM keeps it: blocks 0..6 and 10, the stop
    // permissions (upper nibble of the state byte) and the reserve PWM 3 value.
    std::vector<std::uint8_t> EepromImage() const;
    // Restores what EepromImage gave; the firmware version and the live bytes
    // stay as the unit has them. False when the size is wrong.
    bool LoadEepromImage(std::span<const std::uint8_t> image);

    // The state byte is byte 0 of the state block.
    std::uint8_t State() const { return blocks_[7][0]; }
    void SetState(std::uint8_t state) { blocks_[7][0] = state; }
    std::uint8_t ResPwm3() const { return resPwm3_; }
    void SetResPwm3(std::uint8_t value) { resPwm3_ = value; }

private:
    std::array<Block, kBlockCount> blocks_{};
    std::uint8_t resPwm3_ = 0;
    struct StoredByte {
        std::uint8_t code;
        std::size_t offset;
        std::uint8_t value;
    };
    std::optional<StoredByte> storeDifferent_;
};
