/*
 * Edits the column table one slot at a time, the widgets holding the fields of the slot until they
 * are handed to editor_. Choosing another slot offers the fields to the editor first, and the new
 * slot is loaded if they are not refused. Both buttons pass the fields through the editor and end
 * in Applied, which shows the refused field or has the measurement list rebuilt. Code that refills
 * the two lists blocks their signals, so that the slots connected to them answer to the operator's
 * choice.
 */
#include "ui/settings/ColumnsPage.h"

#include "parameters/ParamTable.h"
#include "parameters/ParamValue.h"
#include "ui/settings/PageControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

ColumnsPage::ColumnsPage(ColumnTable& table, const ParamTable& params, SettingsStore& store,
                         std::function<void()> rebuildList, QWidget* parent)
    : SettingsPage(parent),
      table_(table),
      store_(store),
      rebuildList_(std::move(rebuildList)),
      editor_(table) {
    using namespace page_controls;
    const QString slotLabel = tr("Название колонки");
    const QString paramLabel = tr("Выводимый параметр");
    const QString widthLabel = tr("Ширина кол");
    const QString recommendedLabel = tr("Рекомендуемый формат");

    slots_ = DropDownList(slotLabel, this);
    params_ = DropDownList(paramLabel, this);
    // The items are added in table order, so an index in this list is the parameter's number.
    for (int i = 0; i < ParamTable::kCount; ++i)
        params_->addItem(params.ShownName(i));
    name_ = Edit(ColumnsPageLogic::NameLabel(), this);
    name_->setMaxLength(field_exchange::kRecordTextChars);
    width_ = Edit(widthLabel, this);
    show_ = CheckBox(tr("Показывать\nколонку"), this);
    format_ = Edit(ColumnsPageLogic::FormatLabel(), this);
    format_->setMaxLength(field_exchange::kRecordTextChars);
    recommended_ = Edit(recommendedLabel, this);
    recommended_->setReadOnly(true);

    auto* grid = new QGridLayout;
    // Puts the label in the given row and its control in the row below, so each labelled line
    // takes two rows: the name's label is in row 2 and its edit in row 3, where the check box is
    // placed as well.
    auto place = [&](const QString& label, QWidget* control, int row, int column) {
        QLabel* l = Label(label, this);
        l->setBuddy(control);
        grid->addWidget(l, row, column);
        grid->addWidget(control, row + 1, column);
    };
    place(slotLabel, slots_, 0, 0);
    place(paramLabel, params_, 0, 1);
    place(ColumnsPageLogic::NameLabel(), name_, 2, 0);
    place(widthLabel, width_, 2, 1);
    grid->addWidget(show_, 3, 2);
    place(ColumnsPageLogic::FormatLabel(), format_, 4, 0);
    place(recommendedLabel, recommended_, 4, 1);

    QPushButton* remember = Button(tr("Запомнить"), this);
    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    connect(remember, &QPushButton::clicked, this, &ColumnsPage::OnRemember);
    connect(apply, &QPushButton::clicked, this, &ColumnsPage::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remember);
    buttons->addWidget(apply);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    FillSlotList(0);
    ShowSlot(0);
    // The lists are not connected yet, so the recommended format for the first slot's parameter
    // has to be filled in by a direct call.
    OnParamChosen(params_->currentIndex());
    connect(slots_, &QComboBox::currentIndexChanged, this, &ColumnsPage::OnSlotChosen);
    connect(params_, &QComboBox::currentIndexChanged, this, &ColumnsPage::OnParamChosen);
}

// Width and format are taken as typed; checking them is left to the logic class.
ColumnsPageLogic::Fields ColumnsPage::Shown() const {
    ColumnsPageLogic::Fields fields;
    fields.show = show_->isChecked();
    fields.param = params_->currentIndex();
    fields.name = name_->text();
    fields.width = width_->text();
    fields.format = format_->text();
    return fields;
}

void ColumnsPage::ShowSlot(int slot) {
    const ColumnsPageLogic::Fields fields = editor_.FieldsOf(slot);
    // The recommendation follows the operator's choice of parameter only.
    const QSignalBlocker quiet(params_);
    params_->setCurrentIndex(fields.param);
    name_->setText(fields.name);
    width_->setText(fields.width);
    show_->setChecked(fields.show);
    format_->setText(fields.format);
}

void ColumnsPage::FillSlotList(int select) {
    // Clearing and refilling moves the current index to -1 and back, which would otherwise run
    // OnSlotChosen with slots nobody chose.
    const QSignalBlocker quiet(slots_);
    slots_->clear();
    slots_->addItems(editor_.SlotNames());
    slots_->setCurrentIndex(select);
}

// The list already stands on the new slot while the fields still belong to the old one, so the
// editor is given both. After a refusal the list goes back to the editor's current slot, and the
// typed fields stay as they are for correction.
void ColumnsPage::OnSlotChosen(int slot) {
    if (const auto refusal = editor_.SelectSlot(slot, Shown())) {
        FillSlotList(editor_.CurrentSlot());
        Refuse(*refusal);
        return;
    }
    FillSlotList(slot);
    ShowSlot(slot);
}

void ColumnsPage::OnParamChosen(int param) {
    recommended_->setText(RecommendedFormat(param));
}

// The format edit answers for kFormat, and any other field number leads to the name edit.
QWidget* ColumnsPage::FieldWidget(int field) const {
    return field == ColumnsPageLogic::kFormat ? static_cast<QWidget*>(format_) : name_;
}

void ColumnsPage::Refuse(const field_exchange::Refusal& refusal) {
    // Remembered so that FocusRefusedField can return to the field later; a later success does not
    // clear it.
    refused_ = refusal.field;
    page_controls::Refuse(this, FieldWidget(refusal.field), refusal.message);
}

// Checks the shown fields without handing them to the editor, so leaving the page does not apply
// them.
bool ColumnsPage::CanLeave() {
    const auto refusal = ColumnsPageLogic::Check(Shown());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void ColumnsPage::FocusRefusedField() {
    // The starting value -1 means that nothing has been refused yet.
    if (refused_ >= 0)
        page_controls::FocusField(FieldWidget(refused_));
}

bool ColumnsPage::OnApply() {
    const auto refusal = editor_.Apply(slots_->currentIndex(), Shown(), table_);
    return Applied(refusal);
}

void ColumnsPage::OnRemember() {
    Applied(editor_.Remember(slots_->currentIndex(), Shown(), table_, store_));
}

bool ColumnsPage::Applied(const std::optional<field_exchange::Refusal>& refusal) {
    if (refusal) {
        Refuse(*refusal);
        return false;
    }
    // Calling an empty std::function would throw, so a page without a rebuild callback skips this
    // step.
    if (rebuildList_)
        rebuildList_();
    // The slot names are read again from the editor, so the list shows them as they stand after
    // the change.
    FillSlotList(editor_.CurrentSlot());
    return true;
}
