/*
 * Checks that LayOverReadImage writes chosen settings into a read image, that TakeFromReadImage
 * reads them back out, and that ReadImageBlock finds a block inside the image. The table kCases
 * pairs a field with the bytes it must occupy and drives three of the tests: laying over, taking
 * back, and coverage of the whole image. For setpoints and some coefficients the place depends on
 * the mode byte already in the image, so the table gives that byte too. The taking side is also
 * compared with block_image::UnpackReadImage, so that both readers agree on one layout.
 */
#include "link/ReadImageFields.h"
#include "link/BlockImage.h"
#include "tests/link/FakeLine.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <functional>
#include <numeric>
#include <optional>
#include <set>
#include <span>
#include <vector>

namespace {

using S = BlockSettings;
using F = SettingId;
using Image = BlockLink::ReadImage;

// Filler for image bytes that hold nothing yet. No byte written from Sent() equals it, so a byte
// that was wrongly written or wrongly left alone shows up in the comparison.
constexpr std::uint8_t kOld = 0xEE;
// First bytes of read blocks 0, 1, 2, 3, 4, 5, 6 and 10 in the read image.
constexpr std::size_t kB0 = 0, kB1 = 15, kB2 = 26, kB3 = 34, kB4 = 46, kB5 = 61, kB6 = 76,
                      kB10 = 91;

// Every member that travels in the read image has bytes of its own here.
BlockSettings Sent() {
    // The two bytes of a 16-bit value differ, so a swapped byte order is caught: 0x0A09 must
    // appear as 09 0A. The float values are exact in binary, which lets the tests compare them
    // with plain equality after a round trip.
    S s;
    s.FwVersionMajor = 0x01;
    s.FwVersionMinor = 0x02;
    s.SignalFlags = 0x03;
    s.AlarmFlags = 0x04;
    s.InvertFlags = 0x05;
    s.TankOutInvert = 0x06;
    s.ValveOutInvert = 0x07;
    s.ValvePulse = 0x08;
    s.ValvePwmPeriod = 0x0A09;
    s.ValvePulseLen = 0x0B;
    s.ResOutInvert = 0x0C;
    s.TankThermIndex = 0x11;
    s.DephThermIndex = 0x12;
    s.ColThermIndex = 0x13;
    s.ResThermIndex = 0x14;
    s.DisplayWindows = 0x15;
    s.DisplayContrast = 0x16;
    s.DisplayBacklight = 0x17;
    s.UserWindowParams = {0x18, 0x19, 0x1A, 0x1B};
    s.TankTempMax = 0x2221;
    s.DephTempMax = 0x2423;
    s.ColTempMax = 0x2625;
    s.ResTempMax = 0x2827;
    s.PressAdcOffset = 0x3231;
    s.ResAdcOffset = 0x3433;
    s.PressAdcScale = 0.5f;  // 00 00 00 3F
    s.ResAdcScale = -1.0f;   // 00 00 80 BF
    // The modes here are the sender's. They do not pick a slot unless the mode itself is among the
    // fields laid over; otherwise the mode byte in the image decides. TankTempSet is therefore
    // expected in an image holding mode 3 although this mode is 2.
    s.TankMode = 2;
    s.TankPwmSet = 0x41;
    s.TankPressSet = 0x4342;
    s.TankPressKp = 1.5f;   // 00 00 C0 3F
    s.TankPressKi = 2.0f;   // 00 00 00 40
    s.TankPressKd = -2.0f;  // 00 00 00 C0
    s.TankTempSet = 0x4544;
    s.TankTempKp = 3.0f;   // 00 00 40 40
    s.TankTempKi = 0.25f;  // 00 00 80 3E
    s.TankTempKd = 8.0f;   // 00 00 00 41
    s.ResMode = 3;
    s.ResPwmSet = 0x51;
    s.ResAdcSet = 0x5352;
    s.ResTempSet = 0x5554;
    s.ResKp = 4.0f;    // 00 00 80 40
    s.ResKi = 0.125f;  // 00 00 00 3E
    s.ResKd = 16.0f;   // 00 00 80 41
    s.ValveMode = 5;
    s.ValvePwmSet = 0x61;
    s.ValveDephSet = 0x6362;
    s.ValveColSet = 0x6564;
    s.ValveDiffSet = 0x6766;
    s.ValveKp = 5.0f;   // 00 00 A0 40
    s.ValveKi = 0.75f;  // 00 00 40 3F
    s.ValveKd = 32.0f;  // 00 00 00 42
    s.TankPressMax = 0x7271;
    s.ResAdcMax = 0x7473;
    s.AdcSignalFlags = 0x75;
    s.AdcAlarmFlags = 0x76;
    s.AdcInvertFlags = 0x77;
    s.LinkLossTimeout = 0x78;
    return s;
}

// A run of consecutive image bytes: the offset of the first one and the values as hex pairs.
struct Bytes {
    std::size_t at;
    const char* hex;
};

struct Preset {
    std::size_t at;  // a regulator block's mode byte
    std::uint8_t mode;
};

// One field laid over one image. An empty `expected` is a check too: the image must then stay
// exactly as it was.
struct FieldCase {
    SettingId field;
    std::function<void(const S& from, S& to)> copy;
    std::optional<Preset> image;  // the regulator mode the image holds before
    std::vector<Bytes> expected;  // the bytes laying the field over writes
};

// Fills the first two members of a FieldCase, the id and the copying lambda, from one name. It
// relies on the SettingId value and the BlockSettings member being spelled alike.
#define MEMBER(name) F::name, [](const S& from, S& to) { to.name = from.name; }

// A field whose place depends on the mode has several rows. TankPwmSet with mode 1 in the image
// goes to kB4 + 1, bytes 47 and 48, as 41 00; with mode 2 that slot belongs to TankPressSet and
// nothing may be written. A new SettingId needs a row here, or the coverage test fails.
const FieldCase kCases[] = {
    {MEMBER(FwVersionMajor), {}, {{kB0 + 0, "01"}}},
    {MEMBER(FwVersionMinor), {}, {{kB0 + 1, "02"}}},
    {MEMBER(SignalFlags), {}, {{kB0 + 2, "03"}}},
    {MEMBER(AlarmFlags), {}, {{kB0 + 3, "04"}}},
    {MEMBER(InvertFlags), {}, {{kB0 + 4, "05"}}},
    {MEMBER(TankOutInvert), {}, {{kB0 + 6, "06"}}},
    {MEMBER(ValveOutInvert), {}, {{kB0 + 8, "07"}}},
    {MEMBER(ValvePulse), {}, {{kB0 + 9, "08"}}},
    {MEMBER(ValvePwmPeriod), {}, {{kB0 + 10, "09 0A"}}},
    {MEMBER(ValvePulseLen), {}, {{kB0 + 12, "0B"}}},
    {MEMBER(ResOutInvert), {}, {{kB0 + 14, "0C"}}},
    {MEMBER(TankThermIndex), {}, {{kB1 + 0, "11"}}},
    {MEMBER(DephThermIndex), {}, {{kB1 + 1, "12"}}},
    {MEMBER(ColThermIndex), {}, {{kB1 + 2, "13"}}},
    {MEMBER(ResThermIndex), {}, {{kB1 + 3, "14"}}},
    {MEMBER(DisplayWindows), {}, {{kB1 + 4, "15"}}},
    {MEMBER(DisplayContrast), {}, {{kB1 + 5, "16"}}},
    {MEMBER(DisplayBacklight), {}, {{kB1 + 6, "17"}}},
    {MEMBER(UserWindowParams), {}, {{kB1 + 7, "18 19 1A 1B"}}},
    {MEMBER(TankTempMax), {}, {{kB2 + 0, "21 22"}}},
    {MEMBER(DephTempMax), {}, {{kB2 + 2, "23 24"}}},
    {MEMBER(ColTempMax), {}, {{kB2 + 4, "25 26"}}},
    {MEMBER(ResTempMax), {}, {{kB2 + 6, "27 28"}}},
    {MEMBER(PressAdcOffset), {}, {{kB3 + 0, "31 32"}}},
    {MEMBER(ResAdcOffset), {}, {{kB3 + 2, "33 34"}}},
    {MEMBER(PressAdcScale), {}, {{kB3 + 4, "00 00 00 3F"}}},
    {MEMBER(ResAdcScale), {}, {{kB3 + 8, "00 00 80 BF"}}},
    // A mode goes into block 0 and into its regulator's block.
    {MEMBER(TankMode), {}, {{kB0 + 5, "02"}, {kB4 + 0, "02"}}},
    {MEMBER(ResMode), {}, {{kB0 + 13, "03"}, {kB5 + 0, "03"}}},
    {MEMBER(ValveMode), {}, {{kB0 + 7, "05"}, {kB6 + 0, "05"}}},
    // Setpoints and coefficients go into the slot of the mode the image holds.
    {MEMBER(TankPwmSet), Preset{kB4, 1}, {{kB4 + 1, "41 00"}}},
    {MEMBER(TankPwmSet), Preset{kB4, 2}, {}},
    {MEMBER(TankPressSet), Preset{kB4, 2}, {{kB4 + 1, "42 43"}}},
    {MEMBER(TankPressSet), Preset{kB4, 3}, {}},
    {MEMBER(TankPressKp), Preset{kB4, 2}, {{kB4 + 3, "00 00 C0 3F"}}},
    {MEMBER(TankPressKi), Preset{kB4, 2}, {{kB4 + 7, "00 00 00 40"}}},
    {MEMBER(TankPressKd), Preset{kB4, 2}, {{kB4 + 11, "00 00 00 C0"}}},
    {MEMBER(TankPressKp), Preset{kB4, 1}, {}},
    {MEMBER(TankTempSet), Preset{kB4, 3}, {{kB4 + 1, "44 45"}}},
    {MEMBER(TankTempSet), Preset{kB4, 0}, {}},
    {MEMBER(TankTempKp), Preset{kB4, 3}, {{kB4 + 3, "00 00 40 40"}}},
    {MEMBER(TankTempKi), Preset{kB4, 3}, {{kB4 + 7, "00 00 80 3E"}}},
    {MEMBER(TankTempKd), Preset{kB4, 3}, {{kB4 + 11, "00 00 00 41"}}},
    {MEMBER(TankTempKd), Preset{kB4, 2}, {}},
    {MEMBER(ResPwmSet), Preset{kB5, 1}, {{kB5 + 1, "51 00"}}},
    {MEMBER(ResAdcSet), Preset{kB5, 2}, {{kB5 + 1, "52 53"}}},
    {MEMBER(ResTempSet), Preset{kB5, 3}, {{kB5 + 1, "54 55"}}},
    {MEMBER(ResTempSet), Preset{kB5, 4}, {}},
    // One set of reserve and valve coefficients serves every mode.
    {MEMBER(ResKp), Preset{kB5, 0}, {{kB5 + 3, "00 00 80 40"}}},
    {MEMBER(ResKi), Preset{kB5, 2}, {{kB5 + 7, "00 00 00 3E"}}},
    {MEMBER(ResKd), Preset{kB5, 9}, {{kB5 + 11, "00 00 80 41"}}},
    {MEMBER(ValvePwmSet), Preset{kB6, 2}, {{kB6 + 1, "61 00"}}},
    {MEMBER(ValvePwmSet), Preset{kB6, 1}, {}},
    {MEMBER(ValveDephSet), Preset{kB6, 3}, {{kB6 + 1, "62 63"}}},
    {MEMBER(ValveColSet), Preset{kB6, 4}, {{kB6 + 1, "64 65"}}},
    {MEMBER(ValveDiffSet), Preset{kB6, 5}, {{kB6 + 1, "66 67"}}},
    {MEMBER(ValveDiffSet), Preset{kB6, 0}, {}},
    {MEMBER(ValveKp), Preset{kB6, 1}, {{kB6 + 3, "00 00 A0 40"}}},
    {MEMBER(ValveKi), Preset{kB6, 3}, {{kB6 + 7, "00 00 40 3F"}}},
    {MEMBER(ValveKd), Preset{kB6, 6}, {{kB6 + 11, "00 00 00 42"}}},
    {MEMBER(TankPressMax), {}, {{kB10 + 0, "71 72"}}},
    {MEMBER(ResAdcMax), {}, {{kB10 + 2, "73 74"}}},
    {MEMBER(AdcSignalFlags), {}, {{kB10 + 6, "75"}}},
    {MEMBER(AdcAlarmFlags), {}, {{kB10 + 7, "76"}}},
    {MEMBER(AdcInvertFlags), {}, {{kB10 + 8, "77"}}},
    {MEMBER(LinkLossTimeout), {}, {{kB10 + 9, "78"}}},
};

#undef MEMBER

// Reads two digits at a time and skips spaces between pairs. The digits must come in pairs, since
// the pointer moves on by two without looking at the second one. An empty string gives no bytes.
std::vector<std::uint8_t> FromHex(const char* hex) {
    std::vector<std::uint8_t> bytes;
    for (const char* p = hex; *p;) {
        bytes.push_back(static_cast<std::uint8_t>(std::stoul(std::string(p, 2), nullptr, 16)));
        p += 2;
        while (*p == ' ')
            ++p;
    }
    return bytes;
}

// Sets the mode in the regulator's own block and leaves its copy in block 0 at the filler. With
// Preset{kB4, 1}, byte 46 is 1 while byte 5 stays EE, so a slot chosen by the block 0 copy would
// make the cases fail.
Image OldImage(const std::optional<Preset>& preset) {
    Image image;
    image.fill(kOld);
    if (preset)
        image[preset->at] = preset->mode;
    return image;
}

// The mode is part of the name because the same field occurs in rows with different modes.
std::string CaseName(const FieldCase& c) {
    std::string name = "field " + std::to_string(static_cast<int>(c.field));
    if (c.image)
        name += ", image mode " + std::to_string(c.image->mode);
    return name;
}

TEST(ReadImageFields, LayingAFieldOverWritesExactlyItsBytes) {
    const S sent = Sent();
    for (const FieldCase& c : kCases) {
        SCOPED_TRACE(CaseName(c));
        Image image = OldImage(c.image);
        // Copied before the laying over, so it keeps the old value of the bytes that the field
        // must not touch.
        Image expected = image;
        for (const Bytes& b : c.expected) {
            const auto bytes = FromHex(b.hex);
            std::copy(bytes.begin(), bytes.end(), expected.begin() + b.at);
        }
        const SettingId fields[] = {c.field};

        LayOverReadImage(image, sent, fields);

        // Compares the whole image, which also catches stray writes outside the field. Hex text
        // makes a mismatch readable.
        EXPECT_EQ(ToHex(expected), ToHex(image));
    }
}

TEST(ReadImageFields, TakeAfterLayGivesBackTheFieldAndNothingElse) {
    const S sent = Sent();
    for (const FieldCase& c : kCases) {
        if (c.expected.empty())
            continue;  // a slot of another mode: nothing was laid over
        SCOPED_TRACE(CaseName(c));
        Image image = OldImage(c.image);
        const SettingId fields[] = {c.field};
        LayOverReadImage(image, sent, fields);
        S taken;
        // Both start from the same default settings and the expected one gets a single member from
        // the sender. Comparing whole structures then shows any other member that the taking
        // changed.
        S expected = taken;
        c.copy(sent, expected);

        TakeFromReadImage(image, taken, fields);

        EXPECT_EQ(expected, taken);
    }
}

// Guards the table itself: a field without a row, or an image byte that no row claims, fails here
// even when the other tests pass.
TEST(ReadImageFields, EverySettingsByteOfTheReadImageIsReachable) {
    std::set<SettingId> fields;
    std::set<std::size_t> bytes;
    for (const FieldCase& c : kCases) {
        fields.insert(c.field);
        for (const Bytes& b : c.expected) {
            for (std::size_t i = 0; i < FromHex(b.hex).size(); ++i)
                bytes.insert(b.at + i);
        }
    }
    // The set drops the repeated rows of mode-dependent fields, so its size is the number of
    // different fields covered.
    EXPECT_EQ(kSettingIdCount, fields.size());
    for (std::size_t i = 0; i < BlockLink::kReadImageSize; ++i) {
        // Bytes 95 and 96, between ResAdcMax and AdcSignalFlags, belong to no setting. The check
        // works both ways: these two must be unclaimed and the rest must be claimed.
        const bool live = i == kB10 + 4 || i == kB10 + 5;
        EXPECT_EQ(!live, bytes.count(i) == 1) << "read image byte " << i;
    }
}

// The image holds mode 3 and the fields include mode 2, listed last. The new mode must count for
// the setpoints whatever the order: TankPressSet 0x4342 lands as 42 43, while TankTempSet, which
// fits the old mode, is left out. The fourth byte stays EE because no coefficient was asked for.
TEST(ReadImageFields, ASetpointLaidWithItsModeGoesIntoThatModesSlot) {
    S sent = Sent();
    sent.TankMode = 2;
    Image image = OldImage(Preset{kB4, 3});

    LayOverReadImage(image, sent, {F::TankPressSet, F::TankTempSet, F::TankMode});

    EXPECT_EQ("02", ToHex(std::span(image).subspan(kB0 + 5, 1)));
    EXPECT_EQ("02 42 43 EE", ToHex(std::span(image).subspan(kB4, 4)));
}

struct Modes {
    std::uint8_t tank, res, valve;
};

// Uses the older route through the link as the reference for the taking. The line carries no
// traffic here; it is needed to construct the link whose image the unpacking reads.
TEST(ReadImageFields, TakeReadsWhatTheUnpackingReads) {
    FakeLine line;
    BlockLink link(line);
    std::vector<SettingId> unpacked;
    for (std::size_t i = 0; i < kSettingIdCount; ++i) {
        const auto field = static_cast<SettingId>(i);
        // The unpacking leaves these two alone, so including them would make the results differ.
        // The next test covers them.
        if (field != F::DisplayContrast && field != F::DisplayBacklight)
            unpacked.push_back(field);
    }
    // The middle four rows reach every setpoint slot of the table above: tank and reserve modes 1
    // to 3, valve modes 2 to 5. The first and last rows use modes for which the table places no
    // setpoint.
    for (const Modes m : {Modes{0, 0, 0}, Modes{1, 1, 2}, Modes{2, 2, 3}, Modes{3, 3, 4},
                          Modes{3, 3, 5}, Modes{4, 4, 6}}) {
        SCOPED_TRACE(testing::Message()
                     << int(m.tank) << ", " << int(m.res) << ", " << int(m.valve));
        Image& image = link.readImage();
        // Each byte holds its own offset, so a value read from the wrong place comes out
        // different. The modes must be set after this, as the filling overwrites them.
        std::iota(image.begin(), image.end(), std::uint8_t{0});
        image[kB4] = m.tank;
        image[kB5] = m.res;
        image[kB6] = m.valve;
        // Starts equal to byTaking, so members that neither reader fills compare as equal.
        S byUnpacking;
        block_image::UnpackReadImage(link, &byUnpacking);
        S byTaking;

        TakeFromReadImage(image, byTaking, unpacked);

        EXPECT_EQ(byUnpacking, byTaking);
    }
}

TEST(ReadImageFields, TakeReachesTheDisplayLevelsThatTheUnpackingSkips) {
    Image image;
    std::iota(image.begin(), image.end(), std::uint8_t{0});
    S settings;

    TakeFromReadImage(image, settings, {F::DisplayContrast, F::DisplayBacklight});

    // The byte at offset 20 holds 20, so the setting read from it must equal its own offset.
    EXPECT_EQ(kB1 + 5, settings.DisplayContrast);
    EXPECT_EQ(kB1 + 6, settings.DisplayBacklight);
}

// A block is a view into the caller's image, not a copy, hence the comparison of addresses. Block
// 4 runs from 46 up to block 5 at 61, which makes 15 bytes. Block numbers without a place in the
// image, such as 7 or 200, give an empty view.
TEST(ReadImageFields, ReadImageBlockIsTheBlocksPlaceInTheImage) {
    Image image{};
    EXPECT_EQ(image.data() + kB4, ReadImageBlock(image, 4).data());
    EXPECT_EQ(15u, ReadImageBlock(image, 4).size());
    EXPECT_EQ(image.data() + kB10, ReadImageBlock(image, 10).data());
    EXPECT_EQ(10u, ReadImageBlock(image, 10).size());
    EXPECT_TRUE(ReadImageBlock(image, 7).empty());
    EXPECT_TRUE(ReadImageBlock(image, 200).empty());
}

}  // namespace
