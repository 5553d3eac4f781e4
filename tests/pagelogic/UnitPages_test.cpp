// The controller pages' exchanges against the simulated unit: the frames sent,
// what changes in the unit and what a read brings into the settings.
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "pagelogic/DisplayPageLogic.h"
#include "pagelogic/LimitsPageLogic.h"
#include "pagelogic/LogInputsPageLogic.h"
#include "pagelogic/ReservePageLogic.h"
#include "pagelogic/TankPageLogic.h"
#include "pagelogic/ValvePageLogic.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/link/FakeLine.h"
#include "tests/support/FrameChecksum.h"
#include "tests/support/Hex.h"
#include "tests/support/RecordBytes.h"
#include "tests/support/RecordingLine.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Messages = QStringList;
using Image = BlockLink::ReadImage;
using S = BlockSettings;

// First byte of each read block in the image.
constexpr std::size_t B0 = 0, B1 = 15, B3 = 34, B4 = 46, B5 = 61, B6 = 76, B10 = 91;
// Block 10 bytes 4 and 5 are live status, not settings.
constexpr std::size_t kLive[] = {B10 + 4, B10 + 5};

// What the unit holds before a page writes: settings unlike the defaults,
// with limits beyond anything the frozen plant reaches.
S UnitSettings() {
    // A block has one set-point slot whose meaning follows the mode, so only the set-point of the
    // chosen mode is given: ValveMode 4 goes with ValveColSet, TankMode 2 with TankPressSet,
    // ResMode 3 with ResTempSet. The read cases expect these same fields to be filled.
    S s;
    s.TankTempMax = 1600;
    s.ColTempMax = 1500;
    s.DephTempMax = 1400;
    s.ResTempMax = 1300;
    s.TankPressMax = 9000;
    s.ResAdcMax = 8000;
    s.LinkLossTimeout = 25;
    // The limits page exchanges only the low four bits of this byte, the logic inputs page all
    // eight. 0xA5 here and 0x3C in the document differ in both halves, so taking the wrong half
    // shows: after a limits write the unit must hold 0xA0 | 0x0C = 0xAC.
    s.InvertFlags = 0xA5;
    s.SignalFlags = 0x5A;
    s.AlarmFlags = 0x3C;
    s.AdcInvertFlags = 0x02;
    s.AdcSignalFlags = 0x01;
    s.AdcAlarmFlags = 0x02;
    s.ValveMode = 4;
    s.ValveOutInvert = 1;
    s.ValvePulse = 1;
    s.DephThermIndex = 3;
    s.ColThermIndex = 0;
    s.ValveColSet = 777;
    s.ValveKp = 2.5f;
    s.ValveKi = 0.125f;
    s.ValveKd = 4.0f;
    s.ValvePwmPeriod = 250;
    s.ValvePulseLen = 60;
    s.TankMode = 2;
    s.TankOutInvert = 1;
    s.TankThermIndex = 2;
    s.PressAdcOffset = 30;
    s.PressAdcScale = 0.1f;
    s.TankPressKp = 3.0f;
    s.TankPressKi = 0.75f;
    s.TankPressKd = 0.5f;
    s.TankPressSet = 250;
    s.DisplayWindows = 0x0F;
    s.UserWindowParams = {1, 2, 3, 4};
    s.ResAdcOffset = -3;
    s.ResAdcScale = 0.5f;
    s.ResThermIndex = 1;
    s.ResMode = 3;
    s.ResOutInvert = 1;
    s.ResTempSet = 640;
    s.ResKp = 1.5f;
    s.ResKi = 0.5f;
    s.ResKd = 0.25f;
    return s;
}

