/*
 * Shows the limit and stop settings of a unit and collects them again for the UnitPage base, which
 * receives this page's exchange functions from LimitsExchanges. Settings reach the widgets through
 * ShowSettings and return through TakeInto, with LimitsPageLogic::Values as the carrier. The
 * timeout is the one value typed as text, and so the one field that a refusal can be tied to.
 */
#include "ui/settings/LimitsPage.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

UnitPage::Exchanges LimitsExchanges() {
    UnitPage::Exchanges e;
    e.write = &LimitsPageLogic::Write;
    e.read = &LimitsPageLogic::Read;
    e.stateSent = &LimitsPageLogic::StateSent;
    e.commitWaitCursor = true;
    e.readWaitCursor = false;
    return e;
}

}  // namespace

LimitsPage::LimitsPage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("Пределы и Останов"), context, LimitsExchanges(), parent) {
    auto* group = new QGroupBox(tr("Инверсии превышения пределов"));
    auto* column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < inversions_.size(); ++i) {
        // The inversion texts belong to the LimitsPageLogic translation context, so tr() would not
        // look them up in the right place.
        inversions_[i] = AddCheck(
            QCoreApplication::translate("LimitsPageLogic", LimitsPageLogic::kInversionTexts[i]));
        column->addWidget(inversions_[i]);
    }
    Body()->addWidget(group);

    stopOnAlarm_ = AddCheck(tr("Разрешение останова по аварии"));
    Body()->addWidget(stopOnAlarm_);

    auto* link = new QGroupBox(tr("Связь с компьютером"));
    auto* grid = new QGridLayout(link);
    stopOnLinkLoss_ = AddCheck(tr("Разрешение останова при потере связи с компьютером"));
    // Spans both grid columns; the timeout row below needs them for its own parts.
    grid->addWidget(stopOnLinkLoss_, 0, 0, 1, 2);
    timeout_ = AddEdit(grid, 1, tr("Максим. время отсутствия связи (сек)"));
    Body()->addWidget(link);

    ShowSettings();
    // Cleared last, because filling the widgets changes them just as a user would.
    SetModified(false);
}

void LimitsPage::ShowSettings() {
    LimitsPageLogic::Values v;
    LimitsPageLogic::Show(Settings(), v);
    for (std::size_t i = 0; i < inversions_.size(); ++i)
        inversions_[i]->setChecked(v.inversions[i]);
    stopOnAlarm_->setChecked(v.stopOnAlarm);
    stopOnLinkLoss_->setChecked(v.stopOnLinkLoss);
    timeout_->setText(v.linkLossTimeout);
}

std::optional<field_exchange::Refusal> LimitsPage::TakeInto(BlockSettings& settings) {
    LimitsPageLogic::Values v;
    for (std::size_t i = 0; i < inversions_.size(); ++i)
        v.inversions[i] = inversions_[i]->isChecked();
    v.stopOnAlarm = stopOnAlarm_->isChecked();
    v.stopOnLinkLoss = stopOnLinkLoss_->isChecked();
    v.linkLossTimeout = timeout_->text();
    // A refusal from Apply is passed up unchanged, and its field number can then be resolved by
    // FieldWidget.
    return LimitsPageLogic::Apply(v, settings);
}

// Any number other than the timeout's gives nullptr, as the check boxes have no field number here.
QWidget* LimitsPage::FieldWidget(int field) const {
    return field == LimitsPageLogic::kLinkLossTimeout ? timeout_ : nullptr;
}
