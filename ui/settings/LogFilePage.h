#pragma once

#include "ui/settings/SettingsPage.h"

#include <vector>

class ParamTable;
class QListWidget;
class QPushButton;
class SettingsStore;

// "ЛогФайл": the sixteen parameters with a check box each, checked when the
// parameter goes into the data log. "Применить" sets the frame's parameter
// table's log choices, "Запомнить" also stores the table.
class LogFilePage : public SettingsPage {
    Q_OBJECT
public:
    LogFilePage(ParamTable& table, SettingsStore& store, QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("ЛогФайл"); }

    void FillParamList();
    void ApplyParamList();
    void OnRemember();

    QListWidget* List() const { return list_; }

private:
    std::vector<bool> Checks() const;

    ParamTable& table_;
    SettingsStore& store_;
    QListWidget* list_ = nullptr;
    QPushButton* apply_ = nullptr;
};
