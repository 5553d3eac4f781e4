#include "link/BlockImageLayout.h"

namespace block_image {

namespace {

using K = FieldKind;
using S = BlockSettings;

constexpr ModeCondition When(std::uint8_t BlockSettings::*mode, std::uint8_t value) {
    return {mode, value};
}

// The enumerator and the member of the same name, so that a row cannot pair
// one member's id with another member.
#define FIELD(name) SettingId::name, &S::name

// Read place {block, offset} and write place {block, offset} of every member
// that travels in the read image. Write blocks 4, 5 and 6 carry bytes 1-14 of
// read blocks 4, 5 and 6; the modes travel in write block 3.
constexpr ImageField kFields[] = {
    // Read block 0.
    {FIELD(FwVersionMajor), K::U8, {0, 0}, kReadOnly},
    {FIELD(FwVersionMinor), K::U8, {0, 1}, kReadOnly},
    {FIELD(SignalFlags), K::U8, {0, 2}, {0, 0}},
    {FIELD(AlarmFlags), K::U8, {0, 3}, {0, 1}},
    {FIELD(InvertFlags), K::U8, {0, 4}, {0, 2}},
    {FIELD(TankOutInvert), K::U8, {0, 6}, {3, 3}},
    {FIELD(ValveOutInvert), K::U8, {0, 8}, {3, 5}},
    {FIELD(ValvePulse), K::U8, {0, 9}, {3, 6}},
    {FIELD(ValvePwmPeriod), K::U16, {0, 10}, {3, 7}},
    {FIELD(ValvePulseLen), K::U8, {0, 12}, {3, 9}},
    {FIELD(ResOutInvert), K::U8, {0, 14}, {3, 4}},
    // Read block 1.
    {FIELD(TankThermIndex), K::U8, {1, 0}, {0, 4}},
    {FIELD(DephThermIndex), K::U8, {1, 1}, {0, 5}},
    {FIELD(ColThermIndex), K::U8, {1, 2}, {0, 6}},
    {FIELD(ResThermIndex), K::U8, {1, 3}, {0, 7}},
    {FIELD(DisplayWindows), K::U8, {1, 4}, {0, 3}},
    {FIELD(DisplayContrast), K::U8, {1, 5}, kDisplayCommand},
    {FIELD(DisplayBacklight), K::U8, {1, 6}, kDisplayCommand},
    {FIELD(UserWindowParams), K::U8x4, {1, 7}, {0, 8}},
    // Read block 2, the unit's order of the temperature limits.
    {FIELD(TankTempMax), K::I16, {2, 0}, {1, 0}},
    {FIELD(DephTempMax), K::I16, {2, 2}, {1, 2}},
    {FIELD(ColTempMax), K::I16, {2, 4}, {1, 4}},
    {FIELD(ResTempMax), K::I16, {2, 6}, {1, 6}},
    // Read block 3.
    {FIELD(PressAdcOffset), K::I16, {3, 0}, {2, 0}},
    {FIELD(ResAdcOffset), K::I16, {3, 2}, {2, 2}},
    {FIELD(PressAdcScale), K::F32, {3, 4}, {2, 4}},
    {FIELD(ResAdcScale), K::F32, {3, 8}, {2, 8}},
    // Read block 4, the tank regulator; in modes 0 and 1 the coefficients
    // belong to no member and are sent as zeros.
    {FIELD(TankMode), K::U8, {4, 0}, {3, 0}, {}, BlockPlace{0, 5}},
    {FIELD(TankPwmSet), K::U8In16, {4, 1}, {4, 0}, When(&S::TankMode, 1)},
    {FIELD(TankPressSet), K::I16, {4, 1}, {4, 0}, When(&S::TankMode, 2)},
    {FIELD(TankPressKp), K::F32, {4, 3}, {4, 2}, When(&S::TankMode, 2)},
    {FIELD(TankPressKi), K::F32, {4, 7}, {4, 6}, When(&S::TankMode, 2)},
    {FIELD(TankPressKd), K::F32, {4, 11}, {4, 10}, When(&S::TankMode, 2)},
    {FIELD(TankTempSet), K::I16, {4, 1}, {4, 0}, When(&S::TankMode, 3)},
    {FIELD(TankTempKp), K::F32, {4, 3}, {4, 2}, When(&S::TankMode, 3)},
    {FIELD(TankTempKi), K::F32, {4, 7}, {4, 6}, When(&S::TankMode, 3)},
    {FIELD(TankTempKd), K::F32, {4, 11}, {4, 10}, When(&S::TankMode, 3)},
    // Read block 5, the reserve channel regulator: one set of coefficients.
    {FIELD(ResMode), K::U8, {5, 0}, {3, 1}, {}, BlockPlace{0, 13}},
    {FIELD(ResPwmSet), K::U8In16, {5, 1}, {5, 0}, When(&S::ResMode, 1)},
    {FIELD(ResAdcSet), K::I16, {5, 1}, {5, 0}, When(&S::ResMode, 2)},
    {FIELD(ResTempSet), K::I16, {5, 1}, {5, 0}, When(&S::ResMode, 3)},
    {FIELD(ResKp), K::F32, {5, 3}, {5, 2}},
    {FIELD(ResKi), K::F32, {5, 7}, {5, 6}},
    {FIELD(ResKd), K::F32, {5, 11}, {5, 10}},
    // Read block 6, the valve regulator: one set of coefficients; modes 0 and
    // 1 have no setpoint.
    {FIELD(ValveMode), K::U8, {6, 0}, {3, 2}, {}, BlockPlace{0, 7}},
    {FIELD(ValvePwmSet), K::U8In16, {6, 1}, {6, 0}, When(&S::ValveMode, 2)},
    {FIELD(ValveDephSet), K::I16, {6, 1}, {6, 0}, When(&S::ValveMode, 3)},
    {FIELD(ValveColSet), K::I16, {6, 1}, {6, 0}, When(&S::ValveMode, 4)},
    {FIELD(ValveDiffSet), K::I16, {6, 1}, {6, 0}, When(&S::ValveMode, 5)},
    {FIELD(ValveKp), K::F32, {6, 3}, {6, 2}},
    {FIELD(ValveKi), K::F32, {6, 7}, {6, 6}},
    {FIELD(ValveKd), K::F32, {6, 11}, {6, 10}},
    // Read block 10; bytes 4 and 5 are live status, not settings.
    {FIELD(TankPressMax), K::I16, {10, 0}, {7, 0}},
    {FIELD(ResAdcMax), K::I16, {10, 2}, {7, 2}},
    {FIELD(AdcSignalFlags), K::U8, {10, 6}, {7, 4}},
    {FIELD(AdcAlarmFlags), K::U8, {10, 7}, {7, 5}},
    {FIELD(AdcInvertFlags), K::U8, {10, 8}, {7, 6}},
    {FIELD(LinkLossTimeout), K::U8, {10, 9}, {7, 7}},
};

#undef FIELD

constexpr bool FitsReadBlock(BlockPlace place, FieldKind kind) {
    return ReadBlockStart(place.block) < BlockLink::kReadImageSize &&
           place.offset + WidthOf(kind) <= kReadBlockLengths[place.block];
}

constexpr bool FitsWriteBlock(WritePlace place, FieldKind kind) {
    return place.carry != Carry::Blocks ||
           (place.block < kWriteBlockCount &&
            place.offset + WidthOf(kind) <= kWriteBlockLengths[place.block]);
}

// One row per SettingId in enumerator order, each kind fitting its member
// and each place inside its block.
constexpr bool RowsAreSound() {
    if (std::size(kFields) != kSettingIdCount) {
        return false;
    }
    for (std::size_t i = 0; i < std::size(kFields); ++i) {
        const ImageField& row = kFields[i];
        if (static_cast<std::size_t>(row.field) != i || !KindFitsMember(row.kind, row.member) ||
            !FitsReadBlock(row.read, row.kind) || !FitsWriteBlock(row.write, row.kind) ||
            (row.modeCopy && !FitsReadBlock(*row.modeCopy, row.kind))) {
            return false;
        }
    }
    return true;
}
static_assert(RowsAreSound());

// Every write image byte belongs to some row, so that packing and unpacking
// fill the whole image; rows that hold in every mode share no byte.
constexpr bool RowsFillTheWriteImage() {
    std::array<int, BlockLink::kWriteImageSize> always{};
    std::array<int, BlockLink::kWriteImageSize> any{};
    for (const ImageField& row : kFields) {
        if (row.write.carry != Carry::Blocks) {
            continue;
        }
        for (std::size_t i = 0; i < WidthOf(row.kind); ++i) {
            const std::size_t at = WriteImageOffset(row.write) + i;
            ++any[at];
            if (row.when.mode == nullptr) {
                ++always[at];
            }
        }
    }
    for (std::size_t at = 0; at < BlockLink::kWriteImageSize; ++at) {
        if (any[at] == 0 || always[at] > 1 || (always[at] == 1 && any[at] > 1)) {
            return false;
        }
    }
    return true;
}
static_assert(RowsFillTheWriteImage());

}  // namespace

std::span<const ImageField> ImageFields() {
    return kFields;
}

const ImageField& ImageFieldOf(SettingId field) {
    return kFields[static_cast<std::size_t>(field)];
}

BlockSettings ModesInReadImage(const BlockLink::ReadImage& image) {
    BlockSettings modes;
    for (SettingId mode : {SettingId::TankMode, SettingId::ResMode, SettingId::ValveMode}) {
        GetFromReadImage(image, ImageFieldOf(mode), modes);
    }
    return modes;
}

bool Applies(const ImageField& row, const BlockSettings& modes) {
    return row.when.mode == nullptr || modes.*row.when.mode == row.when.value;
}

void PutInReadImage(BlockLink::ReadImage& image, const ImageField& row,
                    const BlockSettings& settings) {
    PutSetting(image, ReadImageOffset(row.read), row.kind, row.member, settings);
    if (row.modeCopy) {
        PutSetting(image, ReadImageOffset(*row.modeCopy), row.kind, row.member, settings);
    }
}

void GetFromReadImage(const BlockLink::ReadImage& image, const ImageField& row,
                      BlockSettings& settings) {
    GetSetting(image, ReadImageOffset(row.read), row.kind, row.member, settings);
}

}  // namespace block_image
