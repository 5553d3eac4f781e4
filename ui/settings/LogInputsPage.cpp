/*
 * Shows three flags for each logic input of a unit and collects them again for the UnitPage base,
 * with the exchange functions supplied by LogInputsExchanges. inputs_ keeps the three boxes of an
 * input together, and its index matches that of Values::inputs in both directions. Since the page
 * has check boxes alone, nothing typed can be wrong and TakeInto never refuses.
 */
#include "ui/settings/LogInputsPage.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

namespace {

UnitPage::Exchanges LogInputsExchanges() {
    UnitPage::Exchanges e;
    e.write = &LogInputsPageLogic::Write;
    e.read = &LogInputsPageLogic::Read;
    return e;
}

}  // namespace

LogInputsPage::LogInputsPage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("ЛогВходы"), context, LogInputsExchanges(), parent) {
    auto* text = new QLabel(
        tr("Выберите логические входы, используемые как аварийные сигналы. Задайте инверсии, "
           "если нужно"));
    text->setWordWrap(true);
    Body()->addWidget(text);
    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        // Users see the inputs numbered from 1, so index 0 is shown as input 1.
        const QString name = tr("Лог. вход %1").arg(i + 1);
        auto* group = new QGroupBox(name);
        group->setAccessibleName(name);
        auto* column = new QVBoxLayout(group);
        InputBoxes& boxes = inputs_[i];
        boxes.signal = AddCheck(tr("Сигнал"), group);
        boxes.invert = AddCheck(tr("Инверсия"), group);
        boxes.switchOff = AddCheck(tr("Отключение"), group);
        // Twelve boxes share three texts: each is named with its input too.
        for (QCheckBox* box : {boxes.signal, boxes.invert, boxes.switchOff}) {
            box->setAccessibleDescription(name);
            column->addWidget(box);
        }
        // Lays the groups out two to a row: i = 3 goes to row 3 / 2 = 1, column 3 % 2 = 1.
        grid->addWidget(group, static_cast<int>(i / 2), static_cast<int>(i % 2));
    }
    Body()->addLayout(grid);

    ShowSettings();
    // Follows ShowSettings, whose changes to the boxes are not edits by the user.
    SetModified(false);
}

void LogInputsPage::ShowSettings() {
    LogInputsPageLogic::Values v;
    LogInputsPageLogic::Show(Settings(), v);
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        inputs_[i].signal->setChecked(v.inputs[i].signal);
        inputs_[i].invert->setChecked(v.inputs[i].invert);
        inputs_[i].switchOff->setChecked(v.inputs[i].switchOff);
    }
}

std::optional<field_exchange::Refusal> LogInputsPage::TakeInto(BlockSettings& settings) {
    LogInputsPageLogic::Values v;
    for (std::size_t i = 0; i < inputs_.size(); ++i) {
        // The values are assigned by position, so their order must match the member order in the
        // logic's struct.
        v.inputs[i] = {inputs_[i].signal->isChecked(), inputs_[i].invert->isChecked(),
                       inputs_[i].switchOff->isChecked()};
    }
    LogInputsPageLogic::Apply(v, settings);
    // An empty optional means that the settings were accepted.
    return {};
}
