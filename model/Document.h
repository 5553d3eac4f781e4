#pragma once

#include "model/DataSample.h"
#include "model/SampleHistory.h"

#include <QStringList>

#include <memory>
#include <vector>

class DocumentObserver;
class SettingsStore;
struct CountdownState;
struct GraphViewState;
struct LogState;
struct MonitoringState;
struct UnitSettings;

// The single document: the sample history and the views told of it, and one
// part per concern: monitoring, the log with the comments file, the countdown,
// the graph view and the unit's settings. Each part has a header of its own;
// code includes the parts it uses.
class Document {
public:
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

    MonitoringState& Monitoring() { return *monitoring_; }
    const MonitoringState& Monitoring() const { return *monitoring_; }
    LogState& Log() { return *log_; }
    const LogState& Log() const { return *log_; }
    CountdownState& Countdown() { return *countdown_; }
    const CountdownState& Countdown() const { return *countdown_; }
    GraphViewState& GraphView() { return *graphView_; }
    const GraphViewState& GraphView() const { return *graphView_; }
    UnitSettings& Unit() { return *unit_; }
    const UnitSettings& Unit() const { return *unit_; }

    SampleHistory Samples;

private:
    int ReadInRange(SettingsStore& store, const char* name, int def, int min, int max);

    std::unique_ptr<MonitoringState> monitoring_;
    std::unique_ptr<LogState> log_;
    std::unique_ptr<CountdownState> countdown_;
    std::unique_ptr<GraphViewState> graphView_;
    std::unique_ptr<UnitSettings> unit_;
    std::vector<DocumentObserver*> observers_;
    QStringList loadProblems_;
    bool modified_ = false;
};
