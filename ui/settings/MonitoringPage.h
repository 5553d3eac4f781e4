#pragma once

#include "pagelogic/MonitoringPageLogic.h"
#include "ui/settings/SettingsPage.h"

#include <array>

class Document;
class QLineEdit;
class QPushButton;
class SettingsStore;

// "Общие параметры": the monitoring period, the retries and the pause.
// "Применить" puts them into effect, "Запомнить" also stores them.
class MonitoringPage : public SettingsPage {
    Q_OBJECT
public:
    MonitoringPage(Document& doc, SettingsStore& store, QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("Общие параметры"); }
    bool CanLeave() override;
    void FocusRefusedField() override;

    // Reports whether the fields were taken.
    bool OnApply();
    void OnRemember();

    QLineEdit* Field(MonitoringPageLogic::Field field) const {
        return edits_[static_cast<std::size_t>(field)];
    }

private:
    MonitoringPageLogic::Texts Texts() const;
    void ShowValues();
    void Refuse(const field_exchange::Refusal& refusal);

    Document& doc_;
    SettingsStore& store_;
    MonitoringPageLogic params_;
    std::array<QLineEdit*, MonitoringPageLogic::kFieldCount> edits_{};
    int refused_ = -1;
    QPushButton* apply_ = nullptr;
};
