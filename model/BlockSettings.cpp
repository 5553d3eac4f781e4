/*
 * Moves the settings between the struct and a packed byte record, one field at a time, so neither
 * struct padding nor the host's byte order reaches the stored form. The two functions mirror each
 * other: a field's offset and width must be the same in both. The offsets run without gaps from 0
 * to 121, so widening or inserting a field moves everything behind it and makes existing records
 * unreadable.
 */
#include "model/BlockSettings.h"

#include "model/LittleEndian.h"

using namespace LittleEndian;

BlockSettingsRecord StoreBlockSettings(const BlockSettings& s) {
    BlockSettingsRecord r{};
    r[0] = s.FwVersionMajor;
    r[1] = s.FwVersionMinor;
    // Low byte first: 500 is 0x01F4, so byte 2 gets 0xF4 and byte 3 gets 0x01.
    PutI16(r, 2, s.TankTempMax);
    PutI16(r, 4, s.ColTempMax);
    PutI16(r, 6, s.DephTempMax);
    PutI16(r, 8, s.ResTempMax);
    r[10] = s.InvertFlags;
    r[11] = s.SignalFlags;
    r[12] = s.AlarmFlags;
    r[13] = s.UnitState;
    // Four bytes in memory, one in the record: 0x130 is stored as 0x30.
    r[14] = static_cast<std::uint8_t>(s.StopEnable & 0xFF);
    r[15] = s.ValveMode;
    r[16] = s.ValveOutInvert;
    r[17] = s.ValvePulse;
    r[18] = s.DephThermIndex;
    r[19] = s.ColThermIndex;
    r[20] = s.ValvePwmSet;
    // Multi-byte values may start at odd offsets, so the record can't be overlaid with an ordinary
    // struct.
    PutI16(r, 21, s.ValveDephSet);
    PutI16(r, 23, s.ValveColSet);
    PutI16(r, 25, s.ValveDiffSet);
    // Stored as the float's bit pattern: 10.0f is 0x41200000 and fills bytes 27 to 30 with 00 00
    // 20 41.
    PutF32(r, 27, s.ValveKp);
    PutF32(r, 31, s.ValveKi);
    PutF32(r, 35, s.ValveKd);
    PutU16(r, 39, s.ValvePwmPeriod);
    r[41] = s.ValvePulseLen;
    r[42] = s.TankMode;
    r[43] = s.TankOutInvert;
    r[44] = s.TankThermIndex;
    PutI16(r, 45, s.PressAdcOffset);
    PutF32(r, 47, s.PressAdcScale);
    PutF32(r, 51, s.TankPressKp);
    PutF32(r, 55, s.TankPressKi);
    PutF32(r, 59, s.TankPressKd);
    PutF32(r, 63, s.TankTempKp);
    PutF32(r, 67, s.TankTempKi);
    PutF32(r, 71, s.TankTempKd);
    r[75] = s.TankPwmSet;
    PutI16(r, 76, s.TankPressSet);
    PutI16(r, 78, s.TankTempSet);
    r[80] = s.DisplayBacklight;
    r[81] = s.DisplayContrast;
    r[82] = s.DisplayWindows;
    // Four entries fill bytes 83 to 86; a longer array would run into ResAdcOffset at 87.
    for (std::size_t i = 0; i < s.UserWindowParams.size(); ++i) {
        r[83 + i] = s.UserWindowParams[i];
    }
    PutI16(r, 87, s.ResAdcOffset);
    PutF32(r, 89, s.ResAdcScale);
    r[93] = s.ResThermIndex;
    r[94] = s.ResPwm3Set;
    r[95] = s.ResMode;
    r[96] = s.ResOutInvert;
    r[97] = s.ResPwmSet;
    PutI16(r, 98, s.ResAdcSet);
    PutI16(r, 100, s.ResTempSet);
    PutF32(r, 102, s.ResKp);
    PutF32(r, 106, s.ResKi);
    PutF32(r, 110, s.ResKd);
    // The offset decides the place, not the declaration: this limit is declared beside the
    // temperature limits but stored behind the Res gains.
    PutI16(r, 114, s.TankPressMax);
    PutI16(r, 116, s.ResAdcMax);
    r[118] = s.AdcInvertFlags;
    r[119] = s.AdcSignalFlags;
    r[120] = s.AdcAlarmFlags;
    r[121] = s.LinkLossTimeout;
    return r;
}

BlockSettings LoadBlockSettings(const BlockSettingsRecord& r) {
    // The defaults set here don't survive, as each field is overwritten below. Values are taken as
    // stored, without a range check.
    BlockSettings s;
    s.FwVersionMajor = r[0];
    s.FwVersionMinor = r[1];
    s.TankTempMax = GetI16(r, 2);
    s.ColTempMax = GetI16(r, 4);
    s.DephTempMax = GetI16(r, 6);
    s.ResTempMax = GetI16(r, 8);
    s.InvertFlags = r[10];
    s.SignalFlags = r[11];
    s.AlarmFlags = r[12];
    s.UnitState = r[13];
    // The upper 24 bits come back as 0, so settings that had any of them set compare unequal after
    // a round trip.
    s.StopEnable = r[14];
    s.ValveMode = r[15];
    s.ValveOutInvert = r[16];
    s.ValvePulse = r[17];
    s.DephThermIndex = r[18];
    s.ColThermIndex = r[19];
    s.ValvePwmSet = r[20];
    s.ValveDephSet = GetI16(r, 21);
    s.ValveColSet = GetI16(r, 23);
    s.ValveDiffSet = GetI16(r, 25);
    s.ValveKp = GetF32(r, 27);
    s.ValveKi = GetF32(r, 31);
    s.ValveKd = GetF32(r, 35);
    s.ValvePwmPeriod = GetU16(r, 39);
    s.ValvePulseLen = r[41];
    s.TankMode = r[42];
    s.TankOutInvert = r[43];
    s.TankThermIndex = r[44];
    s.PressAdcOffset = GetI16(r, 45);
    s.PressAdcScale = GetF32(r, 47);
    s.TankPressKp = GetF32(r, 51);
    s.TankPressKi = GetF32(r, 55);
    s.TankPressKd = GetF32(r, 59);
    s.TankTempKp = GetF32(r, 63);
    s.TankTempKi = GetF32(r, 67);
    s.TankTempKd = GetF32(r, 71);
    s.TankPwmSet = r[75];
    s.TankPressSet = GetI16(r, 76);
    s.TankTempSet = GetI16(r, 78);
    s.DisplayBacklight = r[80];
    s.DisplayContrast = r[81];
    s.DisplayWindows = r[82];
    for (std::size_t i = 0; i < s.UserWindowParams.size(); ++i) {
        s.UserWindowParams[i] = r[83 + i];
    }
    s.ResAdcOffset = GetI16(r, 87);
    s.ResAdcScale = GetF32(r, 89);
    s.ResThermIndex = r[93];
    s.ResPwm3Set = r[94];
    s.ResMode = r[95];
    s.ResOutInvert = r[96];
    s.ResPwmSet = r[97];
    s.ResAdcSet = GetI16(r, 98);
    s.ResTempSet = GetI16(r, 100);
    s.ResKp = GetF32(r, 102);
    s.ResKi = GetF32(r, 106);
    s.ResKd = GetF32(r, 110);
    s.TankPressMax = GetI16(r, 114);
    s.ResAdcMax = GetI16(r, 116);
    s.AdcInvertFlags = r[118];
    s.AdcSignalFlags = r[119];
    s.AdcAlarmFlags = r[120];
    s.LinkLossTimeout = r[121];
    return s;
}
