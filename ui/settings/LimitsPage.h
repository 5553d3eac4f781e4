#pragma once

#include "pagelogic/LimitsPageLogic.h"
#include "ui/settings/UnitPage.h"

#include <array>

// "Пределы и Останов": the inversions of the limit comparisons, the stop
// permissions and the time without the computer after which the link counts
// as lost.
class LimitsPage : public UnitPage {
    Q_OBJECT
public:
    explicit LimitsPage(const UnitPageContext& context, QWidget* parent = nullptr);

protected:
    void ShowSettings() override;
    std::optional<field_exchange::Refusal> TakeInto(BlockSettings& settings) override;
    QWidget* FieldWidget(int field) const override;

private:
    std::array<QCheckBox*, LimitsPageLogic::kInversionCount> inversions_{};
    QCheckBox* stopOnAlarm_ = nullptr;
    QCheckBox* stopOnLinkLoss_ = nullptr;
    QLineEdit* timeout_ = nullptr;
};
