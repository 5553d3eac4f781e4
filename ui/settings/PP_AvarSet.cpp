/*
 * Edits the limit inversions, the two stop permissions and the link timeout. ShowSettings and
 * TakeInto pass through a CLimitsPageLogic::Values struct, so this page handles only widgets and
 * leaves the checking and storing to the logic class.
 */
#include "ui/settings/PP_AvarSet.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Turns both optional cursor defaults round: the commit shows the wait cursor and the read does
// not. stateSent is consulted only when a write is verified.
CControllerPage::Exchanges LimitsExchanges() {
    CControllerPage::Exchanges e;
    e.write = &CLimitsPageLogic::Write;
    e.read = &CLimitsPageLogic::Read;
    e.stateSent = &CLimitsPageLogic::StateSent;
    e.commitWaitCursor = true;
    e.readWaitCursor = false;
    return e;
}

}  // namespace

CPP_AvarSet::CPP_AvarSet(const ControllerPageContext& context, QWidget* parent)
    : CControllerPage(tr("Пределы и Останов"), context, LimitsExchanges(), parent) {
    auto* group = new QGroupBox(tr("Инверсии превышения пределов"));
    auto* column = new QVBoxLayout(group);
    for (std::size_t i = 0; i < inversions_.size(); ++i) {
        inversions_[i] = AddCheck(
            QCoreApplication::translate("CLimitsPageLogic", CLimitsPageLogic::kInversionTexts[i]));
        column->addWidget(inversions_[i]);
    }
    Body()->addWidget(group);

    stopOnAlarm_ = AddCheck(tr("Разрешение останова по аварии"));
    Body()->addWidget(stopOnAlarm_);

    auto* link = new QGroupBox(tr("Связь с компьютером"));
    auto* grid = new QGridLayout(link);
    stopOnLinkLoss_ = AddCheck(tr("Разрешение останова при потере связи с компьютером"));
    grid->addWidget(stopOnLinkLoss_, 0, 0, 1, 2);
    timeout_ = AddEdit(grid, 1, tr("Максим. время отсутствия связи (сек)"));
    Body()->addWidget(link);

    // Comes after the last control is created, since ShowSettings uses them all.
    ShowSettings();
    SetModified(false);
}

void CPP_AvarSet::ShowSettings() {
    CLimitsPageLogic::Values v;
    CLimitsPageLogic::Show(Settings(), v);
    for (std::size_t i = 0; i < inversions_.size(); ++i)
        inversions_[i]->setChecked(v.inversions[i]);
    stopOnAlarm_->setChecked(v.stopOnAlarm);
    stopOnLinkLoss_->setChecked(v.stopOnLinkLoss);
    timeout_->setText(v.linkLossTimeout);
}

PageCheck CPP_AvarSet::TakeInto(BlockSettings& settings) {
    CLimitsPageLogic::Values v;
    for (std::size_t i = 0; i < inversions_.size(); ++i)
        v.inversions[i] = inversions_[i]->isChecked();
    v.stopOnAlarm = stopOnAlarm_->isChecked();
    v.stopOnLinkLoss = stopOnLinkLoss_->isChecked();
    v.linkLossTimeout = timeout_->text();
    return CLimitsPageLogic::Apply(v, settings);
}

// The timeout is the only control that can be focused after a refusal; any other field gives null.
QWidget* CPP_AvarSet::FieldWidget(int field) const {
    return field == CLimitsPageLogic::kLinkLossTimeout ? timeout_ : nullptr;
}