// What the document holds: different again in every page's field.
S DocSettings() {
    // The modes differ from the unit's as well, so a block write changes the meaning of the
    // set-point slot along with its value: ValveMode 3 uses ValveDephSet, TankMode 3 TankTempSet
    // and ResMode 1 ResPwmSet.
    S s;
    s.TankTempMax = 1700;
    s.ColTempMax = 1710;
    s.DephTempMax = 1720;
    s.ResTempMax = 1730;
    s.TankPressMax = 7000;
    s.ResAdcMax = 7100;
    s.LinkLossTimeout = 200;
    s.InvertFlags = 0x3C;
    s.SignalFlags = 0xC3;
    s.AlarmFlags = 0x99;
    s.AdcInvertFlags = 0x01;
    s.AdcSignalFlags = 0x02;
    s.AdcAlarmFlags = 0x01;
    // Set only here, because the stop permissions travel in the state command and not in the block
    // writes that prepare the unit.
    s.StopEnable = 0x30;
    s.ValveMode = 3;
    s.ValveOutInvert = 0;
    s.ValvePulse = 0;
    s.DephThermIndex = 0;
    s.ColThermIndex = 3;
    s.ValveDephSet = 320;
    s.ValveKp = 7.0f;
    s.ValveKi = 0.25f;
    s.ValveKd = 9.0f;
    s.ValvePwmPeriod = 1234;
    s.ValvePulseLen = 7;
    s.TankMode = 3;
    s.TankOutInvert = 0;
    s.TankThermIndex = 1;
    s.PressAdcOffset = 41;
    s.PressAdcScale = 0.081f;
    s.TankTempSet = 1200;
    s.TankTempKp = 7.5f;
    s.TankTempKi = 0.25f;
    s.TankTempKd = 2.0f;
    s.DisplayBacklight = 55;
    s.DisplayContrast = 66;
    s.DisplayWindows = 0xF1;
    s.UserWindowParams = {12, 11, 10, 9};
    s.ResAdcOffset = 5;
    s.ResAdcScale = 2.0f;
    s.ResThermIndex = 2;
    s.ResMode = 1;
    s.ResOutInvert = 0;
    s.ResPwmSet = 66;
    s.ResPwm3Set = 42;
    s.ResKp = 4.5f;
    s.ResKi = 1.5f;
    s.ResKd = 0.75f;
    return s;
}

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// The simulated unit on a pty, the link the pages use (through a recorder),
// and a second link on the same port that looks at the unit unrecorded.
class UnitBench : public testing::Test {
protected:
    // The order counts: the device path is taken once the pty is up, the plant is frozen before
    // the settings go in, and `before` comes last, read from the unit itself and not copied from
    // what was packed.
    void SetUp() override {
        ASSERT_TRUE(sim.StartPty()) << sim.ErrorText().toStdString();
        port.DeviceOverride = sim.DevicePath();
        ASSERT_EQ("ok", sim.Control("freeze on").toStdString());
        block_image::PackSettings(probe, UnitSettings());
        // Goes out through `probe`, so `line.frames` is still empty when a test starts counting.
        ASSERT_TRUE(block_image::WriteAllBlocks(probe));
        before = UnitImage();
    }

    // Returns a copy, so a later read by `probe` leaves the images a test holds alone. The live
    // bytes are zeroed in that copy; otherwise two reads with no write between them could differ.
    Image UnitImage() {
        EXPECT_TRUE(block_image::ReadAllBlocks(probe));
        Image image = probe.readImage();
        for (std::size_t live : kLive)
            image[live] = 0;
        return image;
    }

