/*
 * Shows the display part of a unit's settings and collects it again for the UnitPage base, which
 * gets its exchange functions from DisplayExchanges. ShowSettings runs from settings to widgets
 * and TakeInto from widgets to settings, both through a DisplayPageLogic::Values, so conversion
 * and checks stay in the logic class. The two loops over windows_ and params_ must use the same
 * index order in both directions.
 */
#include "ui/settings/DisplayPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Members not set here stay as UnitPage::Exchanges declares them.
UnitPage::Exchanges DisplayExchanges() {
    UnitPage::Exchanges e;
    e.write = &DisplayPageLogic::Write;
    e.read = &DisplayPageLogic::Read;
    e.writeWaitCursor = false;
    e.writesBlocks = false;  // only the display command
    e.readBack = &write_check::ReadBackDisplay;
    return e;
}

}  // namespace

DisplayPage::DisplayPage(const UnitPageContext& context, QWidget* parent)
    : UnitPage(tr("Дисплей"), context, DisplayExchanges(), parent) {
    auto* text =
        new QLabel(tr("Выберите окна котрые будут поочередно выводится на индикатор контроллера"));
    text->setWordWrap(true);
    Body()->addWidget(text);

    auto* row = new QHBoxLayout;
    auto* windows = new QGroupBox(tr("Окна индикации"));
    auto* column = new QVBoxLayout(windows);
    for (std::size_t i = 0; i < windows_.size(); ++i) {
        // The texts are looked up in the DisplayPageLogic context; tr() would search under
        // DisplayPage, and a failed lookup shows the source text.
        windows_[i] = AddCheck(
            QCoreApplication::translate("DisplayPageLogic", DisplayPageLogic::kWindowTexts[i]));
        column->addWidget(windows_[i]);
    }
    row->addWidget(windows);

    auto* user = new QGroupBox(tr("Окно пользователя"));
    auto* grid = new QGridLayout(user);
    for (std::size_t i = 0; i < params_.size(); ++i) {
        params_[i] = AddList(
            grid, static_cast<int>(i),
            QCoreApplication::translate("DisplayPageLogic", DisplayPageLogic::kParamLabels[i]),
            DisplayPageLogic::ParamItems());
        // The lists are passed to Watch by hand; the boxes made by AddCheck and AddEdit get no
        // such call here.
        Watch(params_[i]);
    }
    row->addWidget(user);
    Body()->addLayout(row);

    auto* levels = new QGridLayout;
    backlight_ = AddEdit(levels, 0, tr("Подсветка (%)"));
    contrast_ = AddEdit(levels, 1, tr("Контраст (%)"));
    Body()->addLayout(levels);

    ShowSettings();
    // Comes after ShowSettings because filling widgets fires their change signals, which could
    // mark an untouched page as modified.
    SetModified(false);
}

void DisplayPage::ShowSettings() {
    DisplayPageLogic::Values v;
    DisplayPageLogic::Show(Settings(), v);
    for (std::size_t i = 0; i < windows_.size(); ++i)
        windows_[i]->setChecked(v.windows[i]);
    for (std::size_t i = 0; i < params_.size(); ++i)
        SelectMode(params_[i], v.params[i]);
    backlight_->setText(v.backlight);
    contrast_->setText(v.contrast);
}

std::optional<field_exchange::Refusal> DisplayPage::TakeInto(BlockSettings& settings) {
    DisplayPageLogic::Values v;
    for (std::size_t i = 0; i < windows_.size(); ++i)
        v.windows[i] = windows_[i]->isChecked();
    // The index is the value itself, and Qt gives -1 for a list with nothing selected.
    for (std::size_t i = 0; i < params_.size(); ++i)
        v.params[i] = params_[i]->currentIndex();
    v.backlight = backlight_->text();
    v.contrast = contrast_->text();
    return DisplayPageLogic::Apply(v, settings);
}

// Maps a refusal's field number to its widget. Just the two text boxes have one; the check boxes
// and lists give nullptr.
QWidget* DisplayPage::FieldWidget(int field) const {
    switch (field) {
        case DisplayPageLogic::kBacklight:
            return backlight_;
        case DisplayPageLogic::kContrast:
            return contrast_;
        default:
            return nullptr;
    }
}
