#include "pagelogic/MonitoringPageLogic.h"

#include "model/Document.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

namespace {
constexpr MonitoringPageLogic::Range kRanges[MonitoringPageLogic::kFieldCount] = {
    {Document::kMinTimerPeriod, Document::kMaxTimerPeriod},
    {Document::kMinRetryNum, Document::kMaxRetryNum},
    {Document::kMinRetryPauseNum, Document::kMaxRetryPauseNum},
};
}  // namespace

MonitoringPageLogic::MonitoringPageLogic(const Document& doc)
    : period(doc.TimerPeriod), retries(doc.MonRetryNum), pause(doc.MonRetryPauseNum) {}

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
    if (auto refusal = Check(texts))
        return refusal;
    auto value = [&texts](Field field) {
        const Range range = kRanges[field];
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
                                                                  Document& doc) {
    if (auto refusal = Take(texts))
        return refusal;
    doc.TimerPeriod = period;
    doc.MonRetryNum = retries;
    doc.MonRetryPauseNum = pause;
    // The retry counting starts again: a pause in progress ends.
    doc.iRetryLeft = doc.MonRetryNum;
    doc.iPauseLeft = doc.MonRetryPauseNum;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MonitoringPageLogic::Remember(const Texts& texts,
                                                                     Document& doc,
                                                                     SettingsStore& store) {
    auto refusal = Apply(texts, doc);
    Store(doc, store);
    return refusal;
}

void MonitoringPageLogic::Store(const Document& doc, SettingsStore& store) {
    namespace k = keys::settings;
    store.WriteInt(k::kSection, k::kTimerPeriod, doc.TimerPeriod);
    store.WriteInt(k::kSection, k::kMonRetryNum, doc.MonRetryNum);
    store.WriteInt(k::kSection, k::kMonRetryPauseNum, doc.MonRetryPauseNum);
}