    // The read image bytes that differ between `a` and `b`.
    static std::set<std::size_t> Changed(const Image& a, const Image& b) {
        std::set<std::size_t> changed;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i])
                changed.insert(i);
        }
        return changed;
    }

    // The write frames sent must carry exactly what the unit now holds, and
    // be preceded by the eight block reads.
    void ExpectReadAllThenWriteAll(std::size_t from = 0) {
        // A request is 01, the block code and a checksum that brings the byte sum to FF, as in 01
        // + 0A + F4. Code 7 is not among them: it is the state block, which pages ask for
        // separately.
        static const char* const kReads[] = {"01 00 FE", "01 01 FD", "01 02 FC", "01 03 FB",
                                             "01 04 FA", "01 05 F9", "01 06 F8", "01 0A F4"};
        // Fatal on failure, because the loops below index up to from + 15. More frames are
        // allowed, since the limits page adds its state command after these sixteen.
        ASSERT_GE(line.frames.size(), from + 16);
        for (std::size_t i = 0; i < 8; ++i)
            EXPECT_EQ(kReads[i], ToHex(line.frames[from + i])) << i;
        block_image::ReadAllBlocks(probe);
        // With no settings to fill, the unpacking is needed only to carry the bytes just read into
        // the write image of `probe`, which has the layout the write frames follow.
        block_image::UnpackReadImage(probe, nullptr);
        const BlockLink::WriteImage& held = probe.writeImage();
        // Walks the write image by block length, so the image must hold its blocks back to back in
        // code order.
        std::size_t start = 0;
        for (std::uint8_t code = 0; code < 8; ++code) {
            const std::size_t n = BlockLink::WriteBlockLength(code);
            // The first byte carries the length: a block of 3 bytes opens with F4. This fits in a
            // byte only up to n = 14, which gives FF.
            std::vector<std::uint8_t> frame{static_cast<std::uint8_t>(0xF1 + n), code};
            frame.insert(frame.end(), held.begin() + start, held.begin() + start + n);
            frame.push_back(FrameChecksum(frame));
            // The writes come after the eight reads, so block 0 is the ninth frame and block 7 the
            // sixteenth.
            EXPECT_EQ(ToHex(frame), ToHex(line.frames[from + 8 + code])) << int(code);
            start += n;
        }
    }

    // Declaration order is construction order: the port takes the store, the recorder the port,
    // and `link` the recorder. Moving a member above one it is built from would pass on an object
    // that does not exist yet.
    SettingsStore store;
    SimUnit sim{Quiet()};
    Rs232Port port{store};
    RecordingLine line{port};
    BlockLink link{line};
    BlockLink probe{port};
    Image before{};
};

// The bytes of `count` starting at `first`.
std::set<std::size_t> Bytes(std::initializer_list<std::pair<std::size_t, std::size_t>> ranges) {
    // {B0 + 5, 2} gives bytes 5 and 6. Overlapping ranges merge, and a count of 0 adds nothing.
    std::set<std::size_t> bytes;
    for (auto [first, count] : ranges) {
        for (std::size_t i = 0; i < count; ++i)
            bytes.insert(first + i);
    }
    return bytes;
}

// A page's block write: the bytes it may change and the fields they must
// then hold, read back through the unpacking.
struct WriteCase {
    const char* page;
    std::function<CommandResult(BlockLink&, const S&)> write;
    // An upper bound: a listed byte may also stay as it was, for instance where the old and new
    // settings share it.
    std::set<std::size_t> mayChange;
    std::function<void(const S& unit, const S& doc)> expectFields;
};

