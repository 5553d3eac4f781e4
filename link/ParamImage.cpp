// The whole-set transfers of CBlockLink and the conversions between its read
// image, its write image and BlockSettings.
#include "link/BlockLink.h"

#include "model/LittleEndian.h"

#include <algorithm>
#include <span>

using namespace LittleEndian;

namespace {

// Pairs a block's protocol code with its place in the image, because the two drift apart: the
// codes jump from 6 to 10 while the bytes stay contiguous.
struct ReadBlockPlace {
    std::uint8_t code;
    std::size_t start;  // first byte in the read image
};

// The read blocks in image order; each block's length is its read length.
constexpr std::array<ReadBlockPlace, 8> kReadPlaces{{
    {0, 0},
    {1, 15},
    {2, 26},
    {3, 34},
    {4, 46},
    {5, 61},
    {6, 76},
    {10, 91},
}};

// First byte of write blocks 0..7 in the write image.
constexpr std::array<std::size_t, 8> kWriteStarts{0, 12, 20, 32, 42, 56, 70, 84};

// Takes a position in kReadPlaces, not a block code: index 7 yields the block with code 10, which
// starts at byte 91. The span is a view, so it is valid as long as the image is.
std::span<const std::uint8_t> ReadBlockOf(const CBlockLink::ReadImage& image, std::size_t index) {
    const ReadBlockPlace& place = kReadPlaces[index];
    return std::span<const std::uint8_t>(image).subspan(place.start,
                                                        CBlockLink::ReadBlockLength(place.code));
}

// Here the argument is the block code itself, which must be 0 to 7 because it indexes kWriteStarts
// unchecked. Writing through the returned view changes the image.
std::span<std::uint8_t> WriteBlockOf(CBlockLink::WriteImage& image, std::uint8_t code) {
    return std::span<std::uint8_t>(image).subspan(kWriteStarts[code],
                                                  CBlockLink::WriteBlockLength(code));
}

// Indexes into kReadPlaces.
enum ReadIndex : std::size_t { kR0, kR1, kR2, kR3, kR4, kR5, kR6, kR10 };

// Regulator blocks: mode, 2-byte setpoint slot, three 4-byte coefficients in the
// read block; the write block carries everything after the mode, at these offsets.
constexpr std::size_t kRegulatorPayload = 14;
// Offsets count from the setpoint slot, so a read block needs 1 added for its mode byte. The slot
// takes bytes 0 and 1, and the coefficients start at 2, 6 and 10, which ends the payload at 14.
constexpr std::size_t kSlot = 0;
constexpr std::size_t kKp = 2;
constexpr std::size_t kKi = 6;
constexpr std::size_t kKd = 10;

// Both ranges must lie inside their spans; subspan does not check this at run time in ordinary
// builds.
void CopyBytes(std::span<const std::uint8_t> from, std::size_t fromOffset,
               std::span<std::uint8_t> to, std::size_t toOffset, std::size_t count) {
    std::copy_n(from.subspan(fromOffset, count).begin(), count,
                to.subspan(toOffset, count).begin());
}

// Fills all 14 payload bytes, so nothing of an earlier setpoint or coefficient survives in the
// block. The mode is not part of it and has to go into write block 3.
void PutRegulator(std::span<std::uint8_t> block, std::int16_t slot, float kp, float ki, float kd) {
    PutI16(block, kSlot, slot);
    PutF32(block, kKp, kp);
    PutF32(block, kKi, ki);
    PutF32(block, kKd, kd);
}

// The three coefficients of a regulator read block (they follow its mode byte).
void GetCoefficients(std::span<const std::uint8_t> block, float& kp, float& ki, float& kd) {
    kp = GetF32(block, 1 + kKp);
    ki = GetF32(block, 1 + kKi);
    kd = GetF32(block, 1 + kKd);
}

}  // namespace

// Fills readImage_ block by block and stops at the first failure. The blocks after the failed one
// then still hold their earlier bytes, so the image must not be unpacked as one consistent set
// unless this returned true.
bool CBlockLink::ReadAllBlocks(const BlockStep& step) {
    int number = 0;
    for (const ReadBlockPlace& place : kReadPlaces) {
        // Progress is reported before the transfer and counts positions, not codes: block 10 is
        // announced as 8 of 8. The callback may be empty.
        if (step)
            step(++number, static_cast<int>(kReadPlaces.size()));
        if (!ReadBlock(place.code, ReadBlockLength(place.code), readImage_.data() + place.start)) {
            return false;
        }
    }
    return true;
}

