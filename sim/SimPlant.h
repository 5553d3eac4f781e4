#pragma once

#include <QString>
#include <array>
#include <optional>

// The process around the unit: a heated tank, the column and dephlegmator
// above it, a reserve heater, and the tank pressure. Temperatures in °C,
// pressure and the reserve ADC input in the units the host shows them in.
class SimPlant {
public:
    enum class Quantity { Tank, Deph, Col, Res, Pressure, ResAdc, Ambient };
    static constexpr std::size_t kQuantityCount = 7;

    SimPlant();

    // `dt` seconds with the outputs given in percent. A frozen plant keeps its
    // values.
    void Step(double dt, double tankPwm, double valvePwm, double resPwm);

    double Get(Quantity q) const { return values_[static_cast<std::size_t>(q)]; }
    // Sets a value at once; the dynamics take it from there.
    void Set(Quantity q, double value) { values_[static_cast<std::size_t>(q)] = value; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    bool Frozen() const { return frozen_; }

    static std::optional<Quantity> QuantityFromName(const QString& name);
    static const char* Name(Quantity q);

private:
    std::array<double, kQuantityCount> values_{};
    bool frozen_ = false;
};