// The ranges are offsets within a read block. For the tank, block 0 holds the mode at byte 5 and
// the output inversion at byte 6; block 4 repeats the mode at byte 0, followed by two bytes of
// set-point and twelve of coefficients.
std::vector<WriteCase> WriteCases() {
    return {
        {"tank, temperature mode", &TankPageLogic::Write,
         Bytes({{B0 + 5, 2}, {B1 + 0, 1}, {B3 + 0, 2}, {B3 + 4, 4}, {B4 + 0, 15}}),
         [](const S& u, const S& d) {
             EXPECT_EQ(d.TankMode, u.TankMode);
             EXPECT_EQ(d.TankOutInvert, u.TankOutInvert);
             EXPECT_EQ(d.TankThermIndex, u.TankThermIndex);
             EXPECT_EQ(d.PressAdcOffset, u.PressAdcOffset);
             EXPECT_EQ(d.PressAdcScale, u.PressAdcScale);
             EXPECT_EQ(d.TankTempSet, u.TankTempSet);
             EXPECT_EQ(d.TankTempKp, u.TankTempKp);
             EXPECT_EQ(d.TankTempKi, u.TankTempKi);
             EXPECT_EQ(d.TankTempKd, u.TankTempKd);
         }},
        {"valve, dephlegmator mode", &ValvePageLogic::Write,
         Bytes({{B0 + 7, 6}, {B1 + 1, 2}, {B6 + 0, 15}}),
         [](const S& u, const S& d) {
             EXPECT_EQ(d.ValveMode, u.ValveMode);
             EXPECT_EQ(d.ValveDephSet, u.ValveDephSet);
             EXPECT_EQ(d.ValveKp, u.ValveKp);
             EXPECT_EQ(d.ValveKi, u.ValveKi);
             EXPECT_EQ(d.ValveKd, u.ValveKd);
             EXPECT_EQ(d.ValvePwmPeriod, u.ValvePwmPeriod);
             EXPECT_EQ(d.ColThermIndex, u.ColThermIndex);
             EXPECT_EQ(d.DephThermIndex, u.DephThermIndex);
             EXPECT_EQ(d.ValveOutInvert, u.ValveOutInvert);
             EXPECT_EQ(d.ValvePulse, u.ValvePulse);
             EXPECT_EQ(d.ValvePulseLen, u.ValvePulseLen);
         }},
        {"limits", &LimitsPageLogic::Write, Bytes({{B0 + 4, 1}, {B10 + 8, 2}}),
         [](const S& u, const S& d) {
             EXPECT_EQ(d.LinkLossTimeout, u.LinkLossTimeout);
             EXPECT_EQ(d.AdcInvertFlags, u.AdcInvertFlags);
             // The limit inversions from the document, the logic inputs' as
             // the unit had them.
             EXPECT_EQ((UnitSettings().InvertFlags & 0xF0) | (d.InvertFlags & 0x0F), u.InvertFlags);
         }},
        {"logic inputs", &LogInputsPageLogic::Write, Bytes({{B0 + 2, 3}}),
         [](const S& u, const S& d) {
             // This page and the limits page may both change byte 4 of block 0, which is why the
             // limits page has to keep the half it does not own.
             EXPECT_EQ(d.SignalFlags, u.SignalFlags);
             EXPECT_EQ(d.AlarmFlags, u.AlarmFlags);
             EXPECT_EQ(d.InvertFlags, u.InvertFlags);
         }},
        {"reserve, PWM mode", &ReservePageLogic::Write,
         Bytes({{B0 + 13, 2}, {B1 + 3, 1}, {B3 + 2, 2}, {B3 + 8, 4}, {B5 + 0, 15}}),
         [](const S& u, const S& d) {
             EXPECT_EQ(d.ResMode, u.ResMode);
             EXPECT_EQ(d.ResOutInvert, u.ResOutInvert);
             EXPECT_EQ(d.ResThermIndex, u.ResThermIndex);
             EXPECT_EQ(d.ResAdcOffset, u.ResAdcOffset);
             EXPECT_EQ(d.ResAdcScale, u.ResAdcScale);
             EXPECT_EQ(d.ResPwmSet, u.ResPwmSet);
             // The reserve coefficients are sent in mode 1 too, unlike the tank's, which stay the
             // unit's in its mode 1.
             EXPECT_EQ(d.ResKp, u.ResKp);
             EXPECT_EQ(d.ResKi, u.ResKi);
             EXPECT_EQ(d.ResKd, u.ResKd);
         }},
    };
}

TEST_F(UnitBench, EachBlockPageChangesOnlyItsOwnBytesInTheUnit) {
    for (const WriteCase& c : WriteCases()) {
        SCOPED_TRACE(c.page);
        // Puts the unit back to the same start for each page. Otherwise the bytes written by the
        // previous page would become part of the next comparison.
        block_image::PackSettings(probe, UnitSettings());
        ASSERT_TRUE(block_image::WriteAllBlocks(probe));
        before = UnitImage();
        // ExpectReadAllThenWriteAll counts from frame 0 here, so the frames of the previous page
        // have to go.
        line.frames.clear();

        const CommandResult result = c.write(link, DocSettings());
        EXPECT_TRUE(result.ok);
        EXPECT_EQ(Messages{}, result.messages);

        const Image after = UnitImage();
        for (std::size_t byte : Changed(before, after))
            EXPECT_TRUE(c.mayChange.count(byte)) << "byte " << byte << " of the read image";
        // The loop above also passes when no byte changed, so a write without effect is caught
        // here.
        EXPECT_FALSE(Changed(before, after).empty());
        S unit;
        // Unpacking works on the link's own image, so the copy with the cleared live bytes is put
        // back into `probe` first.
        probe.readImage() = after;
        block_image::UnpackReadImage(probe, &unit);
        c.expectFields(unit, DocSettings());
        // Comes last because it makes `probe` read the unit again, which replaces the image set
        // above.
        ExpectReadAllThenWriteAll();
    }
}

