#pragma once

#include <cstdint>

// Where the rates are computed from: the samples' times and values.
class RateInput {
public:
    virtual ~RateInput() = default;
    virtual std::int64_t Count() = 0;
    // Seconds from the start; they do not decrease, except when the samples
    // start again.
    virtual double Seconds(std::int64_t sample) = 0;
    // The value of `param` at `sample`; NaN where there is none.
    virtual double Value(int param, std::int64_t sample) = 0;
    // Whether `param` is a temperature, whose rate is shown; the answer stays
    // the same for as long as the input lives.
    virtual bool HasRate(int param) = 0;
};
