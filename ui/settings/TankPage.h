#pragma once

#include "pagelogic/TankPageLogic.h"
#include "ui/settings/UnitPage.h"

// "Бак": the tank heater regulator, its mode, set-point and coefficients,
// the output inversion, the tank thermometer and the pressure ADC.
class TankPage : public UnitPage {
    Q_OBJECT
public:
    explicit TankPage(const UnitPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;
    void OnReadStored() override;

private:
    void ShowValues(const TankPageLogic::Values& values);
    TankPageLogic::Values Values() const;

    QComboBox* mode_ = nullptr;
    QCheckBox* outInvert_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* therm_ = nullptr;
    QLabel* setpointName_ = nullptr;
    QLineEdit* setpoint_ = nullptr;
    QLabel* kpName_ = nullptr;
    QLabel* kiName_ = nullptr;
    QLabel* kdName_ = nullptr;
    QLineEdit* kp_ = nullptr;
    QLineEdit* ki_ = nullptr;
    QLineEdit* kd_ = nullptr;
};
