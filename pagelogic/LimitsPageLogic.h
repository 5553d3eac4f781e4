#pragma once

#include "engine/WriteCheck.h"
#include "model/BlockSettings.h"
#include "pagelogic/Coefficients.h"
#include "pagelogic/PageExchange.h"

#include <QString>

#include <array>

// The limits and stop page ("Пределы и Останов") without its window.
class LimitsPageLogic {
public:
    enum FieldId { kLinkLossTimeout };

    // The inversion boxes: Тбак, Тдеф, Ткол, Трез, Дбак, АЦП3.
    static constexpr std::size_t kInversionCount = 6;
    static const std::array<const char*, kInversionCount> kInversionTexts;

    struct Values {
        std::array<bool, kInversionCount> inversions{};
        bool stopOnAlarm = false;
        bool stopOnLinkLoss = false;
        QString linkLossTimeout;
    };

    static void Show(const BlockSettings& settings, Values& values);
    static std::optional<field_exchange::Refusal> Apply(const Values& values,
                                                        BlockSettings& settings);

    // The blocks with the page's limit inversions and the link timeout (the
    // logic-input inversions as the unit holds them), then the two stop
    // permissions of the state byte; both are tried.
    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    // The state write that Write sends after the blocks.
    static std::optional<write_check::StateWrite> StateSent(const BlockSettings& applied);
    // The state block, block 0 and block 10, each with its own message.
    static page_exchange::PageRead Read(BlockLink& link);
};
