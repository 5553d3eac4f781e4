#pragma once

#include <QString>

#include <optional>

// How the control form turns numbers into text and back.
namespace form_numbers {

// A bound double as the form shows it: "%.15g".
QString FormatBound(double value);
// A value the unit holds as a 4-byte float (a scale, a coefficient, a limit
// in the float's units): the shortest text that reads back as the same
// float, in the C locale ("0.081", "37.179", "1e+20").
QString FormatFloat(float value);
// A set-point temperature or pressure: "%6.2f"; in general "%{width}.{decimals}f",
// in the C locale whatever locale the process runs in.
QString FormatFixed(double value, int decimals = 2, int width = 6);
// A PWM set-point: "%d".
QString FormatInteger(int value);

// The check of a bound number field: the whole text, blanks and tabs around
// it allowed, is one finite decimal number ("31.27", "-1.3", "5e2", ".5").
// Anything else fails, the empty text included.
std::optional<double> ParseBound(const QString& text);

// A set-point text read as a floating-point number: the number the text
// starts with (after blanks), 0 when it starts with none or does not fit.
double LeadingReal(const QString& text);
// Whether the text starts with a decimal number too large for a double.
bool LeadingOverflows(const QString& text);
// A set-point text read as a decimal integer: the digits the text starts with
// (after blanks, with an optional sign), 0 when there are none; clamped to the
// range of int.
int LeadingInteger(const QString& text);

}  // namespace form_numbers
