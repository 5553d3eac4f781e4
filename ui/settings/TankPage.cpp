/*
 * Builds the tank page and moves its fields to and from the block settings as
 * TankPageLogic::Values. The mode list decides what is shown: ShowSettings reads the list's
 * position but does not set it, so whoever wants the stored mode calls SelectMode first. UnitPage
 * drives the rest, using TakeInto to check or store the fields and the functions set in
 * TankExchanges to talk to the block.
 */
#include "ui/settings/TankPage.h"

#include "labels/SettingLabels.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Kept untranslated here and only marked for the translation tools, because these constants are
// built before a translator can be installed. tr() is applied at each use.
const QString kKp = QStringLiteral(QT_TRANSLATE_NOOP("TankPage", "К проп"));
const QString kKi = QStringLiteral(QT_TRANSLATE_NOOP("TankPage", "К инт"));
const QString kKd = QStringLiteral(QT_TRANSLATE_NOOP("TankPage", "К диф"));

UnitPage::Exchanges TankExchanges() {
    UnitPage::Exchanges e;
    e.write = &TankPageLogic::Write;
    e.read = &TankPageLogic::Read;
    e.commitWaitCursor = true;
    return e;
}

}  // namespace

TankPage::TankPage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("Бак"), context, TankExchanges(), parent) {
    auto* notes = new QVBoxLayout;
    notes->addWidget(new QLabel(tr("Номер АЦП давления бака - 3")));
    notes->addWidget(new QLabel(tr("Номер регулятора мощности бака - 1")));
    Body()->addLayout(notes);

    auto* grid = new QGridLayout;
    mode_ = AddList(grid, 0, tr("Режим работы"), setting_labels::TankModeItems());
    outInvert_ = AddCheck(tr("Инверс. выхода"));
    grid->addWidget(outInvert_, 0, 2, 1, 2);
    offset_ = AddEdit(grid, 1, tr("Смещение АЦП"));
    scale_ = AddEdit(grid, 2, tr("Множитель АЦП"));
    therm_ = AddEdit(grid, 3, tr("Номер термометра бака"));

    setpointName_ = new QLabel(QStringLiteral("--"));
    setpoint_ = new QLineEdit;
    setpointName_->setBuddy(setpoint_);
    Watch(setpoint_);
    grid->addWidget(setpointName_, 1, 2);
    grid->addWidget(setpoint_, 1, 3);
    kpName_ = new QLabel(tr(qUtf8Printable(kKp)));
    kiName_ = new QLabel(tr(qUtf8Printable(kKi)));
    kdName_ = new QLabel(tr(qUtf8Printable(kKd)));
    kp_ = new QLineEdit;
    ki_ = new QLineEdit;
    kd_ = new QLineEdit;
    int row = 2;
    // The set-point took row 1, so the three coefficients fall in rows 2, 3 and 4, beside the ADC
    // scale and thermometer rows.
    for (auto [label, edit] : {std::pair{kpName_, kp_}, {kiName_, ki_}, {kdName_, kd_}}) {
        label->setBuddy(edit);
        Watch(edit);
        grid->addWidget(label, row, 2);
        grid->addWidget(edit, row, 3);
        ++row;
    }
    Body()->addLayout(grid);

    // The new mode's values come from the stored settings, with no check of the typed text
    // beforehand. SetModified follows because the mode itself is not applied yet.
    connect(mode_, &QComboBox::activated, this, [this] {
        ShowSettings();
        SetModified(true);
    });

    SelectMode(mode_, Settings().TankMode);
    ShowSettings();
    SetModified(false);
}

TankPageLogic::Values TankPage::Values() const {
    TankPageLogic::Values v;
    v.mode = mode_->currentIndex();
    v.outInvert = outInvert_->isChecked();
    v.offset = offset_->text();
    v.scale = scale_->text();
    v.thermNumber = therm_->text();
    v.setpointName = setpointName_->text();
    v.setpoint = setpoint_->text();
    v.kpName = kpName_->text();
    v.kiName = kiName_->text();
    v.kdName = kdName_->text();
    v.kp = kp_->text();
    v.ki = ki_->text();
    v.kd = kd_->text();
    return v;
}

// Labels change with the mode along with the values. A coefficient whose label is blank or "--"
// keeps its usual name for screen readers.
void TankPage::ShowValues(const TankPageLogic::Values& v) {
    outInvert_->setChecked(v.outInvert);
    offset_->setText(v.offset);
    scale_->setText(v.scale);
    therm_->setText(v.thermNumber);
    SetLabel(setpointName_, setpoint_, v.setpointName);
    setpoint_->setText(v.setpoint);
    SetLabel(kpName_, kp_, v.kpName, tr(qUtf8Printable(kKp)));
    SetLabel(kiName_, ki_, v.kiName, tr(qUtf8Printable(kKi)));
    SetLabel(kdName_, kd_, v.kdName, tr(qUtf8Printable(kKd)));
    kp_->setText(v.kp);
    ki_->setText(v.ki);
    kd_->setText(v.kd);
}

void TankPage::ShowSettings() {
    TankPageLogic::Values v = Values();
    TankPageLogic::Show(Settings(), mode_->currentIndex(), v);
    ShowValues(v);
}

// UnitPage passes a copy of the settings, which it drops after CanLeave and stores after
// ApplyPage.
std::optional<field_exchange::Refusal> TankPage::TakeInto(BlockSettings& settings) {
    return TankPageLogic::Apply(Values(), settings);
}

// The mode list and the inversion box have no entry, so a refusal can point only at a text field.
QWidget* TankPage::FieldWidget(int field) const {
    switch (field) {
        case TankPageLogic::kOffset:
            return offset_;
        case TankPageLogic::kScale:
            return scale_;
        case TankPageLogic::kThermNumber:
            return therm_;
        case TankPageLogic::kSetpoint:
            return setpoint_;
        case TankPageLogic::kKp:
            return kp_;
        case TankPageLogic::kKi:
            return ki_;
        case TankPageLogic::kKd:
            return kd_;
        default:
            return nullptr;
    }
}

void TankPage::OnReadStored() {
    // Must precede ShowSettings, which would otherwise show the values of the mode selected before
    // the read.
    SelectMode(mode_, Settings().TankMode);
    ShowSettings();
}
