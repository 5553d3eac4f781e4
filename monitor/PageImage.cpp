/*
 * Moves single settings between a settings structure and the byte image of the unit's read blocks.
 * One table gives each field its kind, block, offset and member; laying over and taking both look
 * the field up there, so the two directions cannot disagree on its place. A second table turns a
 * block number into a position in the image. Whole blocks that were read singly can also be copied
 * into their place.
 */
#include "monitor/PageImage.h"

#include "model/LittleEndian.h"

#include <algorithm>
#include <array>

namespace page_image {

namespace {

using S = BlockSettings;

// Chooses the conversion and the member pointer used. U8 and Pwm both go through `u8`, but Pwm
// fills two image bytes; Bytes4 uses no pointer and goes straight to UserWindowParams.
enum class Kind { U8, U16, I16, F32, Pwm, Bytes4 };

// `offset` counts from the start of the block, not of the image: {4, 3} is image byte 46 + 3 = 49.
struct Place {
    std::uint8_t block;
    std::size_t offset;
};

// One table row. The member pointer that matches `kind` must be set, because Put and Get
// dereference it unchecked.
struct FieldSpec {
    Field field;
    Kind kind;
    Place place;
    // The second place of a mode: byte 0 of its regulator's block, which wins
    // when the mode is taken.
    Place regulator{0xFF, 0};
    // The helpers below fill these pointers by position, so reordering them means changing the
    // helpers too.
    std::uint8_t S::*u8 = nullptr;
    std::uint16_t S::*u16 = nullptr;
    std::int16_t S::*i16 = nullptr;
    float S::*f32 = nullptr;
};

// Block 0xFF in the second place marks a field that lives in one place only.
constexpr FieldSpec U8(Field f, Place p, std::uint8_t S::*m) {
    return {f, Kind::U8, p, {0xFF, 0}, m};
}
// For TankMode, {0, 5} with regulator block 4 gives image bytes 5 and 46.
constexpr FieldSpec Mode(Field f, Place p, std::uint8_t regulatorBlock, std::uint8_t S::*m) {
    return {f, Kind::U8, p, {regulatorBlock, 0}, m};
}
constexpr FieldSpec Pwm(Field f, Place p, std::uint8_t S::*m) {
    return {f, Kind::Pwm, p, {0xFF, 0}, m};
}
constexpr FieldSpec U16(Field f, Place p, std::uint16_t S::*m) {
    return {f, Kind::U16, p, {0xFF, 0}, nullptr, m};
}
constexpr FieldSpec I16(Field f, Place p, std::int16_t S::*m) {
    return {f, Kind::I16, p, {0xFF, 0}, nullptr, nullptr, m};
}
constexpr FieldSpec F32(Field f, Place p, float S::*m) {
    return {f, Kind::F32, p, {0xFF, 0}, nullptr, nullptr, nullptr, m};
}

using F = Field;

// Read blocks byte by byte, as the unit reports them.
const FieldSpec kFields[] = {
    U8(F::FwVersionMajor, {0, 0}, &S::FwVersionMajor),
    U8(F::FwVersionMinor, {0, 1}, &S::FwVersionMinor),
    U8(F::SignalFlags, {0, 2}, &S::SignalFlags),
    U8(F::AlarmFlags, {0, 3}, &S::AlarmFlags),
    U8(F::InvertFlags, {0, 4}, &S::InvertFlags),
    Mode(F::TankMode, {0, 5}, 4, &S::TankMode),
    U8(F::TankOutInvert, {0, 6}, &S::TankOutInvert),
    Mode(F::ValveMode, {0, 7}, 6, &S::ValveMode),
    U8(F::ValveOutInvert, {0, 8}, &S::ValveOutInvert),
    U8(F::ValvePulse, {0, 9}, &S::ValvePulse),
    U16(F::ValvePwmPeriod, {0, 10}, &S::ValvePwmPeriod),
    U8(F::ValvePulseLen, {0, 12}, &S::ValvePulseLen),
    Mode(F::ResMode, {0, 13}, 5, &S::ResMode),
    U8(F::ResOutInvert, {0, 14}, &S::ResOutInvert),
    U8(F::TankThermIndex, {1, 0}, &S::TankThermIndex),
    U8(F::DephThermIndex, {1, 1}, &S::DephThermIndex),
    U8(F::ColThermIndex, {1, 2}, &S::ColThermIndex),
    U8(F::ResThermIndex, {1, 3}, &S::ResThermIndex),
    U8(F::DisplayWindows, {1, 4}, &S::DisplayWindows),
    U8(F::DisplayContrast, {1, 5}, &S::DisplayContrast),
    U8(F::DisplayBacklight, {1, 6}, &S::DisplayBacklight),
    {F::UserWindowParams, Kind::Bytes4, {1, 7}},
    I16(F::TankTempMax, {2, 0}, &S::TankTempMax),
    I16(F::DephTempMax, {2, 2}, &S::DephTempMax),
    I16(F::ColTempMax, {2, 4}, &S::ColTempMax),
    I16(F::ResTempMax, {2, 6}, &S::ResTempMax),
    I16(F::PressAdcOffset, {3, 0}, &S::PressAdcOffset),
    I16(F::ResAdcOffset, {3, 2}, &S::ResAdcOffset),
    F32(F::PressAdcScale, {3, 4}, &S::PressAdcScale),
    F32(F::ResAdcScale, {3, 8}, &S::ResAdcScale),
    Pwm(F::TankPwmSet, {4, 1}, &S::TankPwmSet),
    I16(F::TankPressSet, {4, 1}, &S::TankPressSet),
    I16(F::TankTempSet, {4, 1}, &S::TankTempSet),
    F32(F::TankPressKp, {4, 3}, &S::TankPressKp),
    F32(F::TankPressKi, {4, 7}, &S::TankPressKi),
    F32(F::TankPressKd, {4, 11}, &S::TankPressKd),
    F32(F::TankTempKp, {4, 3}, &S::TankTempKp),
    F32(F::TankTempKi, {4, 7}, &S::TankTempKi),
    F32(F::TankTempKd, {4, 11}, &S::TankTempKd),
    Pwm(F::ResPwmSet, {5, 1}, &S::ResPwmSet),
    I16(F::ResAdcSet, {5, 1}, &S::ResAdcSet),
    I16(F::ResTempSet, {5, 1}, &S::ResTempSet),
    F32(F::ResKp, {5, 3}, &S::ResKp),
    F32(F::ResKi, {5, 7}, &S::ResKi),
    F32(F::ResKd, {5, 11}, &S::ResKd),
    Pwm(F::ValvePwmSet, {6, 1}, &S::ValvePwmSet),
    I16(F::ValveDephSet, {6, 1}, &S::ValveDephSet),
    I16(F::ValveColSet, {6, 1}, &S::ValveColSet),
    I16(F::ValveDiffSet, {6, 1}, &S::ValveDiffSet),
    F32(F::ValveKp, {6, 3}, &S::ValveKp),
    F32(F::ValveKi, {6, 7}, &S::ValveKi),
    F32(F::ValveKd, {6, 11}, &S::ValveKd),
    I16(F::TankPressMax, {10, 0}, &S::TankPressMax),
    I16(F::ResAdcMax, {10, 2}, &S::ResAdcMax),
    U8(F::AdcSignalFlags, {10, 6}, &S::AdcSignalFlags),
    U8(F::AdcAlarmFlags, {10, 7}, &S::AdcAlarmFlags),
    U8(F::AdcInvertFlags, {10, 8}, &S::AdcInvertFlags),
    U8(F::LinkLossTimeout, {10, 9}, &S::LinkLossTimeout),
};

// First byte of each read block in the image; -1 for a block it does not hold.
constexpr std::array<int, 11> kBlockStart{0, 15, 26, 34, 46, 61, 76, -1, -1, -1, 91};

// A linear search; a field without a row gives null, and both callers then skip it.
const FieldSpec* Find(Field field) {
    for (const FieldSpec& spec : kFields) {
        if (spec.field == field)
            return &spec;
    }
    return nullptr;
}

// `code` must be a block the image holds: a start of -1 would turn into a huge offset. The field
// table names only such blocks, and PutBlock checks before calling.
std::span<std::uint8_t> BlockOf(CBlockLink::ReadImage& image, std::uint8_t code) {
    return std::span<std::uint8_t>(image).subspan(static_cast<std::size_t>(kBlockStart[code]),
                                                  CBlockLink::ReadBlockLength(code));
}

std::span<const std::uint8_t> BlockOf(const CBlockLink::ReadImage& image, std::uint8_t code) {
    return std::span<const std::uint8_t>(image).subspan(static_cast<std::size_t>(kBlockStart[code]),
                                                        CBlockLink::ReadBlockLength(code));
}

// Several fields share a slot, such as TankPwmSet, TankPressSet and TankTempSet at block 4, offset
// 1. Each call overwrites what an earlier one left there.
void Put(CBlockLink::ReadImage& image, const FieldSpec& spec, const S& s) {
    const auto block = BlockOf(image, spec.place.block);
    const std::size_t at = spec.place.offset;
    switch (spec.kind) {
        case Kind::U8:
            block[at] = s.*spec.u8;
            // Both copies of a mode are written together, so block 0 and the regulator's block
            // agree.
            if (spec.regulator.block != 0xFF)
                BlockOf(image, spec.regulator.block)[spec.regulator.offset] = s.*spec.u8;
            break;
        case Kind::Pwm:
            // The byte is widened to 16 bits: 50 is stored as 50, 0, which clears the high byte
            // left by a wider set-point.
            LittleEndian::PutU16(block, at, s.*spec.u8);
            break;
        case Kind::U16:
            LittleEndian::PutU16(block, at, s.*spec.u16);
            break;
        case Kind::I16:
            LittleEndian::PutI16(block, at, s.*spec.i16);
            break;
        case Kind::F32:
            LittleEndian::PutF32(block, at, s.*spec.f32);
            break;
        case Kind::Bytes4:
            // The number of bytes copied comes from the size of UserWindowParams, not from the
            // kind's name.
            std::copy(s.UserWindowParams.begin(), s.UserWindowParams.end(), block.begin() + at);
            break;
    }
}

// Reads one place only. For a mode that is the regulator's block, so the copy in block 0 is
// ignored even if it differs.
void Get(const CBlockLink::ReadImage& image, const FieldSpec& spec, S& s) {
    const bool twoPlaces = spec.regulator.block != 0xFF;
    const Place place = twoPlaces ? spec.regulator : spec.place;
    const auto block = BlockOf(image, place.block);
    const std::size_t at = place.offset;
    switch (spec.kind) {
        // A PWM set-point is read from its low byte alone; the high byte is not looked at.
        case Kind::U8:
        case Kind::Pwm:
            s.*spec.u8 = block[at];
            break;
        case Kind::U16:
            s.*spec.u16 = LittleEndian::GetU16(block, at);
            break;
        case Kind::I16:
            s.*spec.i16 = LittleEndian::GetI16(block, at);
            break;
        case Kind::F32:
            s.*spec.f32 = LittleEndian::GetF32(block, at);
            break;
        case Kind::Bytes4:
            std::copy_n(block.begin() + at, s.UserWindowParams.size(), s.UserWindowParams.begin());
            break;
    }
}

}  // namespace

// Fields are laid in list order, so of two that share a slot the later one stays. A list should
// therefore name just the set-point and coefficients that suit the mode.
void LayOver(CBlockLink::ReadImage& image, const BlockSettings& settings,
             std::span<const Field> fields) {
    for (Field field : fields) {
        if (const FieldSpec* spec = Find(field))
            Put(image, *spec, settings);
    }
}

// Fields that share a slot are all filled from the same bytes: taking both TankPressSet and
// TankTempSet gives them the same number. The caller's list decides which members may change.
void TakeFrom(const CBlockLink::ReadImage& image, BlockSettings& settings,
              std::span<const Field> fields) {
    for (Field field : fields) {
        if (const FieldSpec* spec = Find(field))
            Get(image, *spec, settings);
    }
}

bool PutBlock(CBlockLink::ReadImage& image, std::uint8_t code, std::span<const std::uint8_t> data) {
    // The order of the tests matters: the range check protects the table lookup, and the -1 check
    // keeps BlockOf from a bad start. Code 7 is in the table but has no place, and code 11 is past
    // its end; both give false.
    if (code >= kBlockStart.size() || kBlockStart[code] < 0 ||
        data.size() != CBlockLink::ReadBlockLength(code))
        return false;
    // The lengths are equal by now, so the copy fills the block exactly and cannot run into the
    // next one.
    std::copy(data.begin(), data.end(), BlockOf(image, code).begin());
    return true;
}

}  // namespace page_image