// Sends writeImage_ as it stands, so UnpackReadImage or PackSettings must have filled it first. A
// failure ends the loop with the earlier blocks already sent, and nothing here takes them back.
bool CBlockLink::WriteAllBlocks(const BlockStep& step) {
    for (std::uint8_t code = 0; code < kWriteStarts.size(); ++code) {
        if (step)
            step(code + 1, static_cast<int>(kWriteStarts.size()));
        if (!WriteBlock(code, WriteBlockLength(code), writeImage_.data() + kWriteStarts[code])) {
            return false;
        }
    }
    return true;
}

// Does two jobs in one pass: it rebuilds the write image from the raw read bytes and, when
// `settings` is not null, decodes the same bytes into it. With null just the write image changes,
// which allows the set to be sent back without going through BlockSettings.
void CBlockLink::UnpackReadImage(BlockSettings* settings) {
    const auto r0 = ReadBlockOf(readImage_, kR0);
    const auto r1 = ReadBlockOf(readImage_, kR1);
    const auto r2 = ReadBlockOf(readImage_, kR2);
    const auto r3 = ReadBlockOf(readImage_, kR3);
    const auto r4 = ReadBlockOf(readImage_, kR4);
    const auto r5 = ReadBlockOf(readImage_, kR5);
    const auto r6 = ReadBlockOf(readImage_, kR6);
    const auto r10 = ReadBlockOf(readImage_, kR10);
    const auto w0 = WriteBlockOf(writeImage_, 0);
    const auto w1 = WriteBlockOf(writeImage_, 1);
    const auto w2 = WriteBlockOf(writeImage_, 2);
    const auto w3 = WriteBlockOf(writeImage_, 3);
    const auto w4 = WriteBlockOf(writeImage_, 4);
    const auto w5 = WriteBlockOf(writeImage_, 5);
    const auto w6 = WriteBlockOf(writeImage_, 6);
    const auto w7 = WriteBlockOf(writeImage_, 7);
    BlockSettings* s = settings;

    // Firmware version.
    if (s) {
        s->FwVersionMajor = r0[0];
        s->FwVersionMinor = r0[1];
    }

    // Flags.
    CopyBytes(r0, 2, w0, 0, 3);
    if (s) {
        s->SignalFlags = r0[2];
        s->AlarmFlags = r0[3];
        s->InvertFlags = r0[4];
    }

    // Modes and output options from block 0.
    w3[0] = r0[5];
    // Read block 0 keeps each channel's mode next to its output inversion, while write block 3
    // lists the three modes first (bytes 0 to 2) and then the three inversions (3 to 5), hence the
    // scattered indexes.
    w3[3] = r0[6];
    w3[2] = r0[7];
    w3[5] = r0[8];
    w3[6] = r0[9];
    CopyBytes(r0, 10, w3, 7, 2);
    w3[9] = r0[12];
    w3[1] = r0[13];
    w3[4] = r0[14];
    if (s) {
        // The three modes taken here are provisional; the regulator blocks further down overwrite
        // them.
        s->TankMode = r0[5];
        s->TankOutInvert = r0[6];
        s->ValveMode = r0[7];
        s->ValveOutInvert = r0[8];
        s->ValvePulse = r0[9];
        s->ValvePwmPeriod = GetU16(r0, 10);
        s->ValvePulseLen = r0[12];
        s->ResMode = r0[13];
        s->ResOutInvert = r0[14];
    }

    // Thermometers and display; contrast and backlight (bytes 5, 6) travel only
    // with the display command.
    CopyBytes(r1, 0, w0, 4, 4);
    // The display windows byte follows the thermometer indexes in the read block but precedes them
    // in the write block, so it cannot join the copy above.
    w0[3] = r1[4];
    CopyBytes(r1, 7, w0, 8, 4);
    if (s) {
        s->TankThermIndex = r1[0];
        s->DephThermIndex = r1[1];
        s->ColThermIndex = r1[2];
        s->ResThermIndex = r1[3];
        s->DisplayWindows = r1[4];
        // The array may have at most four entries: they come from bytes 7 to 10, and block 1 ends
        // at byte 11 of its own range (15 to 25 in the image).
        for (std::size_t i = 0; i < s->UserWindowParams.size(); ++i) {
            s->UserWindowParams[i] = r1[7 + i];
        }
    }

    // Temperature limits, ADC offsets and multipliers.
    CopyBytes(r2, 0, w1, 0, w1.size());
    CopyBytes(r3, 0, w2, 0, w2.size());
    if (s) {
        s->TankTempMax = GetI16(r2, 0);
        s->DephTempMax = GetI16(r2, 2);
        s->ColTempMax = GetI16(r2, 4);
        s->ResTempMax = GetI16(r2, 6);
        s->PressAdcOffset = GetI16(r3, 0);
        s->ResAdcOffset = GetI16(r3, 2);
        s->PressAdcScale = GetF32(r3, 4);
        s->ResAdcScale = GetF32(r3, 8);
    }

    // Tank regulator: its own mode byte wins over the copy in block 0.
    w3[0] = r4[0];
    // The slot and coefficients are copied raw whatever the mode is, so the write image also
    // preserves values that the switch below does not decode, such as those of an unknown mode.
    CopyBytes(r4, 1, w4, 0, kRegulatorPayload);
    if (s) {
        s->TankMode = r4[0];
        switch (s->TankMode) {
            case 1:
                // A PWM setpoint is the low byte of the 16-bit slot: 75 is stored as 75, 0, and
                // the second byte is not looked at.
                s->TankPwmSet = r4[1];
                break;
            case 2:
                s->TankPressSet = GetI16(r4, 1);
                // The tank has separate coefficients for modes 2 and 3. Just the set of the active
                // mode is loaded; the other keeps what the caller had in it.
                GetCoefficients(r4, s->TankPressKp, s->TankPressKi, s->TankPressKd);
                break;
            case 3:
                s->TankTempSet = GetI16(r4, 1);
                GetCoefficients(r4, s->TankTempKp, s->TankTempKi, s->TankTempKd);
                break;
            default:
                break;
        }
    }

    // Reserve channel regulator.
    w3[1] = r5[0];
    CopyBytes(r5, 1, w5, 0, kRegulatorPayload);
    if (s) {
        s->ResMode = r5[0];
        switch (s->ResMode) {
            case 1:
                s->ResPwmSet = r5[1];
                break;
            case 2:
                s->ResAdcSet = GetI16(r5, 1);
                break;
            case 3:
                s->ResTempSet = GetI16(r5, 1);
                break;
            default:
                break;
        }
        // This channel has one set of coefficients shared by its modes, so they are read outside
        // the switch, even for a mode without a setpoint.
        GetCoefficients(r5, s->ResKp, s->ResKi, s->ResKd);
    }

    // Valve regulator.
    w3[2] = r6[0];
    CopyBytes(r6, 1, w6, 0, kRegulatorPayload);
    if (s) {
        s->ValveMode = r6[0];
        // The valve's setpoints begin at mode 2, unlike the other two regulators; mode 1 falls to
        // the default and leaves the setpoints alone.
        switch (s->ValveMode) {
            case 2:
                s->ValvePwmSet = r6[1];
                break;
            case 3:
                s->ValveDephSet = GetI16(r6, 1);
                break;
            case 4:
                s->ValveColSet = GetI16(r6, 1);
                break;
            case 5:
                s->ValveDiffSet = GetI16(r6, 1);
                break;
            default:
                break;
        }
        GetCoefficients(r6, s->ValveKp, s->ValveKi, s->ValveKd);
    }

    // ADC limits and flags; bytes 4 and 5 are live status.
    CopyBytes(r10, 0, w7, 0, 4);
    // Skipping the two status bytes shifts the rest down by two: the flags at 6 to 8 land at 4 to
    // 6, and the link loss timeout moves from 9 to 7.
    CopyBytes(r10, 6, w7, 4, 4);
    if (s) {
        s->TankPressMax = GetI16(r10, 0);
        s->ResAdcMax = GetI16(r10, 2);
        s->AdcSignalFlags = r10[6];
        s->AdcAlarmFlags = r10[7];
        s->AdcInvertFlags = r10[8];
        s->LinkLossTimeout = r10[9];
    }
}