TEST_F(UnitBench, TankModeWithoutCoefficientsLeavesTheUnitsCoefficients) {
    S doc = DocSettings();
    // Mode 1 takes TankPwmSet: 40 is 0x28, stored low byte first as 28 00. The twelve bytes after
    // it are three coefficients of four bytes, and they must keep the unit's values although the
    // document holds others.
    doc.TankMode = 1;
    doc.TankPwmSet = 40;
    ASSERT_TRUE(TankPageLogic::Write(link, doc).ok);
    const Image after = UnitImage();
    EXPECT_EQ(1, after[B0 + 5]);
    EXPECT_EQ(1, after[B4]);
    EXPECT_EQ("28 00", ToHex(std::span(after).subspan(B4 + 1, 2)));
    EXPECT_EQ(ToHex(std::span(before).subspan(B4 + 3, 12)),
              ToHex(std::span(after).subspan(B4 + 3, 12)));
}

TEST_F(UnitBench, ValveModeWithoutSetpointLeavesTheUnitsSlot) {
    S doc = DocSettings();
    // Mode 1 has no set-point, so the two bytes after the mode must not take anything from the
    // document.
    doc.ValveMode = 1;
    ASSERT_TRUE(ValvePageLogic::Write(link, doc).ok);
    const Image after = UnitImage();
    EXPECT_EQ(1, after[B6]);
    EXPECT_EQ(ToHex(std::span(before).subspan(B6 + 1, 2)),
              ToHex(std::span(after).subspan(B6 + 1, 2)));
}

TEST_F(UnitBench, LimitsPageAlsoWritesTheStopPermissions) {
    S doc = DocSettings();
    ASSERT_TRUE(LimitsPageLogic::Write(link, doc).ok);
    // Eight block reads, eight block writes and then the state command, which is therefore the
    // last frame.
    ASSERT_EQ(17u, line.frames.size());
    // The second byte is StopEnable and the last one completes the sum: 32 + 30 + 30 + 6D = FF.
    // With 0x20 further down only these two bytes change; the third stays 30.
    EXPECT_EQ("32 30 30 6D", ToHex(line.frames.back()));
    std::array<std::uint8_t, 9> state{};
    ASSERT_TRUE(probe.ReadBlock(7, 9, state.data()));
    // Only the two permission bits are compared; the rest of the state byte is left open.
    EXPECT_EQ(0x30, state[0] & 0x30);

    doc.StopEnable = 0x20;
    line.frames.clear();
    ASSERT_TRUE(LimitsPageLogic::Write(link, doc).ok);
    EXPECT_EQ("32 20 30 7D", ToHex(line.frames.back()));
}

TEST_F(UnitBench, DisplayPageSendsTheDisplayCommandAlone) {
    const CommandResult result = DisplayPageLogic::Write(link, S{});
    EXPECT_TRUE(result.ok);
    // A single frame means that this page, unlike the block pages, does not read the unit before
    // it writes.
    ASSERT_EQ(1u, line.frames.size());
    EXPECT_EQ("87 5A 0A FF 00 00 00 00 15", ToHex(line.frames[0]));
    const Image after = UnitImage();
    for (std::size_t byte : Changed(before, after))
        EXPECT_TRUE(Bytes({{B1 + 4, 7}}).count(byte)) << "byte " << byte;
    // The unit returns the bytes in another order than the command carries them: 5A 0A FF goes
    // out, FF 0A 5A comes back, and the four zeros stay last.
    EXPECT_EQ("FF 0A 5A 00 00 00 00", ToHex(std::span(after).subspan(B1 + 4, 7)));
}

TEST_F(UnitBench, ReserveChannel3HasItsOwnCommand) {
    S doc = DocSettings();
    // 100 is 0x64, the third byte of the command.
    doc.ResPwm3Set = 100;
    EXPECT_TRUE(ReservePageLogic::WritePwm3(link, doc).ok);
    ASSERT_EQ(1u, line.frames.size());
    EXPECT_EQ("92 02 64 07", ToHex(line.frames[0]));
    // The channel 3 value lies outside the compared image, so no difference may show there; it is
    // read back through block 7.
    EXPECT_TRUE(Changed(before, UnitImage()).empty());

    line.frames.clear();
    const page_exchange::PageRead read = ReservePageLogic::ReadPwm3(link);
    // `store` is a callable that copies what was read into a settings record. It can be empty
    // after a failed read, so it is tested before it is called.
    ASSERT_TRUE(read.store);
    EXPECT_EQ("01 07 F7", ToHex(line.frames.at(0)));
    S stored;
    read.store(stored);
    EXPECT_EQ(100, stored.ResPwm3Set);
}

