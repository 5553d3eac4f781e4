#pragma once

#include "pagelogic/ReservePageLogic.h"
#include "ui/settings/UnitPage.h"

// "Резерв": the reserve ADC channel 4, the reserve thermometer, the reserve
// PWM channel 2 with its regulator, and PWM channel 3 with its own buttons,
// unavailable while the valve is a pulse valve.
class ReservePage : public UnitPage {
    Q_OBJECT
public:
    explicit ReservePage(const UnitPageContext& context, QWidget* parent = nullptr);

    // "Применить" with auto-write also sends channel 3.
    void OnApply() override;
    // Channel 3's own write and read.
    void WritePwm3();
    void ReadPwm3();

    QLineEdit* Pwm3Edit() const { return pwm3_; }
    QPushButton* Pwm3WriteButton() const { return pwm3Write_; }
    QPushButton* Pwm3ReadButton() const { return pwm3Read_; }
    QLabel* PulseValveNote() const { return pulseNote_; }

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;
    void OnReadStored() override;
    void showEvent(QShowEvent* event) override;

private:
    ReservePageLogic::Values Values() const;
    void ShowValues(const ReservePageLogic::Values& values);
    void OnModeChosen();

    QLineEdit* offset_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* therm_ = nullptr;
    QComboBox* mode_ = nullptr;
    QLabel* setpointName_ = nullptr;
    QLineEdit* setpoint_ = nullptr;
    QLineEdit* kp_ = nullptr;
    QLineEdit* ki_ = nullptr;
    QLineEdit* kd_ = nullptr;
    QCheckBox* outInvert_ = nullptr;
    QLineEdit* pwm3_ = nullptr;
    QPushButton* pwm3Write_ = nullptr;
    QPushButton* pwm3Read_ = nullptr;
    QLabel* pulseNote_ = nullptr;
    int shownMode_ = -1;
};
