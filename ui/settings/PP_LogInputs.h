#pragma once

#include "monitor/LogInputsPageLogic.h"
#include "ui/settings/ControllerPage.h"

#include <array>

// "ЛогВходы": which logic inputs act as alarm signals, their inversions and
// whether each switches the unit off.
class CPP_LogInputs : public CControllerPage {
    Q_OBJECT
public:
    explicit CPP_LogInputs(const ControllerPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    PageCheck TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int) const override { return nullptr; }

private:
    struct InputBoxes {
        QCheckBox* signal = nullptr;
        QCheckBox* invert = nullptr;
        QCheckBox* switchOff = nullptr;
    };
    std::array<InputBoxes, CLogInputsPageLogic::kInputCount> inputs_{};
};