TEST_F(UnitBench, CommitFollowsTheWrite) {
    CommandResult result = TankPageLogic::Write(link, DocSettings());
    // Commit sends a frame of its own, separate from the page's write, and that frame must be the
    // last one on the line.
    const CommandResult commit = page_exchange::Commit(link);
    EXPECT_TRUE(result.ok && commit.ok);
    EXPECT_EQ("20 DF", ToHex(line.frames.back()));
}

// A page's read: which fields of a document it sets from the unit.
struct ReadCase {
    const char* page;
    std::function<page_exchange::PageRead(BlockLink&)> read;
    // The tank starts with block 4 and the limits page with block 7; the other pages start with
    // block 0.
    const char* firstRequest;
    // Applies to a copy of the document just the fields the page may set; whatever is not assigned
    // here is thereby required to stay as the document had it.
    std::function<void(S& expected, const S& unit)> pageFields;
};

std::vector<ReadCase> ReadCases() {
    return {
        {"tank", &TankPageLogic::Read, "01 04 FA",
         [](S& e, const S& u) {
             e.TankMode = u.TankMode;
             // The unit is in mode 2, so its slot is read as the pressure set-point. The
             // document's TankTempSet and temperature coefficients must survive.
             e.TankPressSet = u.TankPressSet;
             e.TankPressKp = u.TankPressKp;
             e.TankPressKi = u.TankPressKi;
             e.TankPressKd = u.TankPressKd;
             e.TankOutInvert = u.TankOutInvert;
             e.TankThermIndex = u.TankThermIndex;
             e.PressAdcOffset = u.PressAdcOffset;
             e.PressAdcScale = u.PressAdcScale;
         }},
        {"valve", &ValvePageLogic::Read, "01 00 FE",
         [](S& e, const S& u) {
             e.ValveMode = u.ValveMode;
             e.ValveColSet = u.ValveColSet;
             e.ValveKp = u.ValveKp;
             e.ValveKi = u.ValveKi;
             e.ValveKd = u.ValveKd;
             e.ValvePwmPeriod = u.ValvePwmPeriod;
             e.ColThermIndex = u.ColThermIndex;
             e.DephThermIndex = u.DephThermIndex;
             e.ValveOutInvert = u.ValveOutInvert;
             e.ValvePulse = u.ValvePulse;
             e.ValvePulseLen = u.ValvePulseLen;
         }},
        {"limits", &LimitsPageLogic::Read, "01 07 F7",
         [](S& e, const S& u) {
             e.StopEnable = 0x10;  // the state byte the test gives the unit
             // 0x3C in the document and 0xA5 in the unit give 0x30 | 0x05 = 0x35.
             e.InvertFlags = (e.InvertFlags & 0xF0) | (u.InvertFlags & 0x0F);
             e.AdcInvertFlags = u.AdcInvertFlags;
         }},
        {"logic inputs", &LogInputsPageLogic::Read, "01 00 FE",
         [](S& e, const S& u) {
             e.SignalFlags = u.SignalFlags;
             e.AlarmFlags = u.AlarmFlags;
             e.InvertFlags = u.InvertFlags;
         }},
        {"display", &DisplayPageLogic::Read, "01 00 FE",
         [](S& e, const S& u) {
             e.DisplayWindows = u.DisplayWindows;
             e.UserWindowParams = u.UserWindowParams;
             e.DisplayBacklight = 90;  // the unit's factory display levels
             e.DisplayContrast = 10;
         }},
        {"reserve", &ReservePageLogic::Read, "01 00 FE",
         [](S& e, const S& u) {
             e.ResMode = u.ResMode;
             e.ResOutInvert = u.ResOutInvert;
             e.ResThermIndex = u.ResThermIndex;
             e.ResAdcOffset = u.ResAdcOffset;
             e.ResAdcScale = u.ResAdcScale;
             e.ResTempSet = u.ResTempSet;
             e.ResKp = u.ResKp;
             e.ResKi = u.ResKi;
             e.ResKd = u.ResKd;
         }},
    };
}

