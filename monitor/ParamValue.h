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

// Parameter `param` of `sample`; none for an index outside 0..15.
std::optional<ParamValue> GetParamValue(const DataSample& sample, int param);

// Whether parameter `param` (0..15) delivers a real value.
bool IsRealParam(int param);

// The format recommended for parameter `param` on the columns page; "--" for
// an index outside 0..15 (no parameter selected).
QString RecommendedFormat(int param);

// `value` rendered through the user-editable `format` (safe_format rules).
QString FormatParamValue(const QString& format, const ParamValue& value);
