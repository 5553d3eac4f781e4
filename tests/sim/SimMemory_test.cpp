/*
 * Checks how the unit's memory maps write blocks, settings and EEPROM images onto the blocks a
 * host reads back. The central test compares snapshots of all read blocks with a table of where
 * each written byte belongs, so a byte that is lost, misplaced or changed by accident shows up.
 * The others cover refused writes, bytes that blocks cannot write, what survives an EEPROM round
 * trip, and how the tank mode selects the regulator values on view.
 */
#include "sim/SimMemory.h"
#include "model/BlockSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <vector>

namespace {

// The offset counts data bytes, without the count byte that leads a reply on the line.
struct Place {
    int block;
    int offset;
};

// Every byte of every write block and the read-block bytes that carry the same
// setting afterwards.
struct Carry {
    // A run of width bytes is copied in order to each place. The three mode bytes have two places,
    // one in block 0 and one at the head of their regulator's block.
    int writeBlock;
    int writeOffset;
    int width;
    std::vector<Place> readPlaces;
};

const Carry kCarries[] = {
    {0, 0, 1, {{0, 2}}},           // SignalFlags
    {0, 1, 1, {{0, 3}}},           // AlarmFlags
    {0, 2, 1, {{0, 4}}},           // InvertFlags
    {0, 3, 1, {{1, 4}}},           // DisplayWindows
    {0, 4, 1, {{1, 0}}},           // TankThermIndex
    {0, 5, 1, {{1, 1}}},           // DephThermIndex
    {0, 6, 1, {{1, 2}}},           // ColThermIndex
    {0, 7, 1, {{1, 3}}},           // ResThermIndex
    {0, 8, 4, {{1, 7}}},           // UserWindowParams
    {1, 0, 8, {{2, 0}}},           // temperature limits
    {2, 0, 12, {{3, 0}}},          // ADC offsets and multipliers
    {3, 0, 1, {{0, 5}, {4, 0}}},   // TankMode
    {3, 1, 1, {{0, 13}, {5, 0}}},  // ResMode
    {3, 2, 1, {{0, 7}, {6, 0}}},   // ValveMode
    {3, 3, 1, {{0, 6}}},           // TankOutInvert
    {3, 4, 1, {{0, 14}}},          // ResOutInvert
    {3, 5, 1, {{0, 8}}},           // ValveOutInvert
    {3, 6, 1, {{0, 9}}},           // ValvePulse
    {3, 7, 2, {{0, 10}}},          // ValvePwmPeriod
    {3, 9, 1, {{0, 12}}},          // ValvePulseLen
    {4, 0, 14, {{4, 1}}},          // tank regulator
    {5, 0, 14, {{5, 1}}},          // reserve regulator
    {6, 0, 14, {{6, 1}}},          // valve regulator
    {7, 0, 4, {{10, 0}}},          // TankPressMax, ResAdcMax
    {7, 4, 4, {{10, 6}}},          // ADC flags, LinkLossTimeout
};

// Indexed by write block code, 0 to 7.
constexpr std::array<int, 8> kWriteLengths{12, 8, 12, 10, 14, 14, 14, 8};
// The read blocks that hold parameters. Blocks 7 to 9 are left out because they carry live values.
constexpr std::array<int, 8> kReadCodes{0, 1, 2, 3, 4, 5, 6, 10};

using Snapshot = std::map<int, std::vector<std::uint8_t>>;

Snapshot ReadBlocks(const SimMemory& memory) {
    Snapshot s;
    // Includes the live blocks 7 to 9, so a write that strays into them is noticed too.
    for (int code = 0; code <= 10; ++code) {
        const auto b = memory.ReadBlock(static_cast<std::uint8_t>(code));
        s[code] = std::vector<std::uint8_t>(b.begin(), b.end());
    }
    return s;
}

// A byte no other write-block byte has: block in the high nibble.
std::uint8_t Mark(int writeBlock, int offset) {
    // Offsets stay below 16, so marks cannot collide: block 3, offset 9 gives 0x80 + 0x30 + 9 =
    // 0xB9. The largest, block 7, offset 7, is 0xF7 and still fits a byte.
    return static_cast<std::uint8_t>(0x80 + writeBlock * 16 + offset);
}

TEST(SimMemory, EachWriteBlockLandsExactlyOnItsReadBytes) {
    for (int wb = 0; wb < 8; ++wb) {
        SCOPED_TRACE(testing::Message() << "write block " << wb);
        SimMemory memory(1, 2);
        // Starts from the factory contents, and only the bytes in the table are replaced below;
        // any other change makes the comparison fail.
        Snapshot expected = ReadBlocks(memory);
        std::vector<std::uint8_t> data(static_cast<std::size_t>(kWriteLengths[wb]));
        for (int i = 0; i < kWriteLengths[wb]; ++i)
            data[static_cast<std::size_t>(i)] = Mark(wb, i);

        int covered = 0;
        for (const Carry& c : kCarries) {
            if (c.writeBlock != wb)
                continue;
            covered += c.width;
            for (const Place& p : c.readPlaces) {
                for (int k = 0; k < c.width; ++k) {
                    // For the valve PWM period, write block 3, offset 7, width 2, bytes 10 and 11
                    // of read block 0 become 0xB7 and 0xB8.
                    expected[p.block][static_cast<std::size_t>(p.offset + k)] =
                        Mark(wb, c.writeOffset + k);
                }
            }
        }
        // Guards the table itself: without a full cover, a byte missing from it would look like a
        // fault of SimMemory.
        ASSERT_EQ(covered, kWriteLengths[wb]) << "the table misses bytes";

        ASSERT_TRUE(memory.ApplyWriteBlock(static_cast<std::uint8_t>(wb), data));
        EXPECT_EQ(ReadBlocks(memory), expected);
    }
}

TEST(SimMemory, WriteBlockOfWrongLengthOrCodeChangesNothing) {
    SimMemory memory(1, 2);
    const Snapshot before = ReadBlocks(memory);
    const std::vector<std::uint8_t> data(13, 0x55);
    // Block 4 takes exactly 14 bytes, so this is one short and the next one too long. Code 8 is
    // refused because write blocks end at 7.
    EXPECT_FALSE(memory.ApplyWriteBlock(4, std::span(data).first(13)));
    EXPECT_FALSE(memory.ApplyWriteBlock(4, std::vector<std::uint8_t>(15, 0x55)));
    EXPECT_FALSE(memory.ApplyWriteBlock(8, std::vector<std::uint8_t>(8, 0x55)));
    EXPECT_EQ(ReadBlocks(memory), before);
}

TEST(SimMemory, FirmwareContrastBacklightAndLiveBytesAreNotWritable) {
    SimMemory memory(3, 7);
    for (int wb = 0; wb < 8; ++wb) {
        // 0xEE differs from every value expected below, so a byte that was overwritten would be
        // seen.
        ASSERT_TRUE(memory.ApplyWriteBlock(
            static_cast<std::uint8_t>(wb),
            std::vector<std::uint8_t>(static_cast<std::size_t>(kWriteLengths[wb]), 0xEE)));
    }
    const auto b0 = memory.ReadBlock(0);
    const auto b1 = memory.ReadBlock(1);
    const auto b10 = memory.ReadBlock(10);
    EXPECT_EQ(b0[0], 3);
    EXPECT_EQ(b0[1], 7);
    EXPECT_EQ(b1[5], 10);  // contrast, factory
    EXPECT_EQ(b1[6], 90);  // backlight, factory
    // The pressure signal and alarm bytes lie between the two ranges that write block 7 fills.
    EXPECT_EQ(b10[4], 0);
    EXPECT_EQ(b10[5], 0);
}

TEST(SimMemory, EepromImageRestoresParametersButNotFirmware) {
    SimMemory source(1, 2);
    BlockSettings s;
    s.TankMode = 3;
    s.TankTempSet = 1234;
    s.TankTempKp = 2.5f;
    s.ValveMode = 5;
    s.ValveDiffSet = 77;
    s.LinkLossTimeout = 33;
    s.DisplayContrast = 44;
    // Both permission bits of the state byte, which are kept as parameters.
    s.StopEnable = 0x30;
    s.ResPwm3Set = 55;
    source.SetSettings(s);
    source.ApplyState(0x01, 0x01);  // a stop is not a parameter

    // Other version numbers than the source, so that firmware bytes taken from the image would be
    // noticed.
    SimMemory target(9, 9);
    ASSERT_TRUE(target.LoadEepromImage(source.EepromImage()));
    for (int code : kReadCodes) {
        const auto a = source.ReadBlock(static_cast<std::uint8_t>(code));
        const auto b = target.ReadBlock(static_cast<std::uint8_t>(code));
        const std::size_t from = code == 0 ? 2 : 0;  // firmware bytes differ
        EXPECT_TRUE(std::equal(a.begin() + static_cast<std::ptrdiff_t>(from), a.end(),
                               b.begin() + static_cast<std::ptrdiff_t>(from)))
            << "block " << code;
    }
    EXPECT_EQ(target.ReadBlock(0)[0], 9);
    // The source stood at 0x31; the permissions 0x30 come across and the stop bit 0x01 does not.
    EXPECT_EQ(target.State(), 0x30);
    EXPECT_EQ(target.ResPwm3(), 55);

    // An image one byte short is refused rather than loaded in part.
    EXPECT_FALSE(
        target.LoadEepromImage(std::vector<std::uint8_t>(SimMemory::kEepromImageSize - 1)));
}

TEST(SimMemory, SettingsFillTheSlotOfTheCurrentMode) {
    struct Case {
        std::uint8_t tankMode;
        std::int16_t slot;
        float kp;
    };
    BlockSettings s;
    // Settings hold a set of values for each mode, but read block 4 has room for one. The values
    // differ so that a wrong choice is visible; mode 0 shows zeros, and mode 1 a setpoint with a
    // Kp of 0.
    s.TankPwmSet = 40;
    s.TankPressSet = 321;
    s.TankPressKp = 7.0f;
    s.TankTempSet = 654;
    s.TankTempKp = 9.0f;
    for (const Case c :
         {Case{0, 0, 0.0f}, Case{1, 40, 0.0f}, Case{2, 321, 7.0f}, Case{3, 654, 9.0f}}) {
        s.TankMode = c.tankMode;
        SimMemory memory(1, 2);
        memory.SetSettings(s);
        const auto b4 = memory.ReadBlock(4);
        EXPECT_EQ(b4[0], c.tankMode);
        // The setpoint is sent low byte first: 321 arrives as 0x41, 0x01.
        EXPECT_EQ(static_cast<std::int16_t>(b4[1] | (b4[2] << 8)), c.slot) << int(c.tankMode);
        float kp = 0;
        std::uint32_t bits =
            static_cast<std::uint32_t>(b4[3] | (b4[4] << 8) | (b4[5] << 16) | (b4[6] << 24));
        // Copies the bit pattern into the float; a cast would convert the number instead.
        std::memcpy(&kp, &bits, 4);
        EXPECT_EQ(kp, c.kp) << int(c.tankMode);
        EXPECT_EQ(memory.ReadBlock(0)[5], c.tankMode);
    }
}

}  // namespace
