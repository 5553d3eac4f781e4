#include "model/Document.h"

#include "model/DocumentObserver.h"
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

constexpr double kDefaultGraphMin = -1000.0;
constexpr double kDefaultGraphMax = 1000.0;
constexpr int kDefaultVLineDiv = 100;
constexpr ScrollState kDefaultGraphVScroll{0, 30000, 30000, 0};
constexpr ScrollState kDefaultTimeHScroll{0, 10000, 10, 0};

// The time scroll bar's page for a time axis from `minTime` to `maxTime`: the
// bar's range times 100 over the axis length. An axis of zero length would
// divide by zero; the page then covers the whole range.
int TimePage(const ScrollState& bar, int minTime, int maxTime) {
    const long long range = static_cast<long long>(bar.nMax) - bar.nMin;
    const long long span = static_cast<long long>(maxTime) - minTime;
    const long long page = span == 0 ? range : range * 100 / span;
    return static_cast<int>(std::clamp<long long>(page, INT_MIN, INT_MAX));
}
}  // namespace

Document::Document(SettingsStore& store) {
    using namespace keys::settings;
    iMaxTime = ReadInRange(store, kMaxTime, kDefaultMaxTime, kMinMaxTime, kMaxMaxTime);
    TimerPeriod =
        ReadInRange(store, kTimerPeriod, kDefaultTimerPeriod, kMinTimerPeriod, kMaxTimerPeriod);
    MonRetryNum = ReadInRange(store, kMonRetryNum, kDefaultMonRetryNum, kMinRetryNum, kMaxRetryNum);
    MonRetryPauseNum = ReadInRange(store, kMonRetryPauseNum, kDefaultMonRetryPauseNum,
                                   kMinRetryPauseNum, kMaxRetryPauseNum);
    iRetryLeft = MonRetryNum;
    iPauseLeft = MonRetryPauseNum;

    dGraphMin.fill(kDefaultGraphMin);
    dGraphMax.fill(kDefaultGraphMax);
    iVLineDiv.fill(kDefaultVLineDiv);
    GraphVScroll.fill(kDefaultGraphVScroll);
    TimeHScroll = kDefaultTimeHScroll;

    LogStartTime = platform_clock::Now();
}

Document::~Document() = default;

int Document::ReadInRange(SettingsStore& store, const char* name, int def, int min, int max) {
    return stored_range::Read(store, keys::settings::kSection, name, def, min, max, loadProblems_);
}

void Document::AddObserver(DocumentObserver* observer) {
    if (observer == nullptr)
        return;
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
    for (DocumentObserver* observer : observers_)
        observer->OnSampleAppended(sample);
    ++iSampleCount;
    return true;
}

void Document::ResetHistory() {
    Samples.clear();
    for (DocumentObserver* observer : observers_)
        observer->OnHistoryCleared();

    iSampleCount = 0;
    iCurTime = 0;
    // The next tick polls at once, and its sample carries Time 0.
    iPeriodTicks = TimerPeriod;

    for (DocumentObserver* observer : observers_) {
        if (observer->ReadTimeScroll(TimeHScroll))
            break;
    }
    TimeHScroll.nPage = TimePage(TimeHScroll, iMinTime, iMaxTime);
    TimeHScroll.nPos = 0;
    for (DocumentObserver* observer : observers_)
        observer->ApplyTimeScroll(TimeHScroll);

    bRedrawAll = 1;
    InvalidateGraph(true);
}

void Document::InvalidateGraph(bool erase) {
    for (DocumentObserver* observer : observers_)
        observer->InvalidateGraph(erase);
}
