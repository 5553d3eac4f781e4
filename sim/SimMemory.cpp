/*
 * Holds the unit's memory as read blocks and keeps each setting in its place there, whichever way
 * it arrives. Write blocks are copied through the kRoutes table, the display command writes block
 * 1 directly, and SetSettings() fills the blocks from a record. EepromImage() and
 * LoadEepromImage() join and split the same blocks in the order of kParameterBlocks. The state
 * byte lives in block 7, outside those blocks, so its stop permissions travel separately at the
 * end of the image.
 */
#include "sim/SimMemory.h"

#include "model/BlockSettings.h"
#include "model/LittleEndian.h"
#include "sim/SimBlockLayout.h"

#include <algorithm>

namespace {

// The lengths of blocks 0 to 6 and 10 add up to the 101 in kEepromImageSize, so changing one of
// them means changing that constant too. None may exceed kMaxBlockLength, the storage behind each
// block.
constexpr std::array<std::size_t, SimMemory::kBlockCount> kReadLengths{15, 11, 8,  12, 15, 15,
                                                                       15, 9,  14, 12, 10};
// The routes of a write block must stay within its length here; those of block 3, for instance,
// cover bytes 0 to 9 of its 10.
constexpr std::array<int, SimMemory::kWriteBlockCount> kWriteLengths{12, 8, 12, 10, 14, 14, 14, 8};

// One run of bytes of a write block and the read-block bytes it lands in.
struct Route {
    std::uint8_t writeBlock;
    std::size_t writeOffset;
    std::size_t width;
    std::uint8_t readBlock;
    std::size_t readOffset;
};

// The mode bytes of write block 3 land twice: in block 0 and in byte 0 of their
// regulator block.
constexpr Route kRoutes[] = {
    {0, 0, 3, 0, 2},   // signal, alarm and invert flags
    {0, 3, 1, 1, 4},   // display windows
    {0, 4, 4, 1, 0},   // thermometer indexes
    {0, 8, 4, 1, 7},   // user window parameters
    {1, 0, 8, 2, 0},   // temperature limits
    {2, 0, 12, 3, 0},  // ADC offsets and multipliers
    {3, 0, 1, 0, 5},   // tank mode
    {3, 0, 1, 4, 0},   //
    {3, 1, 1, 0, 13},  // reserve mode
    {3, 1, 1, 5, 0},   //
    {3, 2, 1, 0, 7},   // valve mode
    {3, 2, 1, 6, 0},   //
    {3, 3, 1, 0, 6},   // tank output inversion
    {3, 4, 1, 0, 14},  // reserve output inversion
    {3, 5, 1, 0, 8},   // valve output inversion
    {3, 6, 1, 0, 9},   // pulse valve
    {3, 7, 2, 0, 10},  // valve PWM period
    {3, 9, 1, 0, 12},  // valve pulse length
    {4, 0, 14, 4, 1},  // tank regulator
    {5, 0, 14, 5, 1},  // reserve regulator
    {6, 0, 14, 6, 1},  // valve regulator
    {7, 0, 4, 10, 0},  // ADC limits
    {7, 4, 4, 10, 6},  // ADC flags and the link-loss timeout
};

using L = SimBlockLayout;

// Fills a regulator block: the mode byte, two bytes of setpoint and three coefficients of four
// bytes, 15 in all. The mode also has a copy in block 0, which the caller must set to the same
// value.
void PutRegulator(std::span<std::uint8_t> block, std::uint8_t mode, std::int16_t setpoint, float kp,
                  float ki, float kd) {
    block[L::kRegMode] = mode;
    LittleEndian::PutI16(block, L::kRegSetpoint, setpoint);
    LittleEndian::PutF32(block, L::kRegKp, kp);
    LittleEndian::PutF32(block, L::kRegKi, ki);
    LittleEndian::PutF32(block, L::kRegKd, kd);
}

}  // namespace

