#pragma once

#include "pagelogic/MarksPageLogic.h"
#include "ui/settings/SettingsPage.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SettingsStore;

// "Отметки": the texts "Отметка" offers, one a line, and the window of the
// rate of change. "Применить" puts them into effect through `applied`,
// "Запомнить" also stores them.
class MarksPage : public SettingsPage {
    Q_OBJECT
public:
    MarksPage(const OverlaySettings& inEffect, SettingsStore& store,
              std::function<void(const OverlaySettings&)> applied, QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("Отметки"); }
    bool CanLeave() override;
    void FocusRefusedField() override;

    bool OnApply();
    void OnRemember();

    QPlainTextEdit* MarkTexts() const { return marks_; }
    QLineEdit* RateWindow() const { return window_; }

private:
    MarksPageLogic::Texts Texts() const;
    void ShowValues();
    void Refuse(const field_exchange::Refusal& refusal);
    QWidget* FieldOf(int field) const;

    SettingsStore& store_;
    std::function<void(const OverlaySettings&)> applied_;
    MarksPageLogic logic_;
    QPlainTextEdit* marks_ = nullptr;
    QLineEdit* window_ = nullptr;
    QPushButton* apply_ = nullptr;
    int refused_ = -1;
};
