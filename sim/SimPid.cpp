/*
 * Computes one PID step with an output from 0 to 100, carrying the integral and the last error
 * from call to call until Reset().
 */
#include "sim/SimPid.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kMaxCoefficient = 1e6;

double Sane(double k) {
    return std::isfinite(k) ? std::clamp(k, -kMaxCoefficient, kMaxCoefficient) : 0.0;
}
}  // namespace

double SimPid::Update(double error, double kp, double ki, double kd, double dt) {
    if (!std::isfinite(error) || dt <= 0.0)
        return 0.0;
    kp = Sane(kp);
    ki = Sane(ki);
    kd = Sane(kd);
    // Limiting the stored sum stops it from winding up while the output is saturated.
    integral_ = std::clamp(integral_ + ki * error * dt, 0.0, 100.0);
    // The first step has no earlier error to compare with.
    const double derivative = primed_ ? (error - lastError_) / dt : 0.0;
    lastError_ = error;
    primed_ = true;
    return std::clamp(kp * error + integral_ + kd * derivative, 0.0, 100.0);
}

void SimPid::Reset() {
    integral_ = 0.0;
    lastError_ = 0.0;
    primed_ = false;
}
