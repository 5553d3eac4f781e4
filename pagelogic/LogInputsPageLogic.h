#pragma once

#include "model/BlockSettings.h"
#include "pagelogic/PageExchange.h"

#include <array>

// The logic inputs page ("ЛогВходы") without its window: for each input 1..4
// the "Сигнал", "Инверсия" and "Отключение" boxes, bit 3 + input of
// SignalFlags, InvertFlags and AlarmFlags.
class LogInputsPageLogic {
public:
    static constexpr std::size_t kInputCount = 4;

    struct Input {
        bool signal = false;
        bool invert = false;
        bool switchOff = false;
    };
    struct Values {
        std::array<Input, kInputCount> inputs{};
    };

    static void Show(const BlockSettings& settings, Values& values);
    // Bits 4..7 from the boxes; bits 0..3 stay.
    static void Apply(const Values& values, BlockSettings& settings);

    // The three flag bytes go whole, with the document's limit bits 0..3.
    static CommandResult Write(BlockLink& link, const BlockSettings& applied);
    static page_exchange::PageRead Read(BlockLink& link);
};
