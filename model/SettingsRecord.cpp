/*
 * Converts BlockSettings to and from its stored byte record by walking one constant table, so both
 * directions share the same offsets and kinds. Each row hands its offset, kind and member to
 * PutSetting or GetSetting. A compile-time check over the table guards the layout before either
 * function can run.
 */
#include "model/SettingsRecord.h"

#include "model/SettingsMember.h"

namespace {

// One row of the layout: where the bytes start, how they are coded and which member they belong
// to.
struct RecordField {
    std::size_t offset;
    FieldKind kind;
    SettingsMember member;
};

using K = FieldKind;
using S = BlockSettings;

// The 122-byte record, in record order.
constexpr RecordField kRecordFields[] = {
    {0, K::U8, &S::FwVersionMajor},
    {1, K::U8, &S::FwVersionMinor},
    {2, K::I16, &S::TankTempMax},
    {4, K::I16, &S::ColTempMax},
    {6, K::I16, &S::DephTempMax},
    {8, K::I16, &S::ResTempMax},
    {10, K::U8, &S::InvertFlags},
    {11, K::U8, &S::SignalFlags},
    {12, K::U8, &S::AlarmFlags},
    {13, K::U8, &S::UnitState},
    {14, K::U32LowByte, &S::StopEnable},
    {15, K::U8, &S::ValveMode},
    {16, K::U8, &S::ValveOutInvert},
    {17, K::U8, &S::ValvePulse},
    {18, K::U8, &S::DephThermIndex},
    {19, K::U8, &S::ColThermIndex},
    {20, K::U8, &S::ValvePwmSet},
    {21, K::I16, &S::ValveDephSet},
    {23, K::I16, &S::ValveColSet},
    {25, K::I16, &S::ValveDiffSet},
    {27, K::F32, &S::ValveKp},
    {31, K::F32, &S::ValveKi},
    {35, K::F32, &S::ValveKd},
    {39, K::U16, &S::ValvePwmPeriod},
    {41, K::U8, &S::ValvePulseLen},
    {42, K::U8, &S::TankMode},
    {43, K::U8, &S::TankOutInvert},
    {44, K::U8, &S::TankThermIndex},
    {45, K::I16, &S::PressAdcOffset},
    {47, K::F32, &S::PressAdcScale},
    {51, K::F32, &S::TankPressKp},
    {55, K::F32, &S::TankPressKi},
    {59, K::F32, &S::TankPressKd},
    {63, K::F32, &S::TankTempKp},
    {67, K::F32, &S::TankTempKi},
    {71, K::F32, &S::TankTempKd},
    {75, K::U8, &S::TankPwmSet},
    {76, K::I16, &S::TankPressSet},
    {78, K::I16, &S::TankTempSet},
    {80, K::U8, &S::DisplayBacklight},
    {81, K::U8, &S::DisplayContrast},
    {82, K::U8, &S::DisplayWindows},
    {83, K::U8x4, &S::UserWindowParams},
    {87, K::I16, &S::ResAdcOffset},
    {89, K::F32, &S::ResAdcScale},
    {93, K::U8, &S::ResThermIndex},
    {94, K::U8, &S::ResPwm3Set},
    {95, K::U8, &S::ResMode},
    {96, K::U8, &S::ResOutInvert},
    {97, K::U8, &S::ResPwmSet},
    {98, K::I16, &S::ResAdcSet},
    {100, K::I16, &S::ResTempSet},
    {102, K::F32, &S::ResKp},
    {106, K::F32, &S::ResKi},
    {110, K::F32, &S::ResKd},
    {114, K::I16, &S::TankPressMax},
    {116, K::I16, &S::ResAdcMax},
    {118, K::U8, &S::AdcInvertFlags},
    {119, K::U8, &S::AdcSignalFlags},
    {120, K::U8, &S::AdcAlarmFlags},
    {121, K::U8, &S::LinkLossTimeout},
};

// Each row's kind fits its member, and the rows, in order, fill the record
// without a gap or an overlap.
constexpr bool RecordTableIsSound() {
    // The offset that the next row must have. The I16 row at 21 moves it to 23, where ValveColSet
    // starts; as a U8 it would give 22 and the build would stop.
    std::size_t next = 0;
    for (const RecordField& field : kRecordFields) {
        if (field.offset != next || !KindFitsMember(field.kind, field.member)) {
            return false;
        }
        next += WidthOf(field.kind);
    }
    // The last row, one byte at 121, brings the sum to 122. Exchanging two members of the same
    // type still passes, yet changes what existing records mean.
    return next == kBlockSettingsRecordSize;
}
static_assert(RecordTableIsSound());

}  // namespace

// The rows cover all 122 bytes, so the result depends only on the members named in the table.
BlockSettingsRecord StoreBlockSettings(const BlockSettings& settings) {
    BlockSettingsRecord record{};
    for (const RecordField& field : kRecordFields) {
        PutSetting(record, field.offset, field.kind, field.member, settings);
    }
    return record;
}

// Values are taken as they stand, without a range check: a TankMode byte of 200 arrives as 200.
// Members that the table does not name keep what BlockSettings starts with.
BlockSettings LoadBlockSettings(const BlockSettingsRecord& record) {
    BlockSettings settings;
    for (const RecordField& field : kRecordFields) {
        GetSetting(record, field.offset, field.kind, field.member, settings);
    }
    return settings;
}
