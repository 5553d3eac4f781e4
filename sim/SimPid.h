#pragma once

// The unit's PID regulator: output in percent, 0..100, with the integral kept
// within the same range so that it does not wind up.
class SimPid {
public:
    // One step of `dt` seconds; coefficients that are not finite count as 0.
    double Update(double error, double kp, double ki, double kd, double dt);
    void Reset();

private:
    double integral_ = 0.0;
    double lastError_ = 0.0;
    bool primed_ = false;
};
