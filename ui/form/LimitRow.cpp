#include "ui/form/LimitRow.h"

#include "pagelogic/FormNumbers.h"
#include "ui/form/DialogUnits.h"
#include "ui/form/LampWidget.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>

namespace {
// The edit and the boxes are centred on the name's line, which is 8 units high.
constexpr double kLineCentre = 4.0;
}  // namespace

LimitRow::LimitRow(const LimitRowSpec& spec, double y, QWidget* page) : QObject(page), spec_(spec) {
    // The label in the interface's language; the settings' comparison keeps the source name.
    auto* name = new QLabel(QCoreApplication::translate("LimitRow", spec.name), page);
    name->setGeometry(DialogUnits::Rect(3, y, 30, 8));

    edit_ = new QLineEdit(page);
    edit_->setGeometry(DialogUnits::Rect(33, y + kLineCentre - 6, 40, 12));

    lamp_ = new LampWidget(page);
    const int centreY = DialogUnits::Y(y + kLineCentre);
    lamp_->setGeometry(DialogUnits::X(79), centreY - 5, 11, 11);

    signal_ = new QCheckBox(page);
    signal_->setGeometry(DialogUnits::Rect(98, y + kLineCentre - 5, 11, 10));
    alarm_ = new QCheckBox(page);
    alarm_->setGeometry(DialogUnits::Rect(115, y + kLineCentre - 5, 11, 10));
    signal_->setToolTip(tr("Сиг"));
    alarm_->setToolTip(tr("Ав"));
    // The boxes have no text of their own; the column heads name them.
    signal_->setAccessibleName(name->text() + tr(" Сиг"));
    alarm_->setAccessibleName(name->text() + tr(" Ав"));
    edit_->setAccessibleName(name->text());

    connect(edit_, &QLineEdit::textChanged, this, [this] { emit valueChanged(); });
    connect(signal_, &QCheckBox::clicked, this, &LimitRow::signalClicked);
    connect(alarm_, &QCheckBox::clicked, this, &LimitRow::alarmClicked);
}

void LimitRow::Show(const BlockSettings& settings) {
    // The limit is shown in the float's precision the unit's scale has.
    edit_->setText(
        form_numbers::FormatFloat(static_cast<float>(limit_rows::Shown(settings, spec_))));
    edit_->setCursorPosition(0);
    signal_->setChecked(limit_rows::SignalChecked(settings, spec_));
    alarm_->setChecked(limit_rows::AlarmChecked(settings, spec_));
}

std::optional<double> LimitRow::Value() const {
    return form_numbers::ParseBound(edit_->text());
}
