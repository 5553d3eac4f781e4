#pragma once

#include <optional>

class LogRun;
class RateTraces;

// The heat-up of a run: the seconds from its start until the column's
// temperature first stands still, its rate of change (as `rates` computes it)
// under 0.1 °C/min for a whole minute. The stretch counts only once the
// temperature has risen kMinRise above its first value, so the cold column
// before the tank boils is not taken for a steady one. None when the run has
// no such stretch or no column temperature.
namespace heat_up {

inline constexpr double kSteadyRate = 0.1;  // °C/min
inline constexpr double kSteadySeconds = 60.0;
inline constexpr double kMinRise = 5.0;  // °C

// `column`: the run's column of the column temperature; `rates` must be over `run`.
std::optional<double> Seconds(const LogRun& run, int column, RateTraces& rates);

}  // namespace heat_up
