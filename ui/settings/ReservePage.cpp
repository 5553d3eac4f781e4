/*
 * Builds the reserve-channel page and moves its fields to and from the block settings. The
 * constructor lays out and fills the controls; after that their contents travel as
 * ReservePageLogic::Values, gathered by Values() and put back by ShowValues(). UnitPage calls
 * TakeInto to check or store them, and exchanges them with the block through the functions set in
 * ReserveExchanges. The set-point row depends on the chosen mode, so shownMode_ remembers which
 * mode that row belongs to and must change together with it. PWM channel 3 adds write and read
 * jobs of its own.
 */
#include "ui/settings/ReservePage.h"

#include "labels/SettingLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The set-point label's first text, and the accessible name SetLabel gives the field when the
// label is blank or "--".
const QString kSetpointName = QStringLiteral("ParamName");

UnitPage::Exchanges ReserveExchanges() {
    UnitPage::Exchanges e;
    e.write = &ReservePageLogic::Write;
    e.read = &ReservePageLogic::Read;
    return e;
}

QPushButton* GroupButton(const QString& text, const QString& group) {
    auto* button = new QPushButton(text);
    button->setAccessibleName(text);
    button->setAccessibleDescription(group);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

ReservePage::ReservePage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("Резерв"), context, ReserveExchanges(), parent) {
    auto* top = new QHBoxLayout;
    auto* adc = new QGroupBox(tr("Резервный канал АЦП (4)"));
    auto* adcGrid = new QGridLayout(adc);
    offset_ = AddEdit(adcGrid, 0, tr("Смещение АЦП"));
    scale_ = AddEdit(adcGrid, 1, tr("Множитель АЦП"));
    top->addWidget(adc);
    auto* thermGroup = new QGroupBox(tr("Резервный термометр"));
    auto* thermGrid = new QGridLayout(thermGroup);
    therm_ = AddEdit(thermGrid, 0, tr("Номер резервного термометра"));
    top->addWidget(thermGroup);
    Body()->addLayout(top);

    auto* pwm2 = new QGroupBox(tr("Резервный канал ШИМ (2)"));
    auto* grid = new QGridLayout(pwm2);
    mode_ = AddList(grid, 0, tr("Режим работы"), setting_labels::ReserveModeItems());
    setpointName_ = new QLabel(kSetpointName);
    setpoint_ = new QLineEdit;
    setpointName_->setBuddy(setpoint_);
    Watch(setpoint_);
    grid->addWidget(setpointName_, 1, 0);
    grid->addWidget(setpoint_, 1, 1);
    // Labels go in column 2 and edits in column 3, so the coefficients stand to the right of the
    // mode, set-point and inversion rows.
    kp_ = AddEdit(grid, 0, tr("К проп"), 2);
    ki_ = AddEdit(grid, 1, tr("К инт"), 2);
    kd_ = AddEdit(grid, 2, tr("К диф"), 2);
    outInvert_ = AddCheck(tr("Инверс. выхода"));
    grid->addWidget(outInvert_, 2, 0, 1, 2);
    Body()->addWidget(pwm2);

    const QString pwm3Title = tr("Резервный канал ШИМ (3)");
    auto* pwm3 = new QGroupBox(pwm3Title);
    auto* pwm3Grid = new QGridLayout(pwm3);
    pwm3_ = AddEdit(pwm3Grid, 0, tr("ШИМ(%)"));
    pwm3Write_ = GroupButton(tr("Записать в блок"), pwm3Title);
    pwm3Read_ = GroupButton(tr("Прочитать из блока"), pwm3Title);
    pwm3Grid->addWidget(pwm3Write_, 0, 2);
    pwm3Grid->addWidget(pwm3Read_, 0, 3);
    pulseNote_ = new QLabel(tr("Отключен при использовании импульсного клапана"));
    pwm3Grid->addWidget(pulseNote_, 1, 0, 1, 4);
    Body()->addWidget(pwm3);

    // activated comes only from the operator's choice, so the setCurrentIndex calls in
    // ShowSettings and OnModeChosen do not lead back here.
    connect(mode_, &QComboBox::activated, this, &ReservePage::OnModeChosen);
    connect(pwm3Write_, &QPushButton::clicked, this, &ReservePage::WritePwm3);
    connect(pwm3Read_, &QPushButton::clicked, this, &ReservePage::ReadPwm3);

    // Every control must exist by now, because ShowSettings gathers the whole page through
    // Values() before filling it.
    ShowSettings();
    SetModified(false);
}