SimMemory::SimMemory(std::uint8_t fwMajor, std::uint8_t fwMinor) {
    // Bytes that the settings record does not cover, such as the live ones, keep the zeros that
    // blocks_ starts with.
    SetSettings(BlockSettings{});
    blocks_[0][L::kFwMajor.offset] = fwMajor;
    blocks_[0][L::kFwMinor.offset] = fwMinor;
}

std::size_t SimMemory::ReadLength(std::uint8_t code) {
    return code < kReadLengths.size() ? kReadLengths[code] : 0;
}

int SimMemory::WriteLength(std::uint8_t code) {
    return code < kWriteLengths.size() ? kWriteLengths[code] : -1;
}

// An unknown code throws std::out_of_range from at(), so a code received from outside needs a
// ReadLength() check first. The span ends at the block's data length, not at the 15 bytes of
// storage, and writing through it changes the memory.
std::span<std::uint8_t> SimMemory::ReadBlock(std::uint8_t code) {
    return std::span<std::uint8_t>(blocks_.at(code).data(), ReadLength(code));
}

std::span<const std::uint8_t> SimMemory::ReadBlock(std::uint8_t code) const {
    return std::span<const std::uint8_t>(blocks_.at(code).data(), ReadLength(code));
}

bool SimMemory::ApplyWriteBlock(std::uint8_t code, std::span<const std::uint8_t> data) {
    if (WriteLength(code) < 0 || data.size() != static_cast<std::size_t>(WriteLength(code))) {
        return false;
    }
    std::array<std::uint8_t, kMaxBlockLength> taken{};
    std::copy(data.begin(), data.end(), taken.begin());
    // The byte is swapped in the copy, before routing, so that one with two destinations reads
    // back the same in both.
    if (storeDifferent_ && storeDifferent_->code == code)
        taken[storeDifferent_->offset] = storeDifferent_->value;
    // The search goes on after a match because a write block has several routes: byte 2 of block 3
    // lands in byte 7 of block 0 and again in byte 0 of block 6.
    for (const Route& route : kRoutes) {
        if (route.writeBlock != code)
            continue;
        std::copy_n(
            taken.begin() + static_cast<std::ptrdiff_t>(route.writeOffset), route.width,
            blocks_[route.readBlock].begin() + static_cast<std::ptrdiff_t>(route.readOffset));
    }
    return true;
}

// There is room for one such byte: a new call replaces the earlier one, while a refused call
// leaves it in force.
bool SimMemory::StoreDifferent(std::uint8_t code, std::size_t offset, std::uint8_t value) {
    if (WriteLength(code) < 0 || offset >= static_cast<std::size_t>(WriteLength(code)))
        return false;
    storeDifferent_ = StoredByte{code, offset, value};
    return true;
}

// Bypasses kRoutes, so a byte set by StoreDifferent() does not affect the display command.
void SimMemory::ApplyDisplay(std::uint8_t backlight, std::uint8_t contrast, std::uint8_t windows,
                             std::span<const std::uint8_t, 4> params) {
    Block& b = blocks_[1];
    b[L::kDisplayWindows.offset] = windows;
    b[L::kDisplayContrast.offset] = contrast;
    b[L::kDisplayBacklight.offset] = backlight;
    std::copy(params.begin(), params.end(),
              b.begin() + static_cast<std::ptrdiff_t>(L::kUserWindowParams.offset));
}

// Bits outside the mask survive: state 0x35 with value 0x02 and mask 0x03 becomes 0x36.
void SimMemory::ApplyState(std::uint8_t value, std::uint8_t mask) {
    SetState(static_cast<std::uint8_t>((State() & ~mask) | (value & mask)));
}

