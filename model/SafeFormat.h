#pragma once

#include <QString>

#include <cstdint>

// Applies a user-editable format text to one value without ever handing the
// text itself to printf. A format is accepted when it holds literal text, "%%",
// and exactly one conversion of the value's kind:
//   integer: d i      real: f F e E g G
// with flags from "-+ #0" (no '#' on d/i), a width of at most two digits and
// a precision of at most two digits. A conversion of the other kind is refused
// like any other bad format, so a mistyped column shows itself at once. An
// empty format gives an empty text. Everything else gives kRefused.
namespace safe_format {

enum class ValueKind { Integer, Real };

inline constexpr char kRefused[] = "#ERR";
inline constexpr int kMaxFormatLength = 64;

// Whether `format` is accepted for a value of `kind` (an empty format is).
bool Accepts(const QString& format, ValueKind kind);

QString FormatInteger(const QString& format, std::int32_t value);
QString FormatReal(const QString& format, double value);

}  // namespace safe_format
