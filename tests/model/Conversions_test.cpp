/*
 * Fixes the arithmetic between raw counts and the values a user sees and types, for temperatures,
 * ADC readings and thermometer numbers. Entering a value adds one half and truncates toward zero,
 * then keeps the low 16 bits, so negative values may come back one count higher. The tables pin
 * these edges, the loops show that ordinary counts survive being shown and entered again, and the
 * last test applies the functions to default settings.
 */
#include "model/Conversions.h"
#include "model/BlockSettings.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// With a point whatever the locale.
std::string TwoDecimals(double value) {
    return QByteArray::number(value, 'f', 2).toStdString();
}

// A count is a sixteenth of a degree: 20.03 * 16 + 0.5 = 320.98 gives 320. Values too large wrap
// and are not limited, so 2048 * 16 = 32768 becomes -32768, while NaN and the infinities give 0.
TEST(Conversions, TemperatureEntered) {
    const struct {
        double value;
        std::int16_t count;
    } cases[] = {
        {20.03, 320},    // 320.98 truncated
        {-0.5, -7},      // -7.5 truncated toward zero
        {-20.03, -319},  // -319.98
        {-0.0625, 0},    // -0.5
        {0.03, 0},       // 0.98
        {31.25, 500},
        {2047.9375, 32767},
        {2048.0, -32768},  // only the low 16 bits are kept
        {4096.0, 0},
        {-2048.0, -32767},
        {1000003.0, 9264},  // far out of range, still the
                            // low 16 bits
        {-1000003.0, -9263},
        {kNaN, 0},
        {kInf, 0},
        {-kInf, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.count, TempEntered(c.value)) << c.value;
    }
}

TEST(Conversions, TemperatureShown) {
    EXPECT_EQ(-0.4375, TempShown(-7));
    EXPECT_EQ(31.25, TempShown(500));
    EXPECT_EQ(2047.9375, TempShown(32767));
    EXPECT_EQ(-2048.0, TempShown(-32768));
    // The value shown for -0.5 °C after storing it.
    EXPECT_EQ(-0.4375, TempShown(TempEntered(-0.5)));
}

// Negative counts are left out because they do not all survive: -8 is shown as -0.5, and entering
// that gives -7.5, truncated to -7.
TEST(Conversions, NonNegativeTemperaturesSurviveShowAndEnter) {
    // The counter is an int since a 16-bit one could not pass 32767 to end the loop.
    for (int count = 0; count <= 32767; ++count) {
        const auto c = static_cast<std::int16_t>(count);
        ASSERT_EQ(c, TempEntered(TempShown(c))) << count;
    }
}

// The value is divided by the scale, then the offset and one half are added: 37.18 / 0.081 + 41 +
// 0.5 is about 500.5 and gives 500. When the quotient is not a finite number, the offset alone is
// the result.
TEST(Conversions, AdcEntered) {
    const struct {
        double value;
        std::int16_t offset;
        float scale;
        std::int16_t count;
    } cases[] = {
        {37.18, 41, 0.081f, 500},   {0.0, 41, 0.081f, 41},
        {510.0, 0, 1.0f, 510},      {-1.0, 0, 1.0f, 0},  // -0.5 truncated toward zero
        {-1.6, 0, 1.0f, -1},                             // -1.1
        {10.0, 0, -0.5f, -19},                           // -19.5
        {40000.0, 0, 1.0f, -25536}, {32767.0, 10, 1.0f, -32759},
        {5.0, 100, 0.0f, 100},  // a zero multiplier maps every value to the offset
        {kNaN, 7, 1.0f, 7},         {1e308, 7, 1e-30f, 7},  // a quotient beyond any number, too
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.count, AdcEntered(c.value, c.offset, c.scale))
            << c.value << " offset " << c.offset << " scale " << c.scale;
    }
}

TEST(Conversions, AdcCountsAboveTheOffsetSurviveShowAndEnter) {
    // Starts at the offset, which is shown as 0. The half added on entry absorbs the small error
    // of multiplying and dividing by 0.081.
    for (int count = 41; count <= 32767; ++count) {
        const auto c = static_cast<std::int16_t>(count);
        ASSERT_EQ(c, AdcEntered(AdcShown(c, 41, 0.081f), 41, 0.081f)) << count;
    }
}

TEST(Conversions, Thermometers) {
    // Indexes are stored from 0 and shown from 1, so 0 to 3 appear as 1 to 4.
    for (int index = 0; index < 4; ++index) {
        EXPECT_EQ(index + 1, ThermNumberShown(static_cast<std::uint8_t>(index)));
        EXPECT_EQ(index, ThermIndexEntered(index + 1));
    }
}

TEST(Conversions, DefaultSettingsShowAsAFreshProgram) {
    const BlockSettings s;
    for (std::int16_t limit : {s.TankTempMax, s.DephTempMax, s.ColTempMax, s.ResTempMax}) {
        EXPECT_EQ(31.25, TempShown(limit));
    }
    // The limit of 500 counts is (500 - 41) * 0.081 = 37.179, so it is compared as text with two
    // decimals.
    EXPECT_EQ("37.18", TwoDecimals(AdcShown(s.TankPressMax, s.PressAdcOffset, s.PressAdcScale)));
    EXPECT_EQ(510.0, AdcShown(s.ResAdcMax, s.ResAdcOffset, s.ResAdcScale));
    EXPECT_EQ(1, ThermNumberShown(s.TankThermIndex));
    EXPECT_EQ(2, ThermNumberShown(s.DephThermIndex));
    EXPECT_EQ(3, ThermNumberShown(s.ColThermIndex));
    EXPECT_EQ(4, ThermNumberShown(s.ResThermIndex));
    EXPECT_EQ(0, s.TankMode);
    EXPECT_EQ(0, s.ValveMode);
}

}  // namespace
