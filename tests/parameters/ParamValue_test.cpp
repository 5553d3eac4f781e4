/*
 * Pins down how a DataSample becomes displayed text: GetParamValue picks a value by index,
 * IsRealParam tells its kind, and FormatParamValue prints it with a printf-like format.
 * Temperatures are signed counts of 0.0625, and bits 4 to 7 of Inputs become indices 12 to 15. The
 * tests walk tables of expected results, with the failing case named in the message.
 */
#include "parameters/ParamValue.h"

#include <gtest/gtest.h>

namespace {

DataSample MakeSample() {
    DataSample s;
    s.Time = 123456;
    s.TankTemp = 1600;  // 100.0
    s.DephTemp = -200;  // -12.5
    s.ColTemp = 1400;   // 87.5
    s.ResTemp = -1;     // -0.0625
    s.TankPress = 1.5f;
    s.ResAdc = -2.25f;
    s.TankPwm = 0;
    s.ValvePwm = 50;
    s.ResPwm3 = 100;
    s.ResPwm4 = 255;
    s.Inputs = 0xAF;  // bits 0..3 carry nothing; bit 5 and bit 7 set
    return s;
}

TEST(ParamValue, EachIndexOfASample) {
    // Index 5 is not a stored field but ColTemp minus DephTemp: (1400 - -200) * 0.0625 = 100.0.
    const struct {
        int param;
        ParamValue expected;
    } cases[] = {
        {0, ParamValue::Integer(123456)}, {1, ParamValue::Real(100.0)},
        {2, ParamValue::Real(-12.5)},     {3, ParamValue::Real(87.5)},
        {4, ParamValue::Real(-0.0625)},   {5, ParamValue::Real(100.0)},
        {6, ParamValue::Real(1.5)},       {7, ParamValue::Real(-2.25)},
        {8, ParamValue::Integer(0)},      {9, ParamValue::Integer(50)},
        {10, ParamValue::Integer(100)},   {11, ParamValue::Integer(255)},
        {12, ParamValue::Integer(0)},     {13, ParamValue::Integer(1)},
        {14, ParamValue::Integer(0)},     {15, ParamValue::Integer(1)},
    };
    const DataSample sample = MakeSample();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param);
        EXPECT_EQ(GetParamValue(sample, c.param), c.expected);
        EXPECT_EQ(IsRealParam(c.param), c.expected.isReal);
    }
    // -1 and 16 lie just outside the valid range 0 to 15 and must give no value rather than a
    // neighbouring field.
    for (int outside : {-1, 16, 255})
        EXPECT_EQ(GetParamValue(sample, outside), std::nullopt);
}

// The subtraction must be wider than 16 bits: 32767 - -32768 is 65535, which would wrap to -1 in
// an int16_t and read as -0.0625.
TEST(ParamValue, DifferenceOfTheSignedCountsDoesNotWrap) {
    const struct {
        std::int16_t col, deph;
        double expected;
    } cases[] = {
        {1000, 1200, -12.5},
        {-200, 0, -12.5},
        {32767, -32768, 65535 * 0.0625},
        {-32768, 32767, -65535 * 0.0625},
    };
    for (const auto& c : cases) {
        DataSample s;
        s.ColTemp = c.col;
        s.DephTemp = c.deph;
        EXPECT_EQ(GetParamValue(s, 5), ParamValue::Real(c.expected)) << c.col << " " << c.deph;
    }
}

TEST(ParamValue, CellsUnderTheDefaultColumnFormats) {
    DataSample s;
    s.TankTemp = 1600;
    s.DephTemp = 1200;
    s.ColTemp = 1400;
    s.Inputs = 0xA0;
    EXPECT_EQ(FormatParamValue("%7.2f", *GetParamValue(s, 1)), " 100.00");
    EXPECT_EQ(FormatParamValue("%7.2f", *GetParamValue(s, 5)), "  12.50");
    EXPECT_EQ(FormatParamValue("%1d", *GetParamValue(s, 12)), "0");
    EXPECT_EQ(FormatParamValue("%1d", *GetParamValue(s, 13)), "1");
    EXPECT_EQ(FormatParamValue("%1d", *GetParamValue(s, 15)), "1");
    // A user format of the wrong kind renders the placeholder, never garbage.
    EXPECT_EQ(FormatParamValue("%5d", *GetParamValue(s, 1)), "#ERR");
    EXPECT_EQ(FormatParamValue("%7.2f", *GetParamValue(s, 13)), "#ERR");
}

TEST(ParamValue, RecommendedFormats) {
    // Sized by kParamCount, so a count below sixteen does not compile, and a larger one leaves
    // null entries that need a format here.
    const char* expected[kParamCount] = {"%6d",   "%7.2f", "%7.2f", "%7.2f", "%7.2f", "%7.2f",
                                         "%7.1f", "%7.2f", "%3d",   "%3d",   "%3d",   "%3d",
                                         "%1d",   "%1d",   "%1d",   "%1d"};
    for (int p = 0; p < kParamCount; ++p)
        EXPECT_EQ(RecommendedFormat(p), expected[p]) << p;
    EXPECT_EQ(RecommendedFormat(-1), "--");
    EXPECT_EQ(RecommendedFormat(16), "--");
}

}  // namespace