// Writes straight into the read blocks without StoreDifferent() taking part, and leaves the
// firmware version and the live bytes of block 10 alone.
void SimMemory::SetSettings(const BlockSettings& s) {
    std::span<std::uint8_t> b0 = ReadBlock(0);
    b0[L::kSignalFlags.offset] = s.SignalFlags;
    b0[L::kAlarmFlags.offset] = s.AlarmFlags;
    b0[L::kInvertFlags.offset] = s.InvertFlags;
    // The three mode copies in this block must equal the mode bytes of the regulator blocks, which
    // are written further down from the same fields.
    b0[L::kTankModeCopy.offset] = s.TankMode;
    b0[L::kTankOutInvert.offset] = s.TankOutInvert;
    b0[L::kValveModeCopy.offset] = s.ValveMode;
    b0[L::kValveOutInvert.offset] = s.ValveOutInvert;
    b0[L::kValvePulse.offset] = s.ValvePulse;
    LittleEndian::PutU16(b0, L::kValvePwmPeriod.offset, s.ValvePwmPeriod);
    b0[L::kValvePulseLen.offset] = s.ValvePulseLen;
    b0[L::kResModeCopy.offset] = s.ResMode;
    b0[L::kResOutInvert.offset] = s.ResOutInvert;

    std::span<std::uint8_t> b1 = ReadBlock(1);
    b1[L::kTankThermIndex.offset] = s.TankThermIndex;
    b1[L::kDephThermIndex.offset] = s.DephThermIndex;
    b1[L::kColThermIndex.offset] = s.ColThermIndex;
    b1[L::kResThermIndex.offset] = s.ResThermIndex;
    b1[L::kDisplayWindows.offset] = s.DisplayWindows;
    b1[L::kDisplayContrast.offset] = s.DisplayContrast;
    b1[L::kDisplayBacklight.offset] = s.DisplayBacklight;
    std::copy(s.UserWindowParams.begin(), s.UserWindowParams.end(),
              b1.begin() + static_cast<std::ptrdiff_t>(L::kUserWindowParams.offset));

    std::span<std::uint8_t> b2 = ReadBlock(2);
    LittleEndian::PutI16(b2, L::kTankTempMax.offset, s.TankTempMax);
    LittleEndian::PutI16(b2, L::kDephTempMax.offset, s.DephTempMax);
    LittleEndian::PutI16(b2, L::kColTempMax.offset, s.ColTempMax);
    LittleEndian::PutI16(b2, L::kResTempMax.offset, s.ResTempMax);

    std::span<std::uint8_t> b3 = ReadBlock(3);
    LittleEndian::PutI16(b3, L::kPressAdcOffset.offset, s.PressAdcOffset);
    LittleEndian::PutI16(b3, L::kResAdcOffset.offset, s.ResAdcOffset);
    LittleEndian::PutF32(b3, L::kPressAdcScale.offset, s.PressAdcScale);
    LittleEndian::PutF32(b3, L::kResAdcScale.offset, s.ResAdcScale);

    // The record has separate tank coefficients for modes 2 and 3 but the block has one set of
    // slots, so the mode picks which go in. Mode 1 has a setpoint only. Other modes keep their
    // number and get zeros, which clears values left from an earlier mode.
    switch (s.TankMode) {
        case 1:
            PutRegulator(ReadBlock(L::kTankRegulator), 1, s.TankPwmSet, 0, 0, 0);
            break;
        case 2:
            PutRegulator(ReadBlock(L::kTankRegulator), 2, s.TankPressSet, s.TankPressKp,
                         s.TankPressKi, s.TankPressKd);
            break;
        case 3:
            PutRegulator(ReadBlock(L::kTankRegulator), 3, s.TankTempSet, s.TankTempKp, s.TankTempKi,
                         s.TankTempKd);
            break;
        default:
            PutRegulator(ReadBlock(L::kTankRegulator), s.TankMode, 0, 0, 0, 0);
            break;
    }

    // The reserve regulator has one set of coefficients for all its modes, so only the setpoint
    // depends on the mode; outside 1 to 3 it is 0.
    std::int16_t resSet = 0;
    if (s.ResMode == 1)
        resSet = s.ResPwmSet;
    if (s.ResMode == 2)
        resSet = s.ResAdcSet;
    if (s.ResMode == 3)
        resSet = s.ResTempSet;
    PutRegulator(ReadBlock(L::kResRegulator), s.ResMode, resSet, s.ResKp, s.ResKi, s.ResKd);

    // Modes 2 to 5 each have a setpoint of their own; in another mode the slot is 0 while the
    // coefficients are still written.
    std::int16_t valveSet = 0;
    if (s.ValveMode == 2)
        valveSet = s.ValvePwmSet;
    if (s.ValveMode == 3)
        valveSet = s.ValveDephSet;
    if (s.ValveMode == 4)
        valveSet = s.ValveColSet;
    if (s.ValveMode == 5)
        valveSet = s.ValveDiffSet;
    PutRegulator(ReadBlock(L::kValveRegulator), s.ValveMode, valveSet, s.ValveKp, s.ValveKi,
                 s.ValveKd);

    std::span<std::uint8_t> b10 = ReadBlock(10);
    LittleEndian::PutI16(b10, L::kTankPressMax.offset, s.TankPressMax);
    LittleEndian::PutI16(b10, L::kResAdcMax.offset, s.ResAdcMax);
    b10[L::kAdcSignalFlags.offset] = s.AdcSignalFlags;
    b10[L::kAdcAlarmFlags.offset] = s.AdcAlarmFlags;
    b10[L::kAdcInvertFlags.offset] = s.AdcInvertFlags;
    b10[L::kLinkLossTimeout.offset] = s.LinkLossTimeout;

    // Keeps the lower nibble, takes bits 4 and 5 from the record and clears bits 6 and 7: state
    // 0xC5 with StopEnable 0x10 becomes 0x15.
    SetState(static_cast<std::uint8_t>((State() & 0x0F) | (s.StopEnable & 0x30)));
    resPwm3_ = s.ResPwm3Set;
}

