#pragma once

#include "monitor/DisplayPageLogic.h"
#include "ui/settings/ControllerPage.h"

#include <array>

// "Дисплей": the unit's own display, the windows it shows in turn, the four
// parameters of its user window, its backlight and contrast. Sent with the
// display command alone.
class CPP_ScreenSet : public CControllerPage {
    Q_OBJECT
public:
    explicit CPP_ScreenSet(const ControllerPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    PageCheck TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;

private:
    std::array<QCheckBox*, CDisplayPageLogic::kWindowCount> windows_{};
    std::array<QComboBox*, CDisplayPageLogic::kParamCount> params_{};
    QLineEdit* backlight_ = nullptr;
    QLineEdit* contrast_ = nullptr;
};
