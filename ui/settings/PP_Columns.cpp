/*
 * Edits the column table one slot at a time through a ColumnsEditor built from it. Shown() gathers
 * the controls into one Fields value, which the editor checks and either accepts or answers with a
 * refusal that is reported at the field concerned. Choosing another slot hands the typed fields
 * over first, so the editor's current slot, not the list, decides which slot the controls belong
 * to. Both buttons end in Applied(), which rebuilds the outside list and refreshes the slot names.
 */
#include "ui/settings/PP_Columns.h"

#include "monitor/ParamTable.h"
#include "monitor/ParamValue.h"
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

CPP_Columns::CPP_Columns(ColTable& table, const ParamTable& params, SettingsStore& store,
                         std::function<void()> rebuildList, QWidget* parent)
    : SettingsPage(parent),
      table_(table),
      store_(store),
      rebuildList_(std::move(rebuildList)),
      editor_(table) {
    using namespace page_controls;
    // Each text serves both its control and the label above it, so one variable keeps the two
    // equal.
    const QString slotLabel = tr("Название колонки");
    const QString paramLabel = tr("Выводимый параметр");
    const QString widthLabel = tr("Ширина кол");
    const QString recommendedLabel = tr("Рекомендуемый формат");

    slots_ = DropDownList(slotLabel, this);
    params_ = DropDownList(paramLabel, this);
    // Items are added in table order, so the list index is the parameter number and Fields::param
    // needs no mapping.
    for (int i = 0; i < ParamTable::kCount; ++i)
        params_->addItem(params[i].Name);
    name_ = Edit(ColumnsEditor::NameLabel(), this);
    // The limit also cuts text set by code, so a longer name from the table would be shown
    // shortened.
    name_->setMaxLength(field_exchange::kRecordTextChars);
    width_ = Edit(widthLabel, this);
    show_ = CheckBox(tr("Показывать\nколонку"), this);
    format_ = Edit(ColumnsEditor::FormatLabel(), this);
    format_->setMaxLength(field_exchange::kRecordTextChars);
    recommended_ = Edit(recommendedLabel, this);
    recommended_->setReadOnly(true);

    auto* grid = new QGridLayout;
    // Each field takes two grid rows: a call with row 2 puts the label in row 2 and its control in
    // row 3.
    auto place = [&](const QString& label, QWidget* control, int row, int column) {
        QLabel* l = Label(label, this);
        l->setBuddy(control);
        grid->addWidget(l, row, column);
        grid->addWidget(control, row + 1, column);
    };
    place(slotLabel, slots_, 0, 0);
    place(paramLabel, params_, 0, 1);
    place(ColumnsEditor::NameLabel(), name_, 2, 0);
    place(widthLabel, width_, 2, 1);
    grid->addWidget(show_, 3, 2);
    place(ColumnsEditor::FormatLabel(), format_, 4, 0);
    place(recommendedLabel, recommended_, 4, 1);

    QPushButton* remember = Button(tr("Запомнить"), this);
    QPushButton* apply = Button(tr("Применить"), this);
    apply_ = apply;
    connect(remember, &QPushButton::clicked, this, &CPP_Columns::OnRemember);
    connect(apply, &QPushButton::clicked, this, &CPP_Columns::OnApply);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(remember);
    buttons->addWidget(apply);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addStretch(1);
    layout->addLayout(buttons);

    // The first fill comes before the connects, so it does not count as the operator's choice. The
    // recommended format is then set by a direct call, because ShowSlot() does not announce the
    // parameter it selects.
    FillSlotList(0);
    ShowSlot(0);
    OnParamChosen(params_->currentIndex());
    connect(slots_, &QComboBox::currentIndexChanged, this, &CPP_Columns::OnSlotChosen);
    connect(params_, &QComboBox::currentIndexChanged, this, &CPP_Columns::OnParamChosen);
}

ColumnsEditor::Fields CPP_Columns::Shown() const {
    ColumnsEditor::Fields fields;
    fields.show = show_->isChecked();
    fields.param = params_->currentIndex();
    fields.name = name_->text();
    fields.width = width_->text();
    fields.format = format_->text();
    return fields;
}

void CPP_Columns::ShowSlot(int slot) {
    const ColumnsEditor::Fields fields = editor_.FieldsOf(slot);
    // The recommendation follows the operator's choice of parameter only.
    const QSignalBlocker quiet(params_);
    params_->setCurrentIndex(fields.param);
    name_->setText(fields.name);
    width_->setText(fields.width);
    show_->setChecked(fields.show);
    format_->setText(fields.format);
}

void CPP_Columns::FillSlotList(int select) {
    // Clearing and refilling a combo box moves its current index, to -1 and then to 0. Unblocked,
    // each refill would run OnSlotChosen() with those values.
    const QSignalBlocker quiet(slots_);
    slots_->clear();
    slots_->addItems(editor_.SlotNames());
    slots_->setCurrentIndex(select);
}

void CPP_Columns::OnSlotChosen(int slot) {
    // The list already shows the new slot here, while the other controls still hold the old one,
    // so Shown() returns the old slot's edits. On a refusal only the list goes back, and the typed
    // text stays to be corrected.
    if (const auto refusal = editor_.SelectSlot(slot, Shown())) {
        FillSlotList(editor_.CurrentSlot());
        Refuse(*refusal);
        return;
    }
    FillSlotList(slot);
    ShowSlot(slot);
}

void CPP_Columns::OnParamChosen(int param) {
    recommended_->setText(RecommendedFormat(param));
}

QWidget* CPP_Columns::FieldWidget(int field) const {
    return field == ColumnsEditor::kFormat ? static_cast<QWidget*>(format_) : name_;
}

void CPP_Columns::Refuse(const field_exchange::Refusal& refusal) {
    refused_ = refusal.field;
    page_controls::Refuse(this, FieldWidget(refusal.field), refusal.message);
}

// The static Check() sees only the typed fields, so asking to leave changes neither the working
// copy nor the table.
bool CPP_Columns::CanLeave() {
    const auto refusal = ColumnsEditor::Check(Shown());
    if (refusal)
        Refuse(*refusal);
    return !refusal;
}

void CPP_Columns::FocusRefusedField() {
    // The value is -1 until the first refusal; after that it keeps the last refused field.
    if (refused_ >= 0)
        page_controls::FocusField(FieldWidget(refused_));
}

bool CPP_Columns::OnApply() {
    const auto refusal = editor_.Apply(slots_->currentIndex(), Shown(), table_);
    return Applied(refusal);
}

void CPP_Columns::OnRemember() {
    Applied(editor_.Remember(slots_->currentIndex(), Shown(), table_, store_));
}

bool CPP_Columns::Applied(const std::optional<field_exchange::Refusal>& refusal) {
    if (refusal) {
        Refuse(*refusal);
        return false;
    }
    // The callback may be empty, and calling an empty std::function throws.
    if (rebuildList_)
        rebuildList_();
    FillSlotList(editor_.CurrentSlot());
    return true;
}
