#pragma once

#include "files/ColumnPacker.h"
#include "files/LogStretch.h"
#include "model/ChunkedValues.h"
#include "model/PackedFloats.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

class ParamTable;

// One column of a recorded run, as a header of the data log names it.
struct LogColumn {
    QString name;    // as the header spells it
    int param = -1;  // parameter number whose Name it is; -1 for a name the table does not know
    // The range of its values (a scale for a name the table does not know);
    // min > max while it has none.
    double min = std::numeric_limits<double>::infinity();
    double max = -std::numeric_limits<double>::infinity();
};

// A stretch of a run written under one header line: a header in the middle of
// a run starts a new segment with the columns it names.
struct LogSegment {
    std::int64_t firstSample = 0;
    std::int64_t headerLine = 0;  // line number of its header, from 1
    std::vector<int> columns;     // indices into LogRun::Columns(), in the header's order
};

// One recorded run of a data log: from a start line to its stop line (or to
// the next start line, or the end of the file). The columns are those of all
// its headers, in the order they first appear; a column not logged in a
// segment reads NaN there. Values are kept column by column as floats, in
// chunks packed as they fill (PackedFloats); the times are kept only when they are not the sample
// number times the period.
//
// A run built without keeping its samples (Keep::Last) counts them and keeps
// its columns, segments and ranges, but only the last sample's values
// (LastValue()); Time() and Value() are then not to be asked. One that only
// counts them (Keep::Count) keeps its columns and segments, and its ranges,
// times and last values are not to be asked either.
class LogRun {
public:
    // More columns than any table can log, with room for renamed ones; a
    // header that would bring the run past it is not taken.
    static constexpr std::size_t kMaxColumns = 64;

    enum class Keep { Samples, Last, Count };

    LogRun(const QDateTime& startTime, std::int64_t startLine, int periodSeconds,
           Keep keep = Keep::Samples);

    QDateTime StartTime() const { return startTime_; }
    QDateTime StopTime() const { return stopTime_; }  // invalid: the run has no stop line
    std::int64_t StartLine() const { return startLine_; }
    int PeriodSeconds() const { return period_; }

    const std::vector<LogColumn>& Columns() const { return columns_; }
    const std::vector<LogSegment>& Segments() const { return segments_; }
    // The column of parameter `param`, or of the name `name`; -1 when absent.
    int ColumnOfParam(int param) const;
    int ColumnNamed(const QString& name) const;

    std::int64_t Samples() const { return samples_; }
    // Seconds after the start line: from the "Время" column where it is
    // logged (its first value taken as 0), else the data line's number in the
    // run times the period; a stretch without "Время" goes on from the last
    // time by the period, and so does a "Время" that goes back (the history
    // was reset). The times never decrease within a run.
    double Time(std::int64_t sample) const;
    // The start time plus Time(sample).
    QDateTime DateTime(std::int64_t sample) const;
    // The samples at which "Время" went back (the history was reset while the
    // log was open), in order: the times go on from there, never back.
    std::vector<std::int64_t> Restarts() const;
    // NaN where the column is not logged.
    double Value(int column, std::int64_t sample) const;
    // Value(column, s) for `count` samples from `first` on, into `out`.
    void CopyValues(int column, std::int64_t first, std::int64_t count, double* out) const;
    // The value of the last sample appended, as Value() gives it; for a run
    // that keeps only the last sample.
    double LastValue(int column) const { return lastValues_[static_cast<std::size_t>(column)]; }

    std::size_t MemoryBytes() const;

