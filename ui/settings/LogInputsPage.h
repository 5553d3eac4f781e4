#pragma once

#include "pagelogic/LogInputsPageLogic.h"
#include "ui/settings/UnitPage.h"

#include <array>

// "ЛогВходы": which logic inputs act as alarm signals, their inversions and
// whether each switches the unit off.
class LogInputsPage : public UnitPage {
    Q_OBJECT
public:
    explicit LogInputsPage(const UnitPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int) const override { return nullptr; }

private:
    struct InputBoxes {
        QCheckBox* signal = nullptr;
        QCheckBox* invert = nullptr;
        QCheckBox* switchOff = nullptr;
    };
    std::array<InputBoxes, LogInputsPageLogic::kInputCount> inputs_{};
};