// Rebuilds the write image from `s`, replacing the raw bytes UnpackReadImage left there. Each
// regulator has a single slot, so just the setpoint of the current mode is sent; those stored for
// other modes stay behind in `s`.
void CBlockLink::PackSettings(const BlockSettings& s) {
    const auto w0 = WriteBlockOf(writeImage_, 0);
    const auto w1 = WriteBlockOf(writeImage_, 1);
    const auto w2 = WriteBlockOf(writeImage_, 2);
    const auto w3 = WriteBlockOf(writeImage_, 3);
    const auto w4 = WriteBlockOf(writeImage_, 4);
    const auto w5 = WriteBlockOf(writeImage_, 5);
    const auto w6 = WriteBlockOf(writeImage_, 6);
    const auto w7 = WriteBlockOf(writeImage_, 7);

    w0[0] = s.SignalFlags;
    w0[1] = s.AlarmFlags;
    w0[2] = s.InvertFlags;
    w0[3] = s.DisplayWindows;
    w0[4] = s.TankThermIndex;
    w0[5] = s.DephThermIndex;
    w0[6] = s.ColThermIndex;
    w0[7] = s.ResThermIndex;
    // Room for four bytes: they start at 8, and write block 1 begins at byte 12 of the image.
    std::copy(s.UserWindowParams.begin(), s.UserWindowParams.end(), w0.begin() + 8);

    PutI16(w1, 0, s.TankTempMax);
    PutI16(w1, 2, s.DephTempMax);
    PutI16(w1, 4, s.ColTempMax);
    PutI16(w1, 6, s.ResTempMax);

    PutI16(w2, 0, s.PressAdcOffset);
    PutI16(w2, 2, s.ResAdcOffset);
    PutF32(w2, 4, s.PressAdcScale);
    PutF32(w2, 8, s.ResAdcScale);

    // Modes travel in this block alone; write blocks 4 to 6 have no mode byte, so their slots mean
    // something only together with these values.
    w3[0] = s.TankMode;
    w3[1] = s.ResMode;
    w3[2] = s.ValveMode;
    w3[3] = s.TankOutInvert;
    w3[4] = s.ResOutInvert;
    w3[5] = s.ValveOutInvert;
    w3[6] = s.ValvePulse;
    PutU16(w3, 7, s.ValvePwmPeriod);
    w3[9] = s.ValvePulseLen;

    // A mode the tables do not know is sent like mode 0: an empty setpoint
    // slot and, for the tank, zero coefficients.
    switch (s.TankMode) {
        case 1:
            // Mode 1 sends zero coefficients, overwriting any that were copied from the read
            // image.
            PutRegulator(w4, s.TankPwmSet, 0.0f, 0.0f, 0.0f);
            break;
        case 2:
            PutRegulator(w4, s.TankPressSet, s.TankPressKp, s.TankPressKi, s.TankPressKd);
            break;
        case 3:
            PutRegulator(w4, s.TankTempSet, s.TankTempKp, s.TankTempKi, s.TankTempKd);
            break;
        default:
            PutRegulator(w4, 0, 0.0f, 0.0f, 0.0f);
            break;
    }

    // Stays 0 for a mode without a setpoint. The coefficients are still sent then, since they do
    // not depend on the mode.
    std::int16_t resSlot = 0;
    switch (s.ResMode) {
        case 1:
            resSlot = s.ResPwmSet;
            break;
        case 2:
            resSlot = s.ResAdcSet;
            break;
        case 3:
            resSlot = s.ResTempSet;
            break;
        default:
            break;
    }
    PutRegulator(w5, resSlot, s.ResKp, s.ResKi, s.ResKd);

    // The cases must match those in UnpackReadImage, or a setpoint would be read into one member
    // and sent from another.
    std::int16_t valveSlot = 0;
    switch (s.ValveMode) {
        case 2:
            valveSlot = s.ValvePwmSet;
            break;
        case 3:
            valveSlot = s.ValveDephSet;
            break;
        case 4:
            valveSlot = s.ValveColSet;
            break;
        case 5:
            valveSlot = s.ValveDiffSet;
            break;
        default:
            break;
    }
    PutRegulator(w6, valveSlot, s.ValveKp, s.ValveKi, s.ValveKd);

    PutI16(w7, 0, s.TankPressMax);
    PutI16(w7, 2, s.ResAdcMax);
    // The layout here is already the write one, without the gap that the status bytes make in read
    // block 10.
    w7[4] = s.AdcSignalFlags;
    w7[5] = s.AdcAlarmFlags;
    w7[6] = s.AdcInvertFlags;
    w7[7] = s.LinkLossTimeout;
}
