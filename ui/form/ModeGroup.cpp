/*
 * Keeps one regulator's column of controls in step with the block settings. SelectStoredMode
 * brings the stored mode into the list, ShowSelectedMode fills the name and the edit for the
 * list's selection, and Apply writes mode and set-point back. Apply does not ask Refusal itself,
 * so a caller that wants the text checked has to do so first.
 */
#include "ui/form/ModeGroup.h"

#include "ui/common/LabelledComboBox.h"
#include "ui/form/DialogUnits.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

ModeGroup::ModeGroup(mode_setpoints::Regulator regulator, const QString& heading, double x,
                     double headingWidth, BlockSettings& settings, QWidget* page)
    : QObject(page), regulator_(regulator), settings_(settings) {
    auto* title = new QLabel(heading, page);
    title->setGeometry(DialogUnits::Rect(x, 9, headingWidth, 8));

    combo_ = new LabelledComboBox(heading, page);
    combo_->setEditable(false);
    combo_->addItems(mode_setpoints::Items(regulator));
    combo_->setGeometry(DialogUnits::Rect(x, 19, 55, 12.5));
    title->setBuddy(combo_);

    name_ = new QLabel(page);
    name_->setGeometry(DialogUnits::Rect(x, 34, 55, 10));

    edit_ = new QLineEdit(page);
    edit_->setGeometry(DialogUnits::Rect(x, 46, 40, 12));
    name_->setBuddy(edit_);

    connect(combo_, &QComboBox::currentIndexChanged, this, [this] { emit modeChosen(); });
    connect(edit_, &QLineEdit::textChanged, this, [this] { emit valueChanged(); });
}

int ModeGroup::Selection() const {
    return combo_->currentIndex();
}

void ModeGroup::SelectStoredMode() {
    const int mode = mode_setpoints::StoredMode(settings_, regulator_);
    const QSignalBlocker quiet(combo_);
    // With four items, modes 0 to 3 are selected and 4 gives -1, no selection. As the signal is
    // blocked, the name and edit still show the earlier mode until ShowSelectedMode is called.
    combo_->setCurrentIndex(mode < combo_->count() ? mode : -1);
}

void ModeGroup::ShowSelectedMode() {
    const int mode = Selection();
    if (const auto name = mode_setpoints::NameLabel(regulator_, mode))
        name_->setText(*name);
    // The edit is named by the label above it, which follows the mode.
    edit_->setAccessibleName(name_->text());
    // Replacing the text with a different one emits valueChanged too, not just typing.
    edit_->setText(mode_setpoints::ShownText(settings_, regulator_, mode));
}

std::optional<QString> ModeGroup::Refusal() const {
    return mode_setpoints::Refusal(settings_, regulator_, Selection(), edit_->text());
}

void ModeGroup::Apply() {
    const int mode = Selection();
    if (mode < 0)
        return;
    mode_setpoints::StoreMode(settings_, regulator_, mode);
    mode_setpoints::EnterText(settings_, regulator_, mode, edit_->text());
}