    // Building, in file order.
    // Whether the header's names keep the run within kMaxColumns.
    bool FitsHeader(const QStringList& names) const;
    // Starts a segment with the header's names; matches them to `table`.
    void AddHeader(const QStringList& names, const ParamTable& table, std::int64_t line);
    bool HasHeader() const { return !segments_.empty(); }
    int HeaderFields() const { return static_cast<int>(fieldColumns_.size()); }
    // The field of the current header that holds "Время"; -1 for none.
    int TimeField() const { return timeField_; }
    // The "Время" column, whose values are the times; -1 for none.
    int TimeColumn() const { return timeColumn_; }
    // One data line of the current segment, `values` in the header's order.
    // `lineInRun` counts the run's data lines from 0, skipped ones included.
    // Returns its time, as Time() gives it.
    double AppendSample(const double* values, std::int64_t lineInRun);
    // `rows` of the current segment, the same as appending them one by one,
    // for lines that follow one another from `lineInRun` on; with `times`
    // their times go there too. False, and nothing taken, when they have
    // another number of fields than the header, or their "Время" is not
    // there as read (LogStretch::HasExact; for Keep::Count, any rows that fit
    // the header are counted).
    bool AppendRows(const LogStretch& rows, std::int64_t lineInRun, LogStretchTimes* times);
    // The current header's field that column `column` is read from; -1 for none.
    int FieldOfColumn(int column) const { return columnFields_[static_cast<std::size_t>(column)]; }
    void SetStopTime(const QDateTime& time) { stopTime_ = time; }
    void Finish();

private:
    int AddColumn(const QString& name, const ParamTable& table);
    int ColumnForName(const QString& name, const std::vector<int>& taken, const ParamTable& table);
    // The first column of that name not among `taken`; -1 when there is none.
    int FreeColumnNamed(const QString& name, const std::vector<int>& taken) const;
    struct TimeBase {
        std::int64_t firstSample;
        double base;  // "Время" value of time 0, from this sample on
    };

    const LogSegment& SegmentOf(std::int64_t sample) const;
    double TimeBaseOf(std::int64_t sample) const;
    double NextTime(const double* values, std::int64_t lineInRun) {
        return NextTimeOf(timeField_ < 0 ? 0.0 : values[timeField_], lineInRun);
    }
    // `logged`: the line's "Время", when the header has one.
    double NextTimeOf(double logged, std::int64_t lineInRun);
    void AppendRowTimes(const LogStretch& rows, std::int64_t lineInRun, LogStretchTimes* times);
    void AppendRowTime(const LogStretch& rows, std::int64_t row, std::int64_t lineInRun,
                       LogStretchTimes* times);
    struct SteadyStep {
        double first = 0.0;  // seconds of the first row
        double step = 0.0;
        double base = 0.0;  // "Время" at time 0
    };
    bool SteadyTimes(const LogStretch& rows, std::int64_t from, std::int64_t count,
                     SteadyStep& steady) const;
    std::int64_t AppendSteadyTimes(const LogStretch& rows, std::int64_t from,
                                   LogStretchTimes* times);
    void AppendRowValues(const LogStretch& rows);
    void AppendValue(std::size_t column, float value);
    void AppendValues(std::size_t column, const float* values, std::int64_t count);
    // Appends `count` values not logged.
    void FillColumn(std::size_t column, std::int64_t count);
    void StoreTime(double time);

    QDateTime startTime_;
    QDateTime stopTime_;
    std::int64_t startLine_ = 0;
    int period_ = 1;
    Keep keep_ = Keep::Samples;
    std::vector<double> lastValues_;  // per column, with Keep::Last

    std::vector<LogColumn> columns_;
    std::vector<PackedFloats> values_;  // per column; none for the time column
    ColumnPacker packer_;
    std::vector<LogSegment> segments_;
    std::vector<int> fieldColumns_;  // the current header's field -> column
    std::vector<int> columnFields_;  // column -> the current header's field, or -1
    int timeColumn_ = -1;  // the "Время" column (parameter 0), whose values are the times
    int timeField_ = -1;   // its field in the current header

    std::int64_t samples_ = 0;
    // The times: none kept while every time is the sample number times the
    // period; whole seconds while they are (as the program writes them); else
    // doubles.
    enum class TimeStore { Counted, Whole, Real };
    TimeStore timeStore_ = TimeStore::Counted;
    ChunkedValues<std::uint32_t> wholeTimes_;
    ChunkedValues<double> realTimes_;
    double lastTime_ = 0.0;
    std::int64_t lastLine_ = -1;
    std::vector<TimeBase> timeBases_;
};
