#pragma once

#include "model/BlockSettings.h"
#include "model/SettingsMember.h"

#include <vector>

// What each setting of the unit may hold: the ranges the pages check typed
// values against and a stored or loaded record is checked against before it
// is written to the unit. A float must be a finite number of its 4 bytes.
namespace setting_ranges {

struct Range {
    int min = 0;
    int max = 0;

    bool Holds(double value) const { return value >= min && value <= max; }
};

inline constexpr Range kPercent{0, 100};
inline constexpr Range kThermNumber{1, 4};  // as shown and typed; stored minus one
inline constexpr Range kValvePwmPeriod{1, 65534};
inline constexpr Range kLinkLossTimeout{1, 255};
inline constexpr Range kByte{0, 255};
inline constexpr Range kCount16{-32768, 32767};
inline constexpr Range kTankModes{0, 3};
inline constexpr Range kValveModes{0, 5};
inline constexpr Range kReserveModes{0, 3};
inline constexpr Range kOnOff{0, 1};
inline constexpr Range kDisplayParams{0, 12};

// Whether `value`, narrowed to the unit's 4-byte float, is a finite number.
bool FitsFloat(double value);

// A member of a record that holds a value outside its range (or a float
// that is not a finite number): the range as shown to the operator, the value
// as shown (a thermometer number plus one; for the four window parameters, the
// one that is out of range).
struct OutOfRange {
    SettingsMember member;
    double shown = 0;
    Range range;  // min == max == 0 for a float
    bool isFloat = false;
};

// Every member of `settings` outside its range, in record order.
std::vector<OutOfRange> Check(const BlockSettings& settings);
// Whether `member` of `settings` is within its range.
bool InRange(const SettingsMember& member, const BlockSettings& settings);

}  // namespace setting_ranges
