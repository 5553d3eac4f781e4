#pragma once

#include "pagelogic/ColumnsPageLogic.h"
#include "ui/settings/SettingsPage.h"

#include <functional>

class ParamTable;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SettingsStore;

// "Колонки": edits a working copy of the measurement list's column table,
// slot by slot. "Применить" puts the copy into effect and rebuilds the list's
// columns; "Запомнить" also stores it.
class ColumnsPage : public SettingsPage {
    Q_OBJECT
public:
    // `rebuildList` rebuilds the measurement list's columns from `table`.
    ColumnsPage(ColumnTable& table, const ParamTable& params, SettingsStore& store,
                std::function<void()> rebuildList, QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("Колонки"); }
    bool CanLeave() override;
    void FocusRefusedField() override;

    bool OnApply();
    void OnRemember();

    const ColumnsPageLogic& Editor() const { return editor_; }

private:
    ColumnsPageLogic::Fields Shown() const;
    void ShowSlot(int slot);
    void FillSlotList(int select);
    void OnSlotChosen(int slot);
    void OnParamChosen(int param);
    void Refuse(const field_exchange::Refusal& refusal);
    // After "Применить": the list rebuilt, or the refused field shown.
    bool Applied(const std::optional<field_exchange::Refusal>& refusal);
    QWidget* FieldWidget(int field) const;

    ColumnTable& table_;
    SettingsStore& store_;
    std::function<void()> rebuildList_;
    ColumnsPageLogic editor_;
    int refused_ = -1;

    QComboBox* slots_ = nullptr;
    QComboBox* params_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* width_ = nullptr;
    QCheckBox* show_ = nullptr;
    QLineEdit* format_ = nullptr;
    QLineEdit* recommended_ = nullptr;
    QPushButton* apply_ = nullptr;
};
