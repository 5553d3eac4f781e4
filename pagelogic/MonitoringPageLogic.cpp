/*
 * Turns the three monitoring texts into numbers and carries them through widening steps. Check
 * only judges the texts, Take also keeps the numbers in the object, Apply also copies them into
 * the monitoring state, and Remember also writes that state to the settings store. Each step calls
 * the one before it and hands its refusal on, so the limits sit in one table.
 */
#include "pagelogic/MonitoringPageLogic.h"

#include "model/MonitoringState.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

namespace {
// Indexed by Field, so the rows must stay in the order period, retries, pause; a swapped row would
// check a text against another field's limits.
constexpr MonitoringPageLogic::Range kRanges[MonitoringPageLogic::kFieldCount] = {
    {MonitoringState::kMinTimerPeriod, MonitoringState::kMaxTimerPeriod},
    {MonitoringState::kMinRetryNum, MonitoringState::kMaxRetryNum},
    {MonitoringState::kMinRetryPauseNum, MonitoringState::kMaxRetryPauseNum},
};
}  // namespace

MonitoringPageLogic::MonitoringPageLogic(const MonitoringState& monitoring)
    : period(monitoring.TimerPeriod),
      retries(monitoring.MonRetryNum),
      pause(monitoring.MonRetryPauseNum) {}

MonitoringPageLogic::Texts MonitoringPageLogic::Shown() const {
    return {QString::number(period), QString::number(retries), QString::number(pause)};
}

std::optional<field_exchange::Refusal> MonitoringPageLogic::Check(const Texts& texts) {
    for (int field = 0; field < kFieldCount; ++field) {
        const Range range = kRanges[field];
        const auto checked = field_exchange::IntegerInRange(texts[static_cast<std::size_t>(field)],
                                                            range.min, range.max);
        if (!checked.Ok())
            return field_exchange::Refusal{field, checked.message};
    }
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MonitoringPageLogic::Take(const Texts& texts) {
    // All three texts must pass before the first member changes. With a good period and a bad
    // pause, the period therefore keeps its old value too.
    if (auto refusal = Check(texts))
        return refusal;
    auto value = [&texts](Field field) {
        const Range range = kRanges[field];
        // The dereference relies on Check having accepted the same text against the same range
        // just above.
        return *field_exchange::IntegerInRange(texts[static_cast<std::size_t>(field)], range.min,
                                               range.max)
                    .value;
    };
    period = value(kPeriod);
    retries = value(kRetries);
    pause = value(kPause);
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MonitoringPageLogic::Apply(const Texts& texts,
                                                                  MonitoringState& monitoring) {
    if (auto refusal = Take(texts))
        return refusal;
    monitoring.TimerPeriod = period;
    monitoring.MonRetryNum = retries;
    monitoring.MonRetryPauseNum = pause;
    // The retry counting starts again: a pause in progress ends.
    monitoring.iRetryLeft = monitoring.MonRetryNum;
    // Both counters start from the full new values, so the copies into MonRetryNum and
    // MonRetryPauseNum must come first.
    monitoring.iPauseLeft = monitoring.MonRetryPauseNum;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MonitoringPageLogic::Remember(const Texts& texts,
                                                                     MonitoringState& monitoring,
                                                                     SettingsStore& store) {
    auto refusal = Apply(texts, monitoring);
    Store(monitoring, store);
    return refusal;
}

void MonitoringPageLogic::Store(const MonitoringState& monitoring, SettingsStore& store) {
    namespace k = keys::settings;
    store.WriteInt(k::kSection, k::kTimerPeriod, monitoring.TimerPeriod);
    store.WriteInt(k::kSection, k::kMonRetryNum, monitoring.MonRetryNum);
    store.WriteInt(k::kSection, k::kMonRetryPauseNum, monitoring.MonRetryPauseNum);
}
