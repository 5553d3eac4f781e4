#pragma once

#include <cstdint>

// The encodings shared by the unit, the document and the stored records.
// Every conversion between a stored count and the value an operator sees or
// types lives here.

// Temperatures: signed counts of 1/16 °C.
double TempShown(std::int16_t count);
// value × 16 + 0.5, truncated toward zero, keeping the low 16 bits of that
// integer. A value that is not a number gives 0.
std::int16_t TempEntered(double value);

// Pressure and reserve ADC: raw counts shown as (count − offset) × scale.
double AdcShown(std::int16_t count, std::int16_t offset, float scale);
// value ÷ scale + 0.5, truncated toward zero, plus offset; low 16 bits kept.
// A zero scale (every count shows 0) or a quotient that is not a number gives
// the offset itself.
std::int16_t AdcEntered(double value, std::int16_t offset, float scale);

// Thermometers: stored as index 0..3, shown and entered as number 1..4.
int ThermNumberShown(std::uint8_t index);
std::uint8_t ThermIndexEntered(int number);
