/*
 * Checks how two byte images, one read from the unit and one to be written to it, are exchanged
 * block by block and converted to and from BlockSettings. A FakeLine stands in for the wire: a
 * responder queues a reply to each request, and the tests then compare the bytes sent, the sizes
 * read and the images left in the BlockLink. The unpack and pack tests skip the wire, filling an
 * image or a settings object directly and comparing the other side. Blocks are located by the two
 * place tables, while the literal offsets 32, 42, 46, 61 and 76 repeat starts from those tables.
 */
#include "link/BlockImage.h"
#include "link/BlockLink.h"
#include "model/LittleEndian.h"
#include "tests/link/FakeLine.h"
#include "tests/support/FrameChecksum.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <memory>
#include <numeric>
#include <span>

namespace {

// Filler for bytes that a call must overwrite or must leave alone. At 238 it lies outside the
// counting values 0 to 100, so a leftover cannot pass for a counted byte.
constexpr std::uint8_t kOld = 0xEE;

// Position of one block inside an image: `start` is a byte offset into the whole image and `size`
// counts data bytes only, without the length byte or checksum of the frame.
struct BlockPlace {
    std::uint8_t code;
    std::size_t start;
    std::size_t size;
};

// Blocks lie back to back, each start being the previous start plus size, up to 91 + 10 = 101
// bytes. The codes are not consecutive: the eighth entry is block 10, so an index into this table
// is the position in the read order, not the block code.
const BlockPlace kReadPlaces[] = {{0, 0, 15},  {1, 15, 11}, {2, 26, 8},  {3, 34, 12},
                                  {4, 46, 15}, {5, 61, 15}, {6, 76, 15}, {10, 91, 10}};
// The write image has its own layout of 84 + 8 = 92 bytes. Its blocks 4 to 6 are one byte shorter
// than read blocks 4 to 6, because the regulator modes travel together in write block 3.
const BlockPlace kWritePlaces[] = {{0, 0, 12},  {1, 12, 8},  {2, 20, 12}, {3, 32, 10},
                                   {4, 42, 14}, {5, 56, 14}, {6, 70, 14}, {7, 84, 8}};

// A template over the array length, so that it serves both images although their sizes differ. The
// place must lie inside the image, since `subspan` on a span does not check its bounds.
template <std::size_t N>
std::string BlockHex(const std::array<std::uint8_t, N>& image, const BlockPlace& place) {
    return ToHex(std::span<const std::uint8_t>(image).subspan(place.start, place.size));
}

// Reinterprets the 32 bits instead of converting the number, so an expected float can be spelled
// as the bytes it is made of: 0x3FC00000 gives 1.5f.
float Bits(std::uint32_t pattern) {
    return std::bit_cast<float>(pattern);
}

// Answers the block reads of a read-all in order, each with consecutive byte
// values counting on from the previous reply, so that a complete read image
// becomes 0, 1, 2 ... The reply to read number `badChecksumAt` gets a wrong
// checksum.
FakeLine::Responder CountingReplies(int badChecksumAt = -1) {
    // The counters live on the heap because the returned lambda outlives this function and may be
    // copied; copies share one position. It also lets the lambda, whose captures are const,
    // advance them.
    auto index = std::make_shared<int>(0);
    auto value = std::make_shared<std::uint8_t>(0);
    return [=](const std::vector<std::uint8_t>&, FakeLine& line) {
        // A ninth request would index past the table. The assertion returns from the lambda at
        // once, so such a request gets no reply.
        ASSERT_LT(*index, 8);
        const std::size_t n = kReadPlaces[*index].size;
        // The length byte comes first and is covered by the checksum; it counts the data only, so
        // 15 data bytes make a reply of 17.
        std::vector<std::uint8_t> reply{static_cast<std::uint8_t>(n)};
        for (std::size_t i = 0; i < n; ++i)
            reply.push_back((*value)++);
        reply.push_back(FrameChecksum(reply));
        // Only the checksum is damaged, while length and data stay right, so the read has to fail
        // on the sum alone. The default of -1 matches no index and leaves each reply intact.
        if (*index == badChecksumAt)
            ++reply.back();
        ++*index;
        line.QueueReply(reply);
    };
}

class BlockImage : public testing::Test {
protected:
    void FillReadImageCounting() {
        std::iota(link.readImage().begin(), link.readImage().end(), std::uint8_t{0});
    }

