#pragma once

#include "pagelogic/GraphsPageLogic.h"
#include "ui/settings/SettingsPage.h"

#include <array>

class ColorSwatch;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class SettingsStore;

// "Графики": the graphs, their parameters' value ranges, the time axis'
// length and the seventeen colours, on working copies. "Применить" puts them
// into effect, "Запомнить" also stores them.
class GraphsPage : public SettingsPage {
    Q_OBJECT
public:
    GraphsPage(const GraphsPageLogic::Targets& targets, SettingsStore& store,
               QWidget* parent = nullptr);

    QPushButton* DefaultButton() const override { return apply_; }
    QString Title() const override { return tr("Графики"); }
    bool CanLeave() override;
    void FocusRefusedField() override;

    bool OnApply();
    void OnRemember();
    // A click on swatch `entry`: the colour dialog, then the working colour.
    void OnSwatchClicked(int entry);

    const GraphsPageLogic& Editor() const { return editor_; }
    ColorSwatch* Swatch(int entry) const { return swatches_[static_cast<std::size_t>(entry)]; }

private:
    void BuildFields(const ParamTable& params);
    QWidget* BuildColours();
    GraphsPageLogic::Fields Shown() const;
    void Show(const GraphsPageLogic::Fields& fields);
    void FillGraphList(int select);
    void OnGraphChosen(int graph);
    void OnParamChosen(int param);
    bool Applied(const std::optional<field_exchange::Refusal>& refusal,
                 const GraphsPageLogic::Fields& fields);
    void Refuse(const field_exchange::Refusal& refusal);
    // The edit box of a refusal's field.
    QWidget* FieldOf(int field) const;

    GraphsPageLogic::Targets targets_;
    SettingsStore& store_;
    GraphsPageLogic editor_;

    QComboBox* graphs_ = nullptr;
    QCheckBox* show_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* maxTime_ = nullptr;
    QComboBox* params_ = nullptr;
    QLineEdit* yMax_ = nullptr;
    QLineEdit* yMin_ = nullptr;
    std::array<ColorSwatch*, ColorTable::kCount> swatches_{};
    QPushButton* apply_ = nullptr;
    int refused_ = GraphsPageLogic::kName;  // the field the last refusal named
};
