#pragma once

#include "overlay/OverlaySettings.h"
#include "pagelogic/FieldExchange.h"

#include <QString>

#include <array>
#include <optional>

class SettingsStore;

// The "Отметки" page without its window: the texts the mark dialog offers,
// one a line, and the window of the rate of change in seconds; their checks,
// what "Применить" takes and what "Запомнить" stores.
class MarksPageLogic {
public:
    enum Field { kMarkTexts = 0, kRateWindow = 1 };
    static constexpr int kFieldCount = 2;
    using Texts = std::array<QString, kFieldCount>;

    explicit MarksPageLogic(const OverlaySettings& inEffect) : values_(inEffect) {}

    // The texts the page shows for the values.
    Texts Shown() const;
    // Checks the fields without taking them: the first that fails, or none.
    static std::optional<field_exchange::Refusal> Check(const Texts& texts);
    // "Применить": takes the fields; on a refusal nothing is taken.
    std::optional<field_exchange::Refusal> Take(const Texts& texts);
    // "Запомнить": takes them, then stores the values in effect (also after a
    // refusal: they are then the ones already in effect), leaving the other
    // stored values of the overlay as they are.
    std::optional<field_exchange::Refusal> Remember(const Texts& texts, SettingsStore& store);

    const OverlaySettings& Values() const { return values_; }

private:
    OverlaySettings values_;
};