ReservePageLogic::Values ReservePage::Values() const {
    ReservePageLogic::Values v;
    v.mode = mode_->currentIndex();
    v.outInvert = outInvert_->isChecked();
    v.offset = offset_->text();
    v.scale = scale_->text();
    v.thermNumber = therm_->text();
    v.setpointName = setpointName_->text();
    v.setpoint = setpoint_->text();
    v.kp = kp_->text();
    v.ki = ki_->text();
    v.kd = kd_->text();
    v.pwm3 = pwm3_->text();
    // showEvent sets this state, so the logic learns whether channel 3 is open to the operator.
    v.pwm3Enabled = pwm3_->isEnabled();
    return v;
}

void ReservePage::ShowValues(const ReservePageLogic::Values& v) {
    offset_->setText(v.offset);
    scale_->setText(v.scale);
    therm_->setText(v.thermNumber);
    pwm3_->setText(v.pwm3);
    kd_->setText(v.kd);
    ki_->setText(v.ki);
    kp_->setText(v.kp);
    outInvert_->setChecked(v.outInvert);
    SetLabel(setpointName_, setpoint_, v.setpointName, kSetpointName);
    setpoint_->setText(v.setpoint);
}

void ReservePage::ShowSettings() {
    SelectMode(mode_, Settings().ResMode);
    shownMode_ = mode_->currentIndex();
    // Starting from what the page holds lets a value that Show leaves alone keep its present text.
    ReservePageLogic::Values v = Values();
    ReservePageLogic::Show(Settings(), shownMode_, v);
    ShowValues(v);
}

void ReservePage::OnModeChosen() {
    // The values typed so far must pass before the set-point row changes;
    // otherwise the list goes back to the mode whose set-point is shown.
    ReservePageLogic::Values typed = Values();
    // The list already stands on the new mode, so the check is given the old one. On a change from
    // mode 0 to mode 2, typed.mode becomes 0 and the set-point text is judged as mode 0's.
    typed.mode = shownMode_;
    const std::optional<field_exchange::Refusal> check = ReservePageLogic::Check(typed, Settings());
    if (check) {
        mode_->setCurrentIndex(shownMode_);
        Refuse(*check);
        return;
    }
    shownMode_ = mode_->currentIndex();
    // From here only the set-point row is refilled from the settings. The other fields keep what
    // was typed, checked but not yet applied.
    ReservePageLogic::Values v = Values();
    ReservePageLogic::ShowSetpoint(Settings(), shownMode_, v);
    SetLabel(setpointName_, setpoint_, v.setpointName, kSetpointName);
    setpoint_->setText(v.setpoint);
    SetModified(true);
}

std::optional<field_exchange::Refusal> ReservePage::TakeInto(BlockSettings& settings) {
    return ReservePageLogic::Apply(Values(), settings);
}

QWidget* ReservePage::FieldWidget(int field) const {
    switch (field) {
        case ReservePageLogic::kOffset:
            return offset_;
        case ReservePageLogic::kScale:
            return scale_;
        case ReservePageLogic::kThermNumber:
            return therm_;
        case ReservePageLogic::kSetpoint:
            return setpoint_;
        case ReservePageLogic::kKp:
            return kp_;
        case ReservePageLogic::kKi:
            return ki_;
        case ReservePageLogic::kKd:
            return kd_;
        case ReservePageLogic::kPwm3:
            return pwm3_;
        default:
            return nullptr;
    }
}

void ReservePage::OnReadStored() {
    ShowSettings();
    // What was read is not yet the page's applied state.
    SetModified(true);
}

void ReservePage::showEvent(QShowEvent* event) {
    UnitPage::showEvent(event);
    // Looked up at each showing rather than once in the constructor, since the settings can change
    // while the page is hidden. The note is enabled in the opposite sense to the channel 3
    // controls.
    const bool pulseValve = Settings().ValvePulse != 0;
    pwm3_->setEnabled(!pulseValve);
    pwm3Write_->setEnabled(!pulseValve);
    pwm3Read_->setEnabled(!pulseValve);
    pulseNote_->setEnabled(pulseValve);
}

void ReservePage::OnApply() {
    if (!(Context().autoWrite && Context().autoWrite())) {
        ApplyPage();
        return;
    }
    if (!ApplyPage())
        return;
    // Two jobs, both carrying the settings just applied. Channel 3 goes as Sends::Output, which
    // PostWrite does not read back.
    PostWrite(&ReservePageLogic::Write, true);
    PostWrite(&ReservePageLogic::WritePwm3, false, Sends::Output);
}

// Applies the whole page first, so a refused field anywhere on it stops the channel 3 write too.
void ReservePage::WritePwm3() {
    if (!ApplyPage())
        return;
    PostWrite(&ReservePageLogic::WritePwm3, false, Sends::Output);
}

void ReservePage::ReadPwm3() {
    // When the job ends, OnReadStored shows the whole page again from the settings, not channel 3
    // alone.
    PostRead(&ReservePageLogic::ReadPwm3, true);
}
