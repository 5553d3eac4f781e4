#pragma once

#include "pagelogic/ValvePageLogic.h"
#include "ui/settings/UnitPage.h"

// "Клапан": the reflux valve regulator, its mode and set-point, the PID
// coefficients, the PWM period, the output options and the column and
// dephlegmator thermometers.
class ValvePage : public UnitPage {
    Q_OBJECT
public:
    explicit ValvePage(const UnitPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;
    void OnReadStored() override;

private:
    ValvePageLogic::Values Values() const;

    QComboBox* mode_ = nullptr;
    QCheckBox* outInvert_ = nullptr;
    QCheckBox* pulse_ = nullptr;
    QLabel* setpointName_ = nullptr;
    QLineEdit* setpoint_ = nullptr;
    QLineEdit* pwmPeriod_ = nullptr;
    QLineEdit* colTherm_ = nullptr;
    QLineEdit* dephTherm_ = nullptr;
    QLineEdit* pulseLen_ = nullptr;
    QLineEdit* kp_ = nullptr;
    QLineEdit* ki_ = nullptr;
    QLineEdit* kd_ = nullptr;
};
