#pragma once

#include "model/BlockSettings.h"
#include "model/DataSample.h"
#include "model/SampleHistory.h"
#include "model/ScrollState.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

class CommentsFile;
class DataLog;
class DocumentObserver;
class SettingsStore;

// The single document: monitoring settings and counters, the live flags last
// reported by the unit, the sample history, the log and comments file state,
// the graph view state and the unit's settings record.
class Document {
public:
    static constexpr int kGraphCount = 12;
    // Whether `j` is one of the graphs 0 .. kGraphCount - 1.
    static constexpr bool IsGraph(int j) { return j >= 0 && j < kGraphCount; }
    // "iMaxTime" when the store has none.
    static constexpr int kDefaultMaxTime = 50000;
    // What "iMaxTime" may be: a time axis of up to a year (0: the view copes).
    static constexpr int kMinMaxTime = 0;
    static constexpr int kMaxMaxTime = 365 * 24 * 3600;

    // What the monitoring settings may be; a stored value outside is replaced
    // by its default.
    static constexpr int kMinTimerPeriod = 1;
    static constexpr int kMaxTimerPeriod = 256;
    static constexpr int kMinRetryNum = 1;
    static constexpr int kMaxRetryNum = 100;
    static constexpr int kMinRetryPauseNum = 1;
    static constexpr int kMaxRetryPauseNum = 256;

    // Reads "iMaxTime", "TimerPeriod", "MonRetryNum", "MonRetryPauseNum" from
    // `store`, writing back the default of each missing one or one outside
    // its range (LoadProblems() names those).
    explicit Document(SettingsStore& store);
    ~Document();

    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    // Appends a copy of `sample` and tells the observers. False when memory for
    // the history could not be obtained; the history is then unchanged.
    bool AppendSample(const DataSample& sample);
    void ResetHistory();
    // Asks the graph view to repaint; `erase` clears its background first.
    void InvalidateGraph(bool erase);

    // Views that the document notifies; not owned. Null entries are skipped.
    void AddObserver(DocumentObserver* observer);
    void RemoveObserver(DocumentObserver* observer);

    // One message for each stored value ("iMaxTime" and the monitoring
    // values) that was outside its range, naming the value and what was found.
    const QStringList& LoadProblems() const { return loadProblems_; }

    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified) { modified_ = modified; }

    // Monitoring settings.
    int TimerPeriod = 1;
    int MonRetryNum = 3;
    int MonRetryPauseNum = 10;

    // Monitoring state.
    int bMonitoring = 0;
    int bLinkOk = 0;
    int iRetryLeft = 3;
    int iPauseLeft = 10;
    int iPeriodTicks = 0;
    int iCurTime = 0;
    std::uint8_t LiveLimitFlags = 0;
    std::uint8_t LiveAdcFlags = 0;
    std::uint8_t LiveAlarmFlags = 0;
    std::uint8_t LiveAdcAlarmFlags = 0;

    // Sample history; iSampleCount always equals Samples.size().
    SampleHistory Samples;
    int iSampleCount = 0;

    // Data log.
    int bLogOpen = 0;
    int bLogOutput = 0;
    QString LogFileName = QStringLiteral("DataLog");
    // The open data log, or null; not owned.
    DataLog* LogFile = nullptr;
    QDateTime LogStartTime;
    QDateTime LogStopTime;

    // Comments file.
    QString CommentsFileName = QStringLiteral("Comments");
    // The open comments file, or null; not owned.
    ::CommentsFile* CommentsFile = nullptr;

    // Countdown.
    int bTimerStop = 0;
    int bStoppedByTimer = 0;

    // Graph view state.
    int iMinTime = 0;
    int iMaxTime = 50000;
    std::array<double, kGraphCount> dGraphMin{};
    std::array<double, kGraphCount> dGraphMax{};
    std::array<int, kGraphCount> iVLineDiv{};
    int iHLineDiv = 10;
    int bRedrawAll = 1;
    int iCurGraph = 0;  // -1: no current graph
    bool HasCurrentGraph() const { return IsGraph(iCurGraph); }
    std::array<ScrollState, kGraphCount> GraphVScroll{};
    ScrollState TimeHScroll{};
    int bShowGrid = 1;
    int bAutoScaleX = 0;
    int bKeepWidth = 0;

    // The unit's settings as known to the program.
    BlockSettings Settings;

private:
    int ReadInRange(SettingsStore& store, const char* name, int def, int min, int max);

    std::vector<DocumentObserver*> observers_;
    QStringList loadProblems_;
    bool modified_ = false;
};