// The blocks fill bytes 0 to 100, the stop permissions are byte 101 and the PWM value is byte 102.
// Whole blocks are copied, so the firmware version and the live bytes of block 10 are in the image
// too, and loading has to pass over them.
std::vector<std::uint8_t> SimMemory::EepromImage() const {
    std::vector<std::uint8_t> image;
    image.reserve(kEepromImageSize);
    for (std::uint8_t code : kParameterBlocks) {
        std::span<const std::uint8_t> block = ReadBlock(code);
        image.insert(image.end(), block.begin(), block.end());
    }
    image.push_back(static_cast<std::uint8_t>(State() & 0xF0));
    image.push_back(resPwm3_);
    return image;
}

bool SimMemory::LoadEepromImage(std::span<const std::uint8_t> image) {
    // Tested before anything is written, so a refused image leaves the memory as it was.
    if (image.size() != kEepromImageSize)
        return false;
    // Saved now because the loop below overwrites blocks 0 and 10 completely; they are put back at
    // the end.
    const std::uint8_t fwMajor = blocks_[0][L::kFwMajor.offset];
    const std::uint8_t fwMinor = blocks_[0][L::kFwMinor.offset];
    const std::uint8_t liveLimits = blocks_[10][L::kLiveAdcLimits.offset];
    const std::uint8_t liveAlarms = blocks_[10][L::kLiveAdcAlarms.offset];
    std::size_t at = 0;
    for (std::uint8_t code : kParameterBlocks) {
        std::span<std::uint8_t> block = ReadBlock(code);
        std::copy_n(image.begin() + static_cast<std::ptrdiff_t>(at), block.size(), block.begin());
        at += block.size();
    }
    // After the loop `at` is 101, the index of the stop permissions. The lower nibble stays as the
    // running unit has it: state 0x05 and a stored 0x30 give 0x35.
    SetState(static_cast<std::uint8_t>((State() & 0x0F) | (image[at] & 0xF0)));
    resPwm3_ = image[at + 1];
    blocks_[0][L::kFwMajor.offset] = fwMajor;
    blocks_[0][L::kFwMinor.offset] = fwMinor;
    blocks_[10][L::kLiveAdcLimits.offset] = liveLimits;
    blocks_[10][L::kLiveAdcAlarms.offset] = liveAlarms;
    return true;
}
