/*
 * Maps a parameter number to its value in a sample, to a default format and to display text. The
 * value carries its own integer or real tag, and FormatParamValue follows that tag. The number
 * ranges are repeated in several functions here and in PlotValue, so a change to one parameter has
 * to be made in all of them.
 */
#include "monitor/ParamValue.h"

#include "model/SafeFormat.h"

namespace {
// A count of 1256 is 78.5 degrees.
constexpr double kTempStep = 0.0625;  // 1/16 degree per count

// With Inputs at 0xA0, bits 5 and 7 are set, so parameters 13 and 15 read 1 while 12 and 14 read
// 0.
std::int32_t InputBit(const DataSample& sample, int bit) {
    return (sample.Inputs >> bit) & 1;
}
}  // namespace

std::optional<ParamValue> GetParamValue(const DataSample& sample, int param) {
    switch (param) {
        case 0:
            return ParamValue::Integer(sample.Time);
        case 1:
            return ParamValue::Real(sample.TankTemp * kTempStep);
        case 2:
            return ParamValue::Real(sample.DephTemp * kTempStep);
        case 3:
            return ParamValue::Real(sample.ColTemp * kTempStep);
        case 4:
            return ParamValue::Real(sample.ResTemp * kTempStep);
        case 5: {
            // Widened before subtracting, so that no difference of two counts wraps.
            const int difference = int{sample.ColTemp} - int{sample.DephTemp};
            return ParamValue::Real(difference * kTempStep);
        }
        case 6:
            return ParamValue::Real(sample.TankPress);
        case 7:
            return ParamValue::Real(sample.ResAdc);
        case 8:
            return ParamValue::Integer(sample.TankPwm);
        case 9:
            return ParamValue::Integer(sample.ValvePwm);
        case 10:
            return ParamValue::Integer(sample.ResPwm3);
        case 11:
            return ParamValue::Integer(sample.ResPwm4);
        case 12:
            return ParamValue::Integer(InputBit(sample, 4));
        case 13:
            return ParamValue::Integer(InputBit(sample, 5));
        case 14:
            return ParamValue::Integer(InputBit(sample, 6));
        case 15:
            return ParamValue::Integer(InputBit(sample, 7));
        default:
            return std::nullopt;
    }
}

// Must agree with the cases of GetParamValue that return ParamValue::Real.
bool IsRealParam(int param) {
    return param >= 1 && param <= 7;
}

// The conversion follows the kind of value: f for the real parameters 1 to 7, d for the integer
// ones.
QString RecommendedFormat(int param) {
    if (param == 0)
        return QStringLiteral("%6d");
    if (param >= 1 && param <= 5)
        return QStringLiteral("%7.2f");
    if (param == 6)
        return QStringLiteral("%7.1f");
    if (param == 7)
        return QStringLiteral("%7.2f");
    if (param >= 8 && param <= 11)
        return QStringLiteral("%3d");
    if (param >= 12 && param <= 15)
        return QStringLiteral("%1d");
    return QStringLiteral("--");
}

QString FormatParamValue(const QString& format, const ParamValue& value) {
    // The value's tag picks the formatter, not the conversion written in the format, which the
    // user may have edited.
    return value.isReal ? safe_format::FormatReal(format, value.real)
                        : safe_format::FormatInteger(format, value.integer);
}
