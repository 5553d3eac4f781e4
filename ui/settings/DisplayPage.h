#pragma once

#include "pagelogic/DisplayPageLogic.h"
#include "ui/settings/UnitPage.h"

#include <array>

// "Дисплей": the unit's own display, the windows it shows in turn, the four
// parameters of its user window, its backlight and contrast. Sent with the
// display command alone.
class DisplayPage : public UnitPage {
    Q_OBJECT
public:
    explicit DisplayPage(const UnitPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;

private:
    std::array<QCheckBox*, DisplayPageLogic::kWindowCount> windows_{};
    std::array<QComboBox*, DisplayPageLogic::kParamCount> params_{};
    QLineEdit* backlight_ = nullptr;
    QLineEdit* contrast_ = nullptr;
};
