/*
 * Advances a small thermal model by one time step and maps its quantities to and from text names.
 * Step reads the stored values, heats or cools the tank first, then lets column, dephlegmator,
 * reserve heater and pressure lag towards targets, and stores the results at the end. ResAdc and
 * Ambient are inputs that Step leaves as they were set.
 */
#include "sim/SimPlant.h"

#include <algorithm>
#include <cmath>

namespace {
// Indexed by Quantity, so the order must match the enum; a swapped pair would misname values in
// both directions.
constexpr std::array<const char*, SimPlant::kQuantityCount> kNames{
    "tank", "deph", "col", "res", "pressure", "resadc", "ambient"};

constexpr double kHeaterWatts = 3000.0;
constexpr double kTankJoulesPerKelvin = 12000.0;
constexpr double kTankLossWattsPerKelvin = 8.0;
constexpr double kBoilingPoint = 98.0;
constexpr double kBoilingPerPressure = 0.05;
constexpr double kReserveKelvinPerPercent = 0.6;

// First-order approach of `x` to `target` with time constant `tau` seconds.
double Follow(double x, double target, double tau, double dt) {
    // The exponential form does not overshoot however long the step is: dt equal to tau covers
    // about 63 % of the distance.
    return x + (target - x) * (1.0 - std::exp(-dt / tau));
}

double Sane(double v, double fallback) {
    return std::isfinite(v) ? v : fallback;
}
}  // namespace

SimPlant::SimPlant() {
    values_.fill(20.0);
    Set(Quantity::Pressure, 0.0);
    Set(Quantity::ResAdc, 0.0);
}

void SimPlant::Step(double dt, double tankPwm, double valvePwm, double resPwm) {
    if (frozen_ || dt <= 0.0)
        return;
    const double ambient = Sane(Get(Quantity::Ambient), 20.0);
    double tank = Sane(Get(Quantity::Tank), ambient);
    const double pressure = Sane(Get(Quantity::Pressure), 0.0);

    const double heat = std::clamp(tankPwm, 0.0, 100.0) / 100.0 * kHeaterWatts;
    const double loss = kTankLossWattsPerKelvin * (tank - ambient);
    // Full power raises the tank by 3000 / 12000 = 0.25 K per second before losses.
    tank += (heat - loss) / kTankJoulesPerKelvin * dt;
    const double boiling = kBoilingPoint + kBoilingPerPressure * pressure;
    // The excess over boiling fades with a 5 s time constant instead of being cut off at once.
    if (tank > boiling)
        tank = boiling + (tank - boiling) * std::exp(-dt / 5.0);
    // With the tank at 98, ambient 20, no pressure and full heat, the loss is 8 * 78 = 624 W and
    // vapour is 2376 / 3000 = 0.79.
    const double vapour =
        tank >= boiling - 0.5 ? std::clamp((heat - loss) / kHeaterWatts, 0.0, 1.0) : 0.0;

    const double rise = std::clamp((tank - 70.0) / 25.0, 0.0, 1.0);
    const double col = Follow(Sane(Get(Quantity::Col), ambient),
                              ambient + rise * 0.8 * (tank - ambient), 40.0, dt);
    const double cooling = std::clamp(valvePwm, 0.0, 100.0) / 100.0 * 15.0;
    const double deph =
        Follow(Sane(Get(Quantity::Deph), ambient),
               std::max(ambient, ambient + 0.9 * (col - ambient) - cooling), 30.0, dt);
    const double res =
        Follow(Sane(Get(Quantity::Res), ambient),
               ambient + std::clamp(resPwm, 0.0, 100.0) * kReserveKelvinPerPercent, 60.0, dt);
    const double pressureTarget = std::max(0.0, (tank - 60.0) * 0.9) + vapour * 5.0;

    Set(Quantity::Tank, tank);
    Set(Quantity::Col, col);
    Set(Quantity::Deph, deph);
    Set(Quantity::Res, res);
    Set(Quantity::Pressure, Follow(pressure, pressureTarget, 10.0, dt));
}

std::optional<SimPlant::Quantity> SimPlant::QuantityFromName(const QString& name) {
    for (std::size_t i = 0; i < kQuantityCount; ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<Quantity>(i);
        }
    }
    return std::nullopt;
}

const char* SimPlant::Name(Quantity q) {
    return kNames[static_cast<std::size_t>(q)];
}