    // Declared before `link`, which is constructed from it: members are initialised in declaration
    // order and destroyed in reverse.
    FakeLine line;
    BlockLink link{line};
};

TEST_F(BlockImage, ReadAllBlocksReadsEightBlocksIntoTheirPlaces) {
    line.SetResponder(CountingReplies());
    link.readImage().fill(kOld);

    EXPECT_TRUE(block_image::ReadAllBlocks(link));

    // A request is 01, the block code and a checksum that brings the byte sum to FF: 01 + 0A + F4
    // = FF for block 10.
    const char* requests[] = {"01 00 FE", "01 01 FD", "01 02 FC", "01 03 FB",
                              "01 04 FA", "01 05 F9", "01 06 F8", "01 0A F4"};
    ASSERT_EQ(std::size(requests), line.Writes().size());
    for (std::size_t i = 0; i < std::size(requests); ++i) {
        EXPECT_EQ(requests[i], ToHex(line.Writes()[i]));
    }
    // Each read asks for the block's data plus two bytes, the length byte and the checksum, so 15
    // becomes 17 and 8 becomes 10.
    EXPECT_EQ((std::vector<std::size_t>{17, 13, 10, 14, 17, 17, 17, 12}), line.ReadSizes());
    for (std::size_t i = 0; i < link.readImage().size(); ++i) {
        EXPECT_EQ(i, link.readImage()[i]) << "read image byte " << i;
    }
}

TEST_F(BlockImage, ReadAllBlocksStopsAtTheFirstFailingBlock) {
    for (int failing = 0; failing < 8; ++failing) {
        SCOPED_TRACE(failing);
        // A fresh line and link for each round, so that the write count and the image start anew.
        FakeLine failingLine;
        BlockLink failingLink(failingLine);
        failingLine.SetResponder(CountingReplies(failing));
        failingLink.readImage().fill(kOld);

        EXPECT_FALSE(block_image::ReadAllBlocks(failingLink));

        // The failing request itself is still sent, but none after it. With `failing` = 3 there
        // are four writes, bytes 0 to 33 hold new data and bytes from 34 on keep the filler,
        // although the data of the damaged block did arrive.
        EXPECT_EQ(static_cast<std::size_t>(failing + 1), failingLine.Writes().size());
        const std::size_t kept = kReadPlaces[failing].start;
        for (std::size_t i = 0; i < failingLink.readImage().size(); ++i) {
            EXPECT_EQ(i < kept ? i : kOld, failingLink.readImage()[i]) << "read image byte " << i;
        }
    }
}

TEST_F(BlockImage, WriteAllBlocksSendsEightBlocksFromTheirPlaces) {
    std::iota(link.writeImage().begin(), link.writeImage().end(), std::uint8_t{0});
    line.SetResponder([](const std::vector<std::uint8_t>&, FakeLine& l) { l.QueueReply("F0 0F"); });

    EXPECT_TRUE(block_image::WriteAllBlocks(link));

    // The first byte is F1 plus the data length, then come the block code, the data and the
    // checksum. For block 0, F1 + 12 = FD; the sum of FD, 00 and 0 to 11 is 13F, and the
    // complement of its low byte 3F is C0.
    const char* frames[] = {
        "FD 00 00 01 02 03 04 05 06 07 08 09 0A 0B C0",
        "F9 01 0C 0D 0E 0F 10 11 12 13 89",
        "FD 02 14 15 16 17 18 19 1A 1B 1C 1D 1E 1F CE",
        "FB 03 20 21 22 23 24 25 26 27 28 29 94",
        "FF 04 2A 2B 2C 2D 2E 2F 30 31 32 33 34 35 36 37 55",
        "FF 05 38 39 3A 3B 3C 3D 3E 3F 40 41 42 43 44 45 90",
        "FF 06 46 47 48 49 4A 4B 4C 4D 4E 4F 50 51 52 53 CB",
        "F9 07 54 55 56 57 58 59 5A 5B 43",
    };
    ASSERT_EQ(std::size(frames), line.Writes().size());
    for (std::size_t i = 0; i < std::size(frames); ++i) {
        EXPECT_EQ(frames[i], ToHex(line.Writes()[i]));
    }
}

TEST_F(BlockImage, WriteAllBlocksStopsAtTheFirstRefusedBlock) {
    for (std::size_t failing = 0; failing < 8; ++failing) {
        SCOPED_TRACE(failing);
        FakeLine failingLine;
        BlockLink failingLink(failingLine);
        std::size_t index = 0;
        failingLine.SetResponder([&](const std::vector<std::uint8_t>&, FakeLine& l) {
            // The second byte alone turns the acknowledgement F0 0F into a refusal. `index` is
            // captured by reference and counts the requests of this round, so blocks before
            // `failing` are accepted.
            l.QueueReply(index++ == failing ? "F0 0E" : "F0 0F");
        });

        EXPECT_FALSE(block_image::WriteAllBlocks(failingLink));
        EXPECT_EQ(failing + 1, failingLine.Writes().size());
    }
}

// Read image byte i holds i, so every write image byte names the read image
// byte it came from.
const char* const kUnpackedFromCounting[] = {
    "02 03 04 13 0F 10 11 12 16 17 18 19",       "1A 1B 1C 1D 1E 1F 20 21",
    "22 23 24 25 26 27 28 29 2A 2B 2C 2D",       "2E 3D 4C 06 0E 08 09 0A 0B 0C",
    "2F 30 31 32 33 34 35 36 37 38 39 3A 3B 3C", "3E 3F 40 41 42 43 44 45 46 47 48 49 4A 4B",
    "4D 4E 4F 50 51 52 53 54 55 56 57 58 59 5A", "5B 5C 5D 5E 61 62 63 64",
};

// The write image must come out the same with or without a settings object to update. The first
// three bytes of write block 3, 2E 3D 4C, are offsets 46, 61 and 76: the modes come from the
// regulator blocks and not from their copies in read block 0.
TEST_F(BlockImage, UnpackFillsEveryWriteImageByteFromItsReadImageByte) {
    FillReadImageCounting();
    BlockSettings settings;
    for (BlockSettings* update : {static_cast<BlockSettings*>(nullptr), &settings}) {
        SCOPED_TRACE(update ? "with update" : "without update");
        // Refilled for each pass, otherwise bytes left by the first pass could hide ones the
        // second fails to set.
        link.writeImage().fill(kOld);
        block_image::UnpackReadImage(link, update);
        for (std::size_t b = 0; b < std::size(kWritePlaces); ++b) {
            EXPECT_EQ(kUnpackedFromCounting[b], BlockHex(link.writeImage(), kWritePlaces[b]))
                << "write block " << b;
        }
    }
}

TEST_F(BlockImage, DisplayLevelsAndLiveBytesNeverReachTheWriteImage) {
    FillReadImageCounting();
    block_image::UnpackReadImage(link, nullptr);
    // `auto` drops the reference, so this is a copy that the second unpack cannot change.
    const auto before = link.writeImage();
    // Contrast and backlight (block 1 bytes 5, 6), live ADC bits (block 10 bytes 4, 5).
    for (std::size_t i : {20, 21, 95, 96})
        link.readImage()[i] = 0xA5;
    block_image::UnpackReadImage(link, nullptr);
    EXPECT_EQ(ToHex(before), ToHex(link.writeImage()));
}

TEST_F(BlockImage, UnpackWithUpdateSetsEveryCarriedSetting) {
    FillReadImageCounting();
    BlockSettings settings;
    // These three fields are not carried by the read image. Values set beforehand show that
    // unpacking leaves them alone, where defaults could hide a reset.
    settings.UnitState = 0x31;
    settings.StopEnable = 0x30;
    settings.ResPwm3Set = 55;
    BlockSettings expected = settings;

    block_image::UnpackReadImage(link, &settings);

    expected.FwVersionMajor = 0x00;
    expected.FwVersionMinor = 0x01;
    expected.SignalFlags = 0x02;
    expected.AlarmFlags = 0x03;
    expected.InvertFlags = 0x04;
    expected.TankOutInvert = 0x06;
    expected.ValveOutInvert = 0x08;
    expected.ValvePulse = 0x09;
    // Two-byte values are little-endian: offsets 0x0A and 0x0B hold 0A and 0B, giving 0x0B0A.
    expected.ValvePwmPeriod = 0x0B0A;
    expected.ValvePulseLen = 0x0C;
    expected.ResOutInvert = 0x0E;
    expected.TankThermIndex = 0x0F;
    expected.DephThermIndex = 0x10;
    expected.ColThermIndex = 0x11;
    expected.ResThermIndex = 0x12;
    expected.DisplayWindows = 0x13;
    expected.UserWindowParams = {0x16, 0x17, 0x18, 0x19};
    expected.TankTempMax = 0x1B1A;
    expected.DephTempMax = 0x1D1C;
    expected.ColTempMax = 0x1F1E;
    expected.ResTempMax = 0x2120;
    expected.PressAdcOffset = 0x2322;
    expected.ResAdcOffset = 0x2524;
    // Four counting bytes from offset 0x26, lowest first. None of the patterns used here has an
    // exponent of all ones, so none is a NaN and the comparison by value works.
    expected.PressAdcScale = Bits(0x29282726);
    expected.ResAdcScale = Bits(0x2D2C2B2A);
    // The regulator blocks' own mode bytes; all three are outside the mode
    // tables, so no setpoint is taken.
    expected.TankMode = 0x2E;
    expected.ResMode = 0x3D;
    expected.ValveMode = 0x4C;
    // The ResK and ValveK coefficients are taken even with an unknown mode. The tank's are not,
    // because its mode decides whether they belong to pressure or to temperature.
    expected.ResKp = Bits(0x43424140);
    expected.ResKi = Bits(0x47464544);
    expected.ResKd = Bits(0x4B4A4948);
    expected.ValveKp = Bits(0x5251504F);
    expected.ValveKi = Bits(0x56555453);
    expected.ValveKd = Bits(0x5A595857);
    expected.TankPressMax = 0x5C5B;
    expected.ResAdcMax = 0x5E5D;
    expected.AdcSignalFlags = 0x61;
    expected.AdcAlarmFlags = 0x62;
    expected.AdcInvertFlags = 0x63;
    expected.LinkLossTimeout = 0x64;
    // Compares the whole object, so a field that changes without being listed above fails the test
    // too.
    EXPECT_EQ(expected, settings);
}

// One regulator block in one mode. `expect` applies to the settings only what that mode should
// change, on top of the result of an all-zero image.
struct UnpackModeCase {
    std::size_t blockStart;     // regulator block in the read image
    std::size_t modeCopy;       // the mode's copy in read block 0
    std::size_t writeModeByte;  // the mode in write block 3
    std::uint8_t mode;
    std::function<void(BlockSettings&)> expect;  // what the mode adds
};

// Starts of read blocks 4, 5 and 6, each laid out as mode, two-byte setpoint and three floats: 1 +
// 2 + 12 = 15 bytes.
constexpr std::size_t kTank = 46, kRes = 61, kValve = 76;
// Three different values, so that swapped coefficients show up.
constexpr float kP = 1.5f, kI = 2.5f, kD = -4.0f;

void ResCoefficients(BlockSettings& s) {
    s.ResKp = kP;
    s.ResKi = kI;
    s.ResKd = kD;
}
void ValveCoefficients(BlockSettings& s) {
    s.ValveKp = kP;
    s.ValveKi = kI;
    s.ValveKd = kD;
}

const UnpackModeCase kUnpackModes[] = {
    {kTank, 5, 0, 0, [](BlockSettings& s) { s.TankMode = 0; }},
    {kTank, 5, 0, 1,
     [](BlockSettings& s) {
         s.TankMode = 1;
         // A PWM setpoint is a single byte, so of the stored 0x0123 only the low byte 0x23 is
         // taken; the other setpoints take both bytes.
         s.TankPwmSet = 0x23;
     }},
    {kTank, 5, 0, 2,
     [](BlockSettings& s) {
         s.TankMode = 2;
         s.TankPressSet = 0x0123;
         s.TankPressKp = kP;
         s.TankPressKi = kI;
         s.TankPressKd = kD;
     }},
    {kTank, 5, 0, 3,
     [](BlockSettings& s) {
         s.TankMode = 3;
         s.TankTempSet = 0x0123;
         s.TankTempKp = kP;
         s.TankTempKi = kI;
         s.TankTempKd = kD;
     }},
    {kTank, 5, 0, 4, [](BlockSettings& s) { s.TankMode = 4; }},
    {kRes, 13, 1, 0,
     [](BlockSettings& s) {
         s.ResMode = 0;
         ResCoefficients(s);
     }},
    {kRes, 13, 1, 1,
     [](BlockSettings& s) {
         s.ResMode = 1;
         s.ResPwmSet = 0x23;
         ResCoefficients(s);
     }},
    {kRes, 13, 1, 2,
     [](BlockSettings& s) {
         s.ResMode = 2;
         s.ResAdcSet = 0x0123;
         ResCoefficients(s);
     }},
    {kRes, 13, 1, 3,
     [](BlockSettings& s) {
         s.ResMode = 3;
         s.ResTempSet = 0x0123;
         ResCoefficients(s);
     }},
    {kRes, 13, 1, 4,
     [](BlockSettings& s) {
         s.ResMode = 4;
         ResCoefficients(s);
     }},
    {kValve, 7, 2, 0,
     [](BlockSettings& s) {
         s.ValveMode = 0;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 1,
     [](BlockSettings& s) {
         s.ValveMode = 1;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 2,
     [](BlockSettings& s) {
         s.ValveMode = 2;
         s.ValvePwmSet = 0x23;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 3,
     [](BlockSettings& s) {
         s.ValveMode = 3;
         s.ValveDephSet = 0x0123;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 4,
     [](BlockSettings& s) {
         s.ValveMode = 4;
         s.ValveColSet = 0x0123;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 5,
     [](BlockSettings& s) {
         s.ValveMode = 5;
         s.ValveDiffSet = 0x0123;
         ValveCoefficients(s);
     }},
    {kValve, 7, 2, 6,
     [](BlockSettings& s) {
         s.ValveMode = 6;
         ValveCoefficients(s);
     }},
};

TEST_F(BlockImage, UnpackTakesTheSetpointOfTheRegulatorsOwnMode) {
    link.readImage().fill(0);
    BlockSettings base;
    // Captures what an all-zero image yields, so that each case has to state only the difference
    // its own mode makes.
    block_image::UnpackReadImage(link, &base);

    for (const UnpackModeCase& c : kUnpackModes) {
        SCOPED_TRACE(testing::Message() << "block at " << c.blockStart << ", mode " << int(c.mode));
        auto& image = link.readImage();
        image.fill(0);
        image[c.modeCopy] = 9;  // a stale copy; the regulator block's byte wins
        image[c.blockStart] = c.mode;
        // Setpoint at offsets 1 and 2, coefficients at 3, 7 and 11, just after the mode byte.
        LittleEndian::PutI16(image, c.blockStart + 1, 0x0123);
        LittleEndian::PutF32(image, c.blockStart + 3, kP);
        LittleEndian::PutF32(image, c.blockStart + 7, kI);
        LittleEndian::PutF32(image, c.blockStart + 11, kD);
        BlockSettings settings;

        block_image::UnpackReadImage(link, &settings);

        BlockSettings expected = base;
        c.expect(expected);
        EXPECT_EQ(expected, settings);
        // Write block 3 starts at 32. The mode found there must be the regulator block's own, not
        // the stale 9.
        EXPECT_EQ(c.mode, link.writeImage()[32 + c.writeModeByte]);
    }
}

// Gives fields recognisable values, so a misplaced one shows in the packed bytes. Fields that the
// chosen modes must ignore hold 0x77, 0x7777 or 99.0f, and the firmware version, unit state, stop,
// display and ResPwm3Set values have no place in the write image.
BlockSettings DistinctSettings() {
    BlockSettings s;
    s.FwVersionMajor = 0x7A;
    s.FwVersionMinor = 0x7B;
    s.SignalFlags = 0x01;
    s.AlarmFlags = 0x02;
    s.InvertFlags = 0x03;
    s.DisplayWindows = 0x04;
    s.TankThermIndex = 0x05;
    s.DephThermIndex = 0x06;
    s.ColThermIndex = 0x07;
    s.ResThermIndex = 0x08;
    s.UserWindowParams = {0x09, 0x0A, 0x0B, 0x0C};
    s.TankTempMax = 0x1211;
    s.ColTempMax = 0x1413;
    s.DephTempMax = 0x1615;
    s.ResTempMax = 0x1817;
    s.PressAdcOffset = 0x2221;
    s.ResAdcOffset = 0x2423;
    s.PressAdcScale = 1.5f;
    s.ResAdcScale = -2.0f;
    // Modes 3, 2 and 4 select TankTempSet, ResAdcSet and ValveColSet as the setpoints to be
    // packed.
    s.TankMode = 3;
    s.ResMode = 2;
    s.ValveMode = 4;
    s.TankOutInvert = 0x31;
    s.ResOutInvert = 0x32;
    s.ValveOutInvert = 0x33;
    s.ValvePulse = 0x34;
    s.ValvePwmPeriod = 0x3635;
    s.ValvePulseLen = 0x37;
    s.TankTempSet = 0x4241;
    s.TankTempKp = 3.0f;
    s.TankTempKi = 0.25f;
    s.TankTempKd = 8.0f;
    s.TankPwmSet = 0x77;
    s.TankPressSet = 0x7777;
    s.TankPressKp = 99.0f;
    s.ResAdcSet = 0x5251;
    s.ResPwmSet = 0x77;
    s.ResTempSet = 0x7777;
    s.ResKp = 4.0f;
    s.ResKi = 0.125f;
    s.ResKd = 16.0f;
    s.ValveColSet = 0x6261;
    s.ValvePwmSet = 0x77;
    s.ValveDephSet = 0x7777;
    s.ValveDiffSet = 0x7777;
    s.ValveKp = 5.0f;
    s.ValveKi = 0.75f;
    s.ValveKd = 32.0f;
    s.TankPressMax = 0x7271;
    s.ResAdcMax = 0x7473;
    s.AdcSignalFlags = 0x75;
    s.AdcAlarmFlags = 0x76;
    s.AdcInvertFlags = 0x78;
    s.LinkLossTimeout = 0x79;
    s.UnitState = 0x7C;
    s.StopEnable = 0x7D;
    s.DisplayBacklight = 0x7E;
    s.DisplayContrast = 0x7F;
    s.ResPwm3Set = 0x80;
    return s;
}

TEST_F(BlockImage, PackSetsEveryWriteImageByte) {
    link.writeImage().fill(kOld);
    block_image::PackSettings(link, DistinctSettings());

    // Block 4 shows the regulator layout: TankTempSet 0x4241 becomes 41 42, then 3.0f, 0.25f and
    // 8.0f follow as little-endian floats, 3.0f being 00 00 40 40. The mode itself is in block 3.
    const char* const expected[] = {
        "01 02 03 04 05 06 07 08 09 0A 0B 0C",       "11 12 15 16 13 14 17 18",
        "21 22 23 24 00 00 C0 3F 00 00 00 C0",       "03 02 04 31 32 33 34 35 36 37",
        "41 42 00 00 40 40 00 00 80 3E 00 00 00 41", "51 52 00 00 80 40 00 00 00 3E 00 00 80 41",
        "61 62 00 00 A0 40 00 00 40 3F 00 00 00 42", "71 72 73 74 75 76 78 79",
    };
    for (std::size_t b = 0; b < std::size(kWritePlaces); ++b) {
        EXPECT_EQ(expected[b], BlockHex(link.writeImage(), kWritePlaces[b])) << "write block " << b;
    }
}

// `block` is the complete expected content of write block 4, 5 or 6: a two-byte setpoint and three
// floats, 14 bytes.
struct PackModeCase {
    std::size_t writeBlock;
    std::uint8_t mode;
    const char* block;
};

// A mode without a setpoint packs zero there. Blocks 5 and 6 keep their coefficients in such
// modes, while block 4 carries coefficients only in modes 2 and 3, and an unknown mode such as 255
// gives it zeros throughout. Setpoints not assigned in the test come from the BlockSettings
// defaults, such as F4 01, which is 500.
const PackModeCase kPackModes[] = {
    {4, 0, "00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {4, 1, "28 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {4, 2, "64 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {4, 3, "F4 01 00 00 20 41 CD CC CC 3D 00 00 20 41"},
    {4, 4, "00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {4, 255, "00 00 00 00 00 00 00 00 00 00 00 00 00 00"},
    {5, 0, "00 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {5, 1, "C8 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {5, 2, "FE FF 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {5, 3, "F4 01 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {5, 4, "00 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 0, "00 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 1, "00 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 2, "9B 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 3, "2C 01 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 4, "5E 01 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 5, "32 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
    {6, 6, "00 00 00 00 20 41 00 00 00 3F 00 00 80 3F"},
};

TEST_F(BlockImage, PackChoosesTheSetpointSlotByMode) {
    for (const PackModeCase& c : kPackModes) {
        SCOPED_TRACE(testing::Message()
                     << "write block " << c.writeBlock << ", mode " << int(c.mode));
        BlockSettings s;  // defaults, with the reserve coefficients made distinct
        s.TankPwmSet = 40;
        s.ResPwmSet = 200;  // widened without sign extension
        // A negative value shows that the sign survives in two's complement: -2 is 0xFFFE, packed
        // as FE FF.
        s.ResAdcSet = -2;
        s.ResKi = 0.5f;
        s.ResKd = 1.0f;
        s.ValvePwmSet = 155;
        // A reference, so that the assignment below changes the mode field in `s` itself.
        std::uint8_t& mode = c.writeBlock == 4   ? s.TankMode
                             : c.writeBlock == 5 ? s.ResMode
                                                 : s.ValveMode;
        mode = c.mode;
        link.writeImage().fill(kOld);

        block_image::PackSettings(link, s);

        EXPECT_EQ(c.block, BlockHex(link.writeImage(), kWritePlaces[c.writeBlock]));
        // Write block 3 bytes 0, 1, 2 carry the tank, reserve and valve modes.
        EXPECT_EQ(c.mode, link.writeImage()[32 + (c.writeBlock - 4)]);
    }
}

// Sends a tank block through both conversions, which have to agree on the order and width of the
// setpoint and coefficients.
TEST_F(BlockImage, PackedTankBlockUnpacksToTheSameTemperatureRegulator) {
    BlockSettings sent;
    sent.TankMode = 3;
    sent.TankTempSet = 0x0321;
    sent.TankTempKp = 12.5f;
    sent.TankTempKi = 0.03f;
    sent.TankTempKd = 7.0f;
    block_image::PackSettings(link, sent);
    link.readImage().fill(0);
    // The write block has no mode byte, so the mode is set by hand and the 14 bytes are copied one
    // place further on, behind it.
    link.readImage()[kTank] = 3;
    std::copy_n(link.writeImage().begin() + 42, 14, link.readImage().begin() + kTank + 1);
    BlockSettings received;
    // Mode 3 fills the temperature coefficients only. These values differ from the ones sent, so
    // an overwritten pressure coefficient would be noticed.
    received.TankPressKp = 21.0f;
    received.TankPressKi = 22.0f;
    received.TankPressKd = 23.0f;

    block_image::UnpackReadImage(link, &received);

    EXPECT_EQ(3, received.TankMode);
    EXPECT_EQ(sent.TankTempSet, received.TankTempSet);
    // Exact comparison is right even for 0.03f, which has no exact binary form, because the four
    // bytes are expected back unchanged and no arithmetic is involved.
    EXPECT_EQ(sent.TankTempKp, received.TankTempKp);
    EXPECT_EQ(sent.TankTempKi, received.TankTempKi);
    EXPECT_EQ(sent.TankTempKd, received.TankTempKd);
    EXPECT_EQ(21.0f, received.TankPressKp);
    EXPECT_EQ(22.0f, received.TankPressKi);
    EXPECT_EQ(23.0f, received.TankPressKd);
}

}  // namespace