TEST_F(UnitBench, EachReadFillsExactlyThePagesFields) {
    // 16 is 0x10, the value the limits case expects in StopEnable. The document has 0x30 there, so
    // a read that skips the field fails.
    ASSERT_EQ("ok", sim.Control("statebits 16 255").toStdString());
    for (const ReadCase& c : ReadCases()) {
        SCOPED_TRACE(c.page);
        line.frames.clear();
        const page_exchange::PageRead read = c.read(link);
        EXPECT_TRUE(read.result.ok);
        EXPECT_EQ(Messages{}, read.result.messages);
        ASSERT_TRUE(read.store);
        ASSERT_FALSE(line.frames.empty());
        EXPECT_EQ(c.firstRequest, ToHex(line.frames[0]));

        S document = DocSettings();
        read.store(document);
        S expected = DocSettings();
        c.pageFields(expected, UnitSettings());
        // Whole records are compared as bytes, so a field that is set without being listed fails
        // just like a listed one that is missed.
        EXPECT_EQ(RecordBytes(expected).toHex(' ').toStdString(),
                  RecordBytes(document).toHex(' ').toStdString());
    }
}

TEST_F(UnitBench, TankReadAsksForBlocks4013InThatOrder) {
    const page_exchange::PageRead read = TankPageLogic::Read(link);
    std::vector<std::string> sent;
    for (const auto& frame : line.frames)
        sent.push_back(ToHex(frame));
    // The order decides what a broken read can keep: when block 0 fails, the mode and set-point
    // from block 4 have already arrived.
    EXPECT_EQ((std::vector<std::string>{"01 04 FA", "01 00 FE", "01 01 FD", "01 03 FB"}), sent);
}

// A silent unit: every page's write, commit and read ends with its messages,
// and nothing is written after a failed read.
TEST_F(UnitBench, SilentUnitGivesEachPathItsMessage) {
    ASSERT_EQ("ok", sim.Control("fault silent 1000").toStdString());
    struct Case {
        const char* page;
        std::function<CommandResult(BlockLink&, const S&)> write;
        Messages messages;
    };
    const Case writes[] = {
        {"tank", &TankPageLogic::Write, {"Ошибка чтения из блока"}},
        {"limits", &LimitsPageLogic::Write, {"Ошибка чтения из блока"}},
        {"display", &DisplayPageLogic::Write, {"Error Write"}},
        {"reserve channel 3", &ReservePageLogic::WritePwm3, {"Ошибка записи в блок"}},
    };
    for (const Case& c : writes) {
        SCOPED_TRACE(c.page);
        line.frames.clear();
        const CommandResult result = c.write(link, DocSettings());
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(c.messages, result.messages);
        // The block pages stop at their first unanswered read, while the display and channel 3
        // pages send just their one command, so the count is 1 for both kinds.
        EXPECT_EQ(1u, line.frames.size());
    }

    line.frames.clear();
    CommandResult commit = TankPageLogic::Write(link, DocSettings());
    // The commit is sent even though the write failed, so both messages add up and its frame is
    // the second and last.
    commit.messages << page_exchange::Commit(link).messages;
    EXPECT_EQ((Messages{"Ошибка чтения из блока", "Ошибка записи в ПЗУ блока"}), commit.messages);
    ASSERT_EQ(2u, line.frames.size());
    EXPECT_EQ("20 DF", ToHex(line.frames[1]));

    // The number in the tank's message is the code of the block that failed. The 1 of the limits
    // page is not, as its first request goes to block 7.
    const std::pair<const char*, page_exchange::PageRead (*)(BlockLink&)> reads[] = {
        {"Ошибка чтения из блока 4", &TankPageLogic::Read},
        {"Ошибка чтения из блока", &ValvePageLogic::Read},
        {"Ошибка чтения из блока 1", &LimitsPageLogic::Read},
        {"Ошибка чтения из блока", &ReservePageLogic::ReadPwm3},
    };
    for (const auto& [message, read] : reads) {
        SCOPED_TRACE(message);
        const page_exchange::PageRead result = read(link);
        EXPECT_EQ(Messages{QString::fromUtf8(message)}, result.result.messages);
        S document = DocSettings();
        // A failed read may leave `store` empty or return one that has nothing to bring; in both
        // cases the document must come through unchanged.
        if (result.store)
            result.store(document);
        EXPECT_EQ(RecordBytes(DocSettings()), RecordBytes(document));
    }
}

