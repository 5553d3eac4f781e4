#pragma once

#include <string_view>

// A value of a data log's line as the log writes it: blanks around an
// optional minus, digits and an optional dot with more digits ("%6.2f",
// "%6d"). Read as std::from_chars reads it in the fixed format, and only
// when it is finite; the common short case without from_chars.
bool ParseLogNumber(std::string_view field, double& value);
