#pragma once

#include "model/SettingRanges.h"

#include <QString>

#include <cstdint>
#include <optional>

// The checks a dialog field goes through when its page is applied, with the
// messages the operator knows: a field either yields its value or the text
// to show (and the page puts the focus back on the field).
namespace field_exchange {

template <typename T>
struct Checked {
    std::optional<T> value;
    QString message;  // set when `value` is empty

    bool Ok() const { return value.has_value(); }
};

// A whole integer, optionally signed, with blanks around it:
// "Please enter an integer." otherwise.
Checked<long long> Integer(const QString& text);
// An integer within min..max: "Please enter an integer." for a non-integer,
// "Please enter an integer between %1 and %2." for one outside.
Checked<int> IntegerInRange(const QString& text, int min, int max);
// A whole number from 0 to INT_MAX, blanks around it allowed:
// "Please enter a positive integer." otherwise.
Checked<int> PositiveInteger(const QString& text);
// An unsigned integer within min..max: "Please enter a positive integer."
// for anything that is not a whole number without a minus sign,
// "Please enter an integer between %1 and %2." for one outside.
Checked<int> UnsignedInRange(const QString& text, int min, int max);
// A number (C syntax, blanks around it allowed): "Please enter a number."
Checked<double> Number(const QString& text);

// An integer the unit's field takes: IntegerInRange over `range`.
Checked<int> IntegerIn(const QString& text, setting_ranges::Range range);
// A number for one of the unit's 4-byte floats: "Please enter a number." for
// a text that is no number; a value whose float is not finite (1e40, "nan",
// "inf") is refused with a message naming the field by its `label`.
Checked<float> UnitFloat(const QString& text, const QString& label);

// The leading-number rule of the edit boxes that take any text: the longest
// leading number (after blanks), 0 when there is none; trailing characters
// are ignored.
double LeadingNumber(const QString& text);
int LeadingInteger(const QString& text);

// A double shown with 15 significant digits.
QString Double15(double value);
// A stored 4-byte float as the pages show it: the shortest text that reads
// back as the same float ("0.081", not "0.0810000002384186").
QString FloatText(float value);
// printf's "%{width}.{decimals}f" in the C locale, whatever the process's
// locale: "%f" is Fixed(v, 6), "%7.2f" Fixed(v, 2, 7).
QString Fixed(double value, int decimals, int width = 0);

// A set-point typed by the leading-number rule into a 16-bit count: a
// temperature (value × 16 + 0.5, truncated) or a raw ADC count (value ÷ scale
// + offset + 0.5, truncated; the offset alone for a zero scale). A value whose count does not fit
// is refused with "Please enter a number between %1 and %2.", the limits in the unit the operator
// types, instead of wrapping round to another value.
Checked<std::int16_t> TemperatureCount(const QString& text);
Checked<std::int16_t> AdcCount(const QString& text, std::int16_t offset, float scale);

// The longest text a page takes from an edit box that fills a 32-byte name or
// format field of a stored record.
inline constexpr int kRecordTextChars = 30;

// The text of such an edit box as it is stored: cut after `maxChars`
// characters; refused, with a message naming the field by its `label`, when a
// character kept has no Windows-1251 form or is a control character.
Checked<QString> RecordText(const QString& text, const QString& label,
                            int maxChars = kRecordTextChars);

// A field of a page that did not pass its check: which one (the page's own
// numbering) and the message to show before the focus goes back to it.
struct Refusal {
    int field = 0;
    QString message;

    bool operator==(const Refusal&) const = default;
};

}  // namespace field_exchange
