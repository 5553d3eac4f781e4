/*
 * Builds the valve page's controls and carries values between them and the document's settings.
 * ValvePageLogic turns settings into texts and back, so this code holds no parsing or ranges of
 * its own. Going out, ShowSettings fills the controls for the mode chosen in the list; coming in,
 * TakeInto collects them through Values and hands them to Apply, and FieldWidget finds the box a
 * refusal names. The mode list has to be set before ShowSettings runs.
 */
#include "ui/settings/ValvePage.h"

#include "labels/SettingLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const QString kSetpointName = QStringLiteral("Param Name");

// Sets only the two exchanges. The defaults show the wait cursor for writing and reading but not
// for the commit, and declare that the write sends blocks a read-back can check.
UnitPage::Exchanges ValveExchanges() {
    UnitPage::Exchanges e;
    e.write = &ValvePageLogic::Write;
    e.read = &ValvePageLogic::Read;
    return e;
}

}  // namespace

ValvePage::ValvePage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("Клапан"), context, ValveExchanges(), parent) {
    auto* modeGroup = new QGroupBox(tr("Режим работы клапана"));
    auto* modeGrid = new QGridLayout(modeGroup);
    mode_ = AddList(modeGrid, 0, tr("Режим работы"), setting_labels::ValveModeItems());
    // AddEdit returns only the edit box, while this label is needed later because its text changes
    // with the mode. The row is therefore put together here, buddy and Watch included.
    setpointName_ = new QLabel(kSetpointName);
    setpoint_ = new QLineEdit;
    setpointName_->setBuddy(setpoint_);
    Watch(setpoint_);
    modeGrid->addWidget(setpointName_, 1, 0);
    modeGrid->addWidget(setpoint_, 1, 1);
    outInvert_ = AddCheck(tr("Инверсия выхода"));
    pulse_ = AddCheck(tr("Импульсный клапан\n(Стоп - кан.мощн.3)"));
    modeGrid->addWidget(outInvert_, 2, 0, 1, 2);
    modeGrid->addWidget(pulse_, 3, 0, 1, 2);
    Body()->addWidget(modeGroup);

    auto* pidGroup = new QGroupBox(tr("Параметры ПИД клапана"));
    auto* pidGrid = new QGridLayout(pidGroup);
    kp_ = AddEdit(pidGrid, 0, tr("Кпроп"));
    ki_ = AddEdit(pidGrid, 1, tr("Кинт"));
    kd_ = AddEdit(pidGrid, 2, tr("Кдифф"));
    Body()->addWidget(pidGroup);

    auto* gear = new QGroupBox(tr("Параметры оборудования"));
    auto* gearGrid = new QGridLayout(gear);
    pwmPeriod_ = AddEdit(gearGrid, 0, tr("Период ШИМ\n(тики 100 мс)"));
    colTherm_ = AddEdit(gearGrid, 1, tr("Номер термометра\nколонны (1..4)"));
    dephTherm_ = AddEdit(gearGrid, 2, tr("Номер термометра\nдефлегматора(1..4)"));
    pulseLen_ = AddEdit(gearGrid, 3, tr("Длит.импульса для\nимп. клап.(0.5 мс тики)"));
    gearGrid->addWidget(
        new QLabel(tr("Номер канала управл. клапаном - 4\nдля импульсного 4-старт,3-стор")), 4, 0,
        1, 2);
    Body()->addWidget(gear);

    // The signal comes only from the operator's choice, not from SelectMode. Every box is refilled
    // from the stored settings for the new mode, so typed text that was not applied is replaced.
    connect(mode_, &QComboBox::activated, this, [this] {
        ShowSettings();
        SetModified(true);
    });

    // The list goes first, as ShowSettings takes the mode from it and not from the settings. The
    // mark is cleared last, since filling the page is no edit by the operator.
    SelectMode(mode_, Settings().ValveMode);
    ShowSettings();
    SetModified(false);
}

// Takes the texts as typed, unchecked. The mode is -1 when the list stands on no item.
ValvePageLogic::Values ValvePage::Values() const {
    ValvePageLogic::Values v;
    v.mode = mode_->currentIndex();
    v.outInvert = outInvert_->isChecked();
    v.pulse = pulse_->isChecked();
    v.setpointName = setpointName_->text();
    v.setpoint = setpoint_->text();
    v.pwmPeriod = pwmPeriod_->text();
    v.colTherm = colTherm_->text();
    v.dephTherm = dephTherm_->text();
    v.pulseLen = pulseLen_->text();
    v.kp = kp_->text();
    v.ki = ki_->text();
    v.kd = kd_->text();
    return v;
}

void ValvePage::ShowSettings() {
    ValvePageLogic::Values v;
    ValvePageLogic::Show(Settings(), mode_->currentIndex(), v);
    kd_->setText(v.kd);
    ki_->setText(v.ki);
    kp_->setText(v.kp);
    pwmPeriod_->setText(v.pwmPeriod);
    colTherm_->setText(v.colTherm);
    dephTherm_->setText(v.dephTherm);
    outInvert_->setChecked(v.outInvert);
    pulse_->setChecked(v.pulse);
    pulseLen_->setText(v.pulseLen);
    SetLabel(setpointName_, setpoint_, v.setpointName, kSetpointName);
    setpoint_->setText(v.setpoint);
}

std::optional<field_exchange::Refusal> ValvePage::TakeInto(BlockSettings& settings) {
    return ValvePageLogic::Apply(Values(), settings);
}

QWidget* ValvePage::FieldWidget(int field) const {
    switch (field) {
        case ValvePageLogic::kSetpoint:
            return setpoint_;
        case ValvePageLogic::kPwmPeriod:
            return pwmPeriod_;
        case ValvePageLogic::kColTherm:
            return colTherm_;
        case ValvePageLogic::kDephTherm:
            return dephTherm_;
        case ValvePageLogic::kPulseLen:
            return pulseLen_;
        case ValvePageLogic::kKp:
            return kp_;
        case ValvePageLogic::kKi:
            return ki_;
        case ValvePageLogic::kKd:
            return kd_;
        default:
            return nullptr;
    }
}

// The unit may have sent another mode. Without selecting it first, the values would be shown for
// the mode that was in the list before the read.
void ValvePage::OnReadStored() {
    SelectMode(mode_, Settings().ValveMode);
    ShowSettings();
}
