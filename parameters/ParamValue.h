#pragma once

#include "model/DataSample.h"

#include <QString>

#include <cstdint>
#include <optional>

// The sixteen listable, plottable and loggable parameters of a sample.
inline constexpr int kParamCount = 16;

// One parameter's value, integer or real as the parameter delivers it.
struct ParamValue {
    bool isReal = false;
    double real = 0.0;
    std::int32_t integer = 0;

    static ParamValue Integer(std::int32_t value) { return {false, 0.0, value}; }
    static ParamValue Real(double value) { return {true, value, 0}; }

    // The value as a number, for scales and plotting.
    double AsDouble() const { return isReal ? real : static_cast<double>(integer); }

    bool operator==(const ParamValue&) const = default;
};

// Parameter `param` of `sample`; none for an index outside 0..15. Inline: the
// graphs' summaries take every parameter of every sample through it.
inline std::optional<ParamValue> GetParamValue(const DataSample& sample, int param) {
    constexpr double kTempStep = 0.0625;  // 1/16 degree per count
    const auto inputBit = [&sample](int bit) { return std::int32_t{(sample.Inputs >> bit) & 1}; };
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
            return ParamValue::Integer(inputBit(4));
        case 13:
            return ParamValue::Integer(inputBit(5));
        case 14:
            return ParamValue::Integer(inputBit(6));
        case 15:
            return ParamValue::Integer(inputBit(7));
        default:
            return std::nullopt;
    }
}

// Whether parameter `param` (0..15) delivers a real value.
bool IsRealParam(int param);

// The format recommended for parameter `param` on the columns page; "--" for
// an index outside 0..15 (no parameter selected).
QString RecommendedFormat(int param);

// `value` rendered through the user-editable `format` (safe_format rules).
QString FormatParamValue(const QString& format, const ParamValue& value);
