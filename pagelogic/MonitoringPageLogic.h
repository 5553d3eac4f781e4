#pragma once

#include "pagelogic/FieldExchange.h"

#include <QString>

#include <array>
#include <optional>

struct MonitoringState;
class SettingsStore;

// The "Общие параметры" page without its window: the monitoring period, the
// failed polls allowed before a pause and the length of that pause, their
// checks, what "Применить" puts into effect and what "Запомнить" stores.
class MonitoringPageLogic {
public:
    // The fields in the order they are checked.
    enum Field { kPeriod = 0, kRetries = 1, kPause = 2 };
    static constexpr int kFieldCount = 3;
    using Texts = std::array<QString, kFieldCount>;

    struct Range {
        int min;
        int max;
    };

    // The values in effect in `monitoring`.
    explicit MonitoringPageLogic(const MonitoringState& monitoring);

    int period;
    int retries;
    int pause;

    // The texts the page shows for the values.
    Texts Shown() const;
    // Checks the fields without taking them: the first that fails, or none.
    static std::optional<field_exchange::Refusal> Check(const Texts& texts);
    // Takes the fields; on a refusal nothing is taken.
    std::optional<field_exchange::Refusal> Take(const Texts& texts);

    // "Применить": takes the fields and puts them into effect in `monitoring`,
    // restarting the count of failed polls and the pause. Nothing changes
    // when a field is refused.
    std::optional<field_exchange::Refusal> Apply(const Texts& texts, MonitoringState& monitoring);
    // "Запомнить": "Применить", then the values in effect are stored, even
    // when a field was refused (they are then the ones already in effect).
    std::optional<field_exchange::Refusal> Remember(const Texts& texts, MonitoringState& monitoring,
                                                    SettingsStore& store);

    // Writes "TimerPeriod", "MonRetryNum" and "MonRetryPauseNum" from `monitoring`;
    // a failed write is not reported.
    static void Store(const MonitoringState& monitoring, SettingsStore& store);
};
