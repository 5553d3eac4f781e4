/*
 * Owns the sample history and the state parts, and reports changes to the observers in the order
 * they were added. The constructor fills the time axis and the polling values from the store.
 * AppendSample extends the history before it notifies, while ResetHistory empties it, restarts the
 * monitoring time and resets the time scroll bar before it asks for a repaint. Observers are held
 * as plain pointers, so each must be removed before it is destroyed, and none may be added or
 * removed during a notification.
 */
#include "model/Document.h"

#include "graphview/GraphViewState.h"
#include "model/CountdownState.h"
#include "model/DocumentObserver.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "platform/Clock.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/StoredRange.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <new>

namespace {
constexpr int kDefaultTimerPeriod = 1;
constexpr int kDefaultMonRetryNum = 3;
constexpr int kDefaultMonRetryPauseNum = 10;

// The time scroll bar's page for a time axis from `minTime` to `maxTime`: the
// bar's range times 100 over the axis length. An axis of zero length would
// divide by zero; the page then covers the whole range.
int TimePage(const ScrollState& bar, int minTime, int maxTime) {
    const long long range = static_cast<long long>(bar.nMax) - bar.nMin;
    const long long span = static_cast<long long>(maxTime) - minTime;
    // A bar from 0 to 600 over an axis of 300 gives 600 * 100 / 300 = 200. The long long
    // arithmetic keeps the differences and the product from overflowing int.
    const long long page = span == 0 ? range : range * 100 / span;
    return static_cast<int>(std::clamp<long long>(page, INT_MIN, INT_MAX));
}
}  // namespace

Document::Document(SettingsStore& store)
    : monitoring_(std::make_unique<MonitoringState>()),
      log_(std::make_unique<LogState>()),
      countdown_(std::make_unique<CountdownState>()),
      graphView_(std::make_unique<GraphViewState>()),
      unit_(std::make_unique<UnitSettings>()) {
    using namespace keys::settings;
    GraphViewState& view = *graphView_;
    view.iMaxTime = ReadInRange(store, kMaxTime, GraphViewState::kDefaultMaxTime,
                                GraphViewState::kMinMaxTime, GraphViewState::kMaxMaxTime);
    MonitoringState& m = *monitoring_;
    m.TimerPeriod = ReadInRange(store, kTimerPeriod, kDefaultTimerPeriod,
                                MonitoringState::kMinTimerPeriod, MonitoringState::kMaxTimerPeriod);
    m.MonRetryNum = ReadInRange(store, kMonRetryNum, kDefaultMonRetryNum,
                                MonitoringState::kMinRetryNum, MonitoringState::kMaxRetryNum);
    m.MonRetryPauseNum =
        ReadInRange(store, kMonRetryPauseNum, kDefaultMonRetryPauseNum,
                    MonitoringState::kMinRetryPauseNum, MonitoringState::kMaxRetryPauseNum);
    // Both counters start full, so they must be set after the limits have been read.
    m.iRetryLeft = m.MonRetryNum;
    m.iPauseLeft = m.MonRetryPauseNum;

    log_->LogStartTime = platform_clock::Now();
}

// Defined here because the unique_ptr members need the complete part types, which the header only
// forward-declares.
Document::~Document() = default;

int Document::ReadInRange(SettingsStore& store, const char* name, int def, int min, int max) {
    return stored_range::Read(store, keys::settings::kSection, name, def, min, max, loadProblems_);
}

void Document::AddObserver(DocumentObserver* observer) {
    if (observer == nullptr)
        return;
    // A second registration would deliver each notification twice.
    if (std::find(observers_.begin(), observers_.end(), observer) != observers_.end())
        return;
    observers_.push_back(observer);
}

void Document::RemoveObserver(DocumentObserver* observer) {
    observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

bool Document::AppendSample(const DataSample& sample) {
    try {
        Samples.push_back(sample);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Runs after the append because an observer may look the new sample up in the history, as the
    // measurement list does.
    for (DocumentObserver* observer : observers_)
        observer->OnSampleAppended(sample);
    return true;
}

void Document::ResetHistory() {
    Samples.clear();
    for (DocumentObserver* observer : observers_)
        observer->OnHistoryCleared();

    MonitoringState& m = *monitoring_;
    m.iCurTime = 0;
    // The next tick polls at once, and its sample carries Time 0.
    m.iPeriodTicks = m.TimerPeriod;

    GraphViewState& view = *graphView_;
    // The first observer that returns true supplies the scroll state; if none does, the state
    // already held is used.
    for (DocumentObserver* observer : observers_) {
        if (observer->ReadTimeScroll(view.TimeHScroll))
            break;
    }
    // Computed after the read, since it depends on the bar's nMin and nMax.
    view.TimeHScroll.nPage = TimePage(view.TimeHScroll, view.iMinTime, view.iMaxTime);
    view.TimeHScroll.nPos = 0;
    for (DocumentObserver* observer : observers_)
        observer->ApplyTimeScroll(view.TimeHScroll);

    // Set before the repaint request, so that a view painting at once already finds it.
    view.bRedrawAll = 1;
    InvalidateGraph(true);
}

void Document::InvalidateGraph(bool erase) {
    for (DocumentObserver* observer : observers_)
        observer->InvalidateGraph(erase);
}