// A scripted unit: block 4 holds the tank mode and its set-point, block 0
// the tank output inversion, everything else zeros; the codes in
// `silentReads` get no answer; with `refuseWrites` block and state writes
// are refused.
FakeLine::Responder ScriptedUnit(const S& unit, std::set<int> silentReads, bool refuseWrites) {
    // Captures by value because the responder runs after this function has returned, when a
    // temporary passed as `unit` is already gone.
    return [=](const std::vector<std::uint8_t>& frame, FakeLine& line) {
        const std::uint8_t first = frame.at(0);
        if (first == 0x01) {
            const std::uint8_t code = frame.at(1);
            if (silentReads.count(code))
                return;
            // A reply is the length, the data and a checksum, so data byte i sits at reply[1 + i]
            // and the vector starts one byte longer than the block.
            std::vector<std::uint8_t> reply(BlockLink::ReadBlockLength(code) + 1, 0);
            reply[0] = static_cast<std::uint8_t>(BlockLink::ReadBlockLength(code));
            if (code == 4) {
                reply[1] = unit.TankMode;
                // Low byte first: 0x1234 is sent as 34 12.
                reply[2] = static_cast<std::uint8_t>(unit.TankPressSet & 0xFF);
                reply[3] = static_cast<std::uint8_t>(unit.TankPressSet >> 8);
            } else if (code == 0) {
                reply[1 + 6] = unit.TankOutInvert;
            }
            reply.push_back(FrameChecksum(reply));
            line.QueueReply(reply);
        } else if (first == 0x32) {
            // The bytes of an accepting reply add up to FF (30 + CF, F0 + 0F below), those of a
            // refusing one to FE.
            line.QueueReply(refuseWrites ? "30 CE" : "30 CF");
        } else if (first >= 0xF1) {
            line.QueueReply(refuseWrites ? "F0 0E" : "F0 0F");
        } else if (first == 0x20) {
            // The commit is accepted even with `refuseWrites`. A frame that opens with any other
            // byte, such as the display command's 87, gets no answer.
            line.QueueReply("20 DF");
        }
    };
}

TEST(PagesOnFakeLine, RefusedWritesGiveTheWriteMessages) {
    FakeLine line;
    BlockLink link(line);
    line.SetResponder(ScriptedUnit(UnitSettings(), {}, true));
    // The reads are answered, so the exchange gets as far as the writes and fails there.
    EXPECT_EQ(Messages{"Ошибка записи в блок"}, TankPageLogic::Write(link, DocSettings()).messages);
    // Two messages, because the limits page writes twice, the blocks and then the state command,
    // and the second is still tried after the first was refused.
    EXPECT_EQ((Messages{"Ошибка записи в блок 1", "Ошибка записи в блок 2"}),
              LimitsPageLogic::Write(link, DocSettings()).messages);
}

TEST(PagesOnFakeLine, TankReadKeepsWhatArrivedBeforeTheFailure) {
    FakeLine line;
    BlockLink link(line);
    S unit = UnitSettings();
    unit.TankMode = 2;
    // The two bytes differ, so a swapped order would show up as 0x3412.
    unit.TankPressSet = 0x1234;
    line.SetResponder(ScriptedUnit(unit, {0}, false));
    const page_exchange::PageRead read = TankPageLogic::Read(link);
    EXPECT_EQ(Messages{"Ошибка чтения из блока 0"}, read.result.messages);
    ASSERT_TRUE(read.store);
    S document = DocSettings();
    read.store(document);
    EXPECT_EQ(2, document.TankMode);
    EXPECT_EQ(0x1234, document.TankPressSet);
    // The scripted unit would have given 1 for the inversion and 0 for the sensor index; the
    // document's 0 and 1 must remain, as the read ended at block 0.
    EXPECT_EQ(DocSettings().TankOutInvert, document.TankOutInvert);
    EXPECT_EQ(DocSettings().TankThermIndex, document.TankThermIndex);
}

}  // namespace
