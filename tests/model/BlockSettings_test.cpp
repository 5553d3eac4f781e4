/*
 * Pins the byte layout of the block settings record in both directions. One set of settings with a
 * different value in each field is stored and compared with a table of offsets and bytes; the
 * defaults are compared with a complete dump. Round trips from settings to record and from record
 * to settings then show what survives: all but the upper bits of StopEnable, which has a single
 * byte in the record. A field added or moved has to be changed in DistinctSettings(), in the table
 * and in the dump together.
 */
#include "model/BlockSettings.h"
#include "model/SettingsRecord.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <span>

namespace {

// No two fields hold the same value, so fields exchanged by mistake cannot go unnoticed. Most
// 16-bit values also have two different bytes in rising order, as 0x1211 stored as 11 12, which
// makes a wrong byte order easy to see.
BlockSettings DistinctSettings() {
    BlockSettings s;
    s.FwVersionMajor = 0xA1;
    s.FwVersionMinor = 0xA2;
    s.TankTempMax = 0x1211;
    s.ColTempMax = 0x1413;
    s.DephTempMax = 0x1615;
    s.ResTempMax = 0x1817;
    s.InvertFlags = 0xA3;
    s.SignalFlags = 0xA4;
    s.AlarmFlags = 0xA5;
    s.UnitState = 0xA6;
    // Wider than its place in the record: of these four bytes the lowest, 0x30, is stored.
    s.StopEnable = 0x12345630;
    s.ValveMode = 0xA7;
    s.ValveOutInvert = 0xA8;
    s.ValvePulse = 0xA9;
    s.DephThermIndex = 0xAA;
    s.ColThermIndex = 0xAB;
    s.ValvePwmSet = 0xAC;
    s.ValveDephSet = 0x2221;
    s.ValveColSet = 0x2423;
    s.ValveDiffSet = 0x2625;
    // Most of the float values are exact in binary, which keeps their bytes easy to check by hand:
    // 1.5f is 0x3FC00000, stored as 00 00 C0 3F.
    s.ValveKp = 1.5f;
    s.ValveKi = 2.5f;
    s.ValveKd = -4.0f;
    s.ValvePwmPeriod = 0xB231;
    s.ValvePulseLen = 0xAD;
    s.TankMode = 0xAE;
    s.TankOutInvert = 0xAF;
    s.TankThermIndex = 0xB0;
    // The top bit is set, so as a signed 16-bit number this is -15807. The load has to bring the
    // sign back.
    s.PressAdcOffset = static_cast<std::int16_t>(0xC241);
    s.PressAdcScale = 0.081f;
    s.TankPressKp = 3.0f;
    s.TankPressKi = 0.25f;
    s.TankPressKd = 8.0f;
    s.TankTempKp = 4.0f;
    s.TankTempKi = 0.125f;
    s.TankTempKd = 16.0f;
    s.TankPwmSet = 0xB1;
    s.TankPressSet = 0x5251;
    s.TankTempSet = 0x5453;
    s.DisplayBacklight = 0xB2;
    s.DisplayContrast = 0xB3;
    s.DisplayWindows = 0xB4;
    s.UserWindowParams = {0xB5, 0xB6, 0xB7, 0xB8};
    s.ResAdcOffset = 0x6261;
    s.ResAdcScale = 5.0f;
    s.ResThermIndex = 0xB9;
    s.ResPwm3Set = 0xBA;
    s.ResMode = 0xBB;
    s.ResOutInvert = 0xBC;
    s.ResPwmSet = 0xBD;
    s.ResAdcSet = 0x6463;
    s.ResTempSet = 0x6665;
    s.ResKp = 0.75f;
    s.ResKi = 32.0f;
    s.ResKd = -2.0f;
    s.TankPressMax = 0x7271;
    s.ResAdcMax = 0x7473;
    s.AdcInvertFlags = 0xBE;
    s.AdcSignalFlags = 0xBF;
    s.AdcAlarmFlags = 0xC0;
    s.LinkLossTimeout = 0xC1;
    return s;
}

// The offset counts from the start of the record, and bytes holds hex pairs in storage order, so
// their number is also the field's size.
struct FieldBytes {
    const char* field;
    std::size_t offset;
    const char* bytes;
};

// The stored bytes of DistinctSettings(), field by field.
const FieldBytes kDistinctFields[] = {
    {"FwVersionMajor", 0, "A1"},
    {"FwVersionMinor", 1, "A2"},
    {"TankTempMax", 2, "11 12"},
    {"ColTempMax", 4, "13 14"},
    {"DephTempMax", 6, "15 16"},
    {"ResTempMax", 8, "17 18"},
    {"InvertFlags", 10, "A3"},
    {"SignalFlags", 11, "A4"},
    {"AlarmFlags", 12, "A5"},
    {"UnitState", 13, "A6"},
    {"StopEnable", 14, "30"},
    {"ValveMode", 15, "A7"},
    {"ValveOutInvert", 16, "A8"},
    {"ValvePulse", 17, "A9"},
    {"DephThermIndex", 18, "AA"},
    {"ColThermIndex", 19, "AB"},
    {"ValvePwmSet", 20, "AC"},
    {"ValveDephSet", 21, "21 22"},
    {"ValveColSet", 23, "23 24"},
    {"ValveDiffSet", 25, "25 26"},
    {"ValveKp", 27, "00 00 C0 3F"},
    {"ValveKi", 31, "00 00 20 40"},
    {"ValveKd", 35, "00 00 80 C0"},
    {"ValvePwmPeriod", 39, "31 B2"},
    {"ValvePulseLen", 41, "AD"},
    {"TankMode", 42, "AE"},
    {"TankOutInvert", 43, "AF"},
    {"TankThermIndex", 44, "B0"},
    {"PressAdcOffset", 45, "41 C2"},
    {"PressAdcScale", 47, "54 E3 A5 3D"},
    {"TankPressKp", 51, "00 00 40 40"},
    {"TankPressKi", 55, "00 00 80 3E"},
    {"TankPressKd", 59, "00 00 00 41"},
    {"TankTempKp", 63, "00 00 80 40"},
    {"TankTempKi", 67, "00 00 00 3E"},
    {"TankTempKd", 71, "00 00 80 41"},
    {"TankPwmSet", 75, "B1"},
    {"TankPressSet", 76, "51 52"},
    {"TankTempSet", 78, "53 54"},
    {"DisplayBacklight", 80, "B2"},
    {"DisplayContrast", 81, "B3"},
    {"DisplayWindows", 82, "B4"},
    {"UserWindowParams", 83, "B5 B6 B7 B8"},
    {"ResAdcOffset", 87, "61 62"},
    {"ResAdcScale", 89, "00 00 A0 40"},
    {"ResThermIndex", 93, "B9"},
    {"ResPwm3Set", 94, "BA"},
    {"ResMode", 95, "BB"},
    {"ResOutInvert", 96, "BC"},
    {"ResPwmSet", 97, "BD"},
    {"ResAdcSet", 98, "63 64"},
    {"ResTempSet", 100, "65 66"},
    {"ResKp", 102, "00 00 40 3F"},
    {"ResKi", 106, "00 00 00 42"},
    {"ResKd", 110, "00 00 00 C0"},
    {"TankPressMax", 114, "71 72"},
    {"ResAdcMax", 116, "73 74"},
    {"AdcInvertFlags", 118, "BE"},
    {"AdcSignalFlags", 119, "BF"},
    {"AdcAlarmFlags", 120, "C0"},
    {"LinkLossTimeout", 121, "C1"},
};

TEST(BlockSettingsRecord, EachFieldHasItsOffset) {
    const BlockSettingsRecord record = StoreBlockSettings(DistinctSettings());
    // Holds the offset where the previous field ended. TankTempMax at 2 has two bytes, so the next
    // row must start at 4; a gap, an overlap or a forgotten field breaks the chain.
    std::size_t next = 0;  // the table covers the record without gaps
    for (const FieldBytes& f : kDistinctFields) {
        const auto bytes = FromHex(f.bytes);
        EXPECT_EQ(next, f.offset) << f.field;
        next = f.offset + bytes.size();
        // Has to stop the test before subspan, which must not be asked for bytes beyond the end of
        // the record.
        ASSERT_LE(next, record.size()) << f.field;
        EXPECT_EQ(f.bytes, ToHex(std::span(record).subspan(f.offset, bytes.size()))) << f.field;
    }
    // The last field is one byte at 121, so the record is 122 bytes long.
    EXPECT_EQ(kBlockSettingsRecordSize, next);
}

TEST(BlockSettingsRecord, FreshSettingsStoreTheDefaultRecord) {
    const BlockSettingsRecord record = StoreBlockSettings(BlockSettings{});
    // A few defaults are checked singly first, since a failure here points at the field while the
    // full dump below only shows that something moved.
    EXPECT_EQ(0xFF, record[82]);
    EXPECT_EQ(90, record[80]);
    EXPECT_EQ(10, record[81]);
    // 0x29 is 41, the default PressAdcOffset.
    EXPECT_EQ("29 00", ToHex(std::span(record).subspan(45, 2)));
    EXPECT_EQ("54 E3 A5 3D", ToHex(std::span(record).subspan(47, 4)));  // 0.081f
    EXPECT_EQ(
        "00 00 F4 01 F4 01 F4 01 F4 01 00 00 00 00 00 00 "
        "00 00 01 02 1E 2C 01 5E 01 32 00 00 00 20 41 00 "
        "00 00 3F 00 00 80 3F 64 00 64 00 00 00 29 00 54 "
        "E3 A5 3D 00 00 20 41 00 00 00 3F 00 00 80 3F 00 "
        "00 20 41 CD CC CC 3D 00 00 20 41 0C 64 00 F4 01 "
        "5A 0A FF 00 00 00 00 00 00 00 00 80 3F 03 00 00 "
        "00 00 00 00 F4 01 00 00 20 41 00 00 00 00 00 00 "
        "00 00 F4 01 FE 01 00 00 00 0A",
        ToHex(record));
}

TEST(BlockSettingsRecord, StoreThenLoadKeepsEveryFieldButTheHighStopBits) {
    const BlockSettings stored = DistinctSettings();
    BlockSettings expected = stored;
    // Loading cannot recover the upper three bytes of 0x12345630, so the expected copy is reduced
    // to what the record can hold. The other fields are compared unchanged.
    expected.StopEnable = 0x30;
    EXPECT_EQ(expected, LoadBlockSettings(StoreBlockSettings(stored)));
}

TEST(BlockSettingsRecord, LoadThenStoreKeepsEveryByte) {
    BlockSettingsRecord record{};
    for (std::size_t i = 0; i < record.size(); ++i) {
        // Since 37 is odd, the products differ modulo 256 for all 122 positions: 11, 48, 85 and so
        // on. No two bytes are alike, and a lost or exchanged one is found.
        record[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    // The bytes belong to no sensible settings, so this also shows that loading neither corrects
    // nor limits a value. Float fields have to keep their bit pattern.
    EXPECT_EQ(ToHex(record), ToHex(StoreBlockSettings(LoadBlockSettings(record))));
}

TEST(BlockSettingsRecord, LoadReadsTheTabledFields) {
    BlockSettingsRecord record = StoreBlockSettings(DistinctSettings());
    // With the top bit set, a sign-extending load would give 0xFFFFFFB0 and not 0xB0.
    record[14] = 0xB0;  // the stop byte comes back zero-extended
    const BlockSettings loaded = LoadBlockSettings(record);
    EXPECT_EQ(0xB0u, loaded.StopEnable);
    EXPECT_EQ(static_cast<std::int16_t>(0xC241), loaded.PressAdcOffset);
    EXPECT_EQ(0xB231, loaded.ValvePwmPeriod);
    // Exact equality is right for this float: its four bytes are copied and no arithmetic is done
    // on it.
    EXPECT_EQ(0.081f, loaded.PressAdcScale);
    EXPECT_EQ(0x7271, loaded.TankPressMax);
    EXPECT_EQ(0xC1, loaded.LinkLossTimeout);
}

}  // namespace
