/*
 * Gathers the samples of one run column by column and gives them back by sample index. A header
 * maps the fields of the lines after it to columns, so AddHeader() must come before any sample is
 * appended; columns of earlier headers stay. Samples then arrive singly or as stretches of rows,
 * and both ways first settle the time, then the other columns. Depending on the keep mode the
 * values are stored, or just the last row and the ranges survive, or a stretch is merely counted.
 * Times are held apart from the values, in the smallest form that fits them, and the logged time
 * is rebuilt from them.
 */
#include "files/LogRun.h"

#include "parameters/ParamTable.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr float kNotLogged = std::numeric_limits<float>::quiet_NaN();
constexpr int kTimeParam = 0;
}  // namespace

// A period below 1 is raised to 1, so that counted times move forward with the lines.
LogRun::LogRun(const QDateTime& startTime, std::int64_t startLine, int periodSeconds, Keep keep)
    : startTime_(startTime),
      startLine_(startLine),
      period_(std::max(periodSeconds, 1)),
      keep_(keep) {}

int LogRun::ColumnOfParam(int param) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].param == param)
            return static_cast<int>(c);
    }
    return -1;
}

int LogRun::ColumnNamed(const QString& name) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (columns_[c].name == name)
            return static_cast<int>(c);
    }
    return -1;
}

// Counted times take no storage: with a period of 2, sample 5 is at 10 seconds. The other two
// forms hold one entry a sample.
double LogRun::Time(std::int64_t sample) const {
    switch (timeStore_) {
        case TimeStore::Counted:
            return static_cast<double>(sample) * period_;
        case TimeStore::Whole:
            return wholeTimes_[sample];
        case TimeStore::Real:
            return realTimes_[sample];
    }
    return 0.0;
}

QDateTime LogRun::DateTime(std::int64_t sample) const {
    return startTime_.addMSecs(static_cast<qint64>(std::llround(Time(sample) * 1000.0)));
}

// The time column's own entry in values_ stays empty; its value is the sample's time plus the base
// in force. Where the header of that stretch did not log the time, the answer is NaN, and the base
// is not looked up, since there may be none yet.
double LogRun::Value(int column, std::int64_t sample) const {
    if (column != timeColumn_)
        return values_[static_cast<std::size_t>(column)][sample];
    const std::vector<int>& logged = SegmentOf(sample).columns;
    if (std::find(logged.begin(), logged.end(), column) == logged.end())
        return std::numeric_limits<double>::quiet_NaN();
    return Time(sample) + TimeBaseOf(sample);
}

void LogRun::CopyValues(int column, std::int64_t first, std::int64_t count, double* out) const {
    if (column != timeColumn_) {
        values_[static_cast<std::size_t>(column)].Copy(first, count, out);
        return;
    }
    // The time column, segment by segment: its values where a segment logs it.
    std::int64_t s = first;
    const std::int64_t end = first + count;
    // The segment that holds the first sample: the one before the first that begins later. There
    // must be a segment beginning at or before it.
    auto segment = std::prev(std::upper_bound(
        segments_.begin(), segments_.end(), s,
        [](std::int64_t t, const LogSegment& seg) { return t < seg.firstSample; }));
    while (s < end) {
        const auto next = std::next(segment);
        // The last segment has no successor to end it, so it runs to the end of the request.
        const std::int64_t stop = next == segments_.end() ? end : std::min(end, next->firstSample);
        const bool logged = std::find(segment->columns.begin(), segment->columns.end(), column) !=
                            segment->columns.end();
        for (; s < stop; ++s)
            *out++ = logged ? Time(s) + TimeBaseOf(s) : std::numeric_limits<double>::quiet_NaN();
        segment = next;
    }
}

// A base holds from its first sample until the next base: with bases at samples 0 and 40, sample
// 39 uses the first and sample 40 the second. The sample must not lie before the first base;
// callers ensure this by asking only where the time is logged.
double LogRun::TimeBaseOf(std::int64_t sample) const {
    auto after =
        std::upper_bound(timeBases_.begin(), timeBases_.end(), sample,
                         [](std::int64_t s, const TimeBase& base) { return s < base.firstSample; });
    return std::prev(after)->base;
}

const LogSegment& LogRun::SegmentOf(std::int64_t sample) const {
    // The last segment that begins at or before the sample.
    auto after = std::upper_bound(
        segments_.begin(), segments_.end(), sample,
        [](std::int64_t s, const LogSegment& segment) { return s < segment.firstSample; });
    return *std::prev(after);
}

std::size_t LogRun::MemoryBytes() const {
    std::size_t bytes = sizeof(*this) + wholeTimes_.MemoryBytes() + realTimes_.MemoryBytes();
    for (const PackedFloats& column : values_)
        bytes += sizeof(column) + column.MemoryBytes();
    for (const LogSegment& segment : segments_)
        bytes += sizeof(segment) + segment.columns.capacity() * sizeof(int);
    bytes += timeBases_.capacity() * sizeof(TimeBase);
    return bytes;
}

// Columns are reused by name and keep their index for the whole run. After "A, B" a header "B, C"
// gives fieldColumns_ {1, 2} and columnFields_ {-1, 0, 1}: A is still a column but no field feeds
// it. Segments stay in strictly rising order of first sample, which the binary searches rely on.
void LogRun::AddHeader(const QStringList& names, const ParamTable& table, std::int64_t line) {
    LogSegment segment;
    segment.firstSample = samples_;
    segment.headerLine = line;
    for (const QString& name : names)
        segment.columns.push_back(ColumnForName(name, segment.columns, table));
    fieldColumns_ = segment.columns;
    // Sized only now, because looking up the names may have added columns.
    columnFields_.assign(columns_.size(), -1);
    timeField_ = -1;
    for (std::size_t field = 0; field < fieldColumns_.size(); ++field) {
        const int column = fieldColumns_[field];
        columnFields_[static_cast<std::size_t>(column)] = static_cast<int>(field);
        if (column == timeColumn_)
            timeField_ = static_cast<int>(field);
    }
    // A header right after another (no line between them) replaces it.
    if (!segments_.empty() && segments_.back().firstSample == samples_)
        segments_.back() = std::move(segment);
    else
        segments_.push_back(std::move(segment));
}

// A dry run of the name matching in AddHeader(), which does not test the limit itself. Repeated
// names count separately: with one column A so far, "A, A" takes it and needs one more.
bool LogRun::FitsHeader(const QStringList& names) const {
    std::vector<int> taken;
    std::size_t added = 0;
    for (const QString& name : names) {
        const int column = FreeColumnNamed(name, taken);
        if (column < 0)
            ++added;
        else
            taken.push_back(column);
    }
    return columns_.size() + added <= kMaxColumns;
}

// The column a header name heads: the first column of that name that this
// header has not taken yet (two parameters may carry one name), else a new one.
int LogRun::ColumnForName(const QString& name, const std::vector<int>& taken,
                          const ParamTable& table) {
    const int column = FreeColumnNamed(name, taken);
    return column >= 0 ? column : AddColumn(name, table);
}

int LogRun::FreeColumnNamed(const QString& name, const std::vector<int>& taken) const {
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int column = static_cast<int>(c);
        if (columns_[c].name == name &&
            std::find(taken.begin(), taken.end(), column) == taken.end())
            return column;
    }
    return -1;
}

int LogRun::AddColumn(const QString& name, const ParamTable& table) {
    LogColumn column{name, -1};
    // A parameter goes to one column at most. If two parameters share a name, the first column of
    // that name gets the lower one, the second column the next, and a third keeps -1.
    for (int param = 0; param < ParamTable::kCount && column.param < 0; ++param) {
        if (table[param].Name == name && ColumnOfParam(param) < 0)
            column.param = param;
    }
    const int index = static_cast<int>(columns_.size());
    columns_.push_back(column);
    // The time column gets an entry too, though it stays empty, so that values_ and columns_ share
    // their indexes.
    values_.emplace_back();
    lastValues_.push_back(kNotLogged);
    // A column that turns up in mid-run is filled with NaN for the samples already taken;
    // otherwise its values would sit at the wrong sample indexes.
    if (column.param == kTimeParam && timeColumn_ < 0)
        timeColumn_ = index;
    else if (keep_ == Keep::Samples)
        FillColumn(static_cast<std::size_t>(index), samples_);
    return index;
}

double LogRun::AppendSample(const double* values, std::int64_t lineInRun) {
    // Must come first: the time is worked out from the line, time and sample count of the previous
    // sample, which are updated further down.
    const double time = NextTime(values, lineInRun);
    const bool keep = keep_ == Keep::Samples;
    if (keep)
        StoreTime(time);
    else
        lastTime_ = time;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        const int field = columnFields_[c];
        const bool isTime = static_cast<int>(c) == timeColumn_;
        // As Value() gives it back: the stored float, or the time plus its base.
        double value = kNotLogged;
        if (field >= 0) {
            // Narrowing to float before the range is updated keeps min and max equal to values
            // that can be read back.
            value = isTime ? time + timeBases_.back().base : static_cast<float>(values[field]);
            LogColumn& column = columns_[c];
            column.min = std::min(column.min, value);
            column.max = std::max(column.max, value);
        }
        if (!keep)
            lastValues_[c] = value;
        else if (!isTime)
            AppendValue(c, static_cast<float>(value));
    }
    lastLine_ = lineInRun;
    ++samples_;
    return time;
}

// Takes the whole stretch or, on false, nothing: both refusals come before any change to the run
// or to the times handed in.
bool LogRun::AppendRows(const LogStretch& rows, std::int64_t lineInRun, LogStretchTimes* times) {
    if (rows.fields != HeaderFields())
        return false;
    if (keep_ == Keep::Count) {
        samples_ += rows.count;
        lastLine_ = lineInRun + rows.count - 1;
        return true;
    }
    // The time is needed as a double. As a float, 16777217 seconds would become 16777216.
    if (timeField_ >= 0 && !rows.HasExact(timeField_))
        return false;
    if (times) {
        times->seconds.clear();
        times->values.clear();
    }
    if (rows.count <= 0)
        return true;
    AppendRowTimes(rows, lineInRun, times);
    AppendRowValues(rows);
    return true;
}

// The times row by row, as AppendSample() takes them; after the first row,
// those that go on at a steady step at once.
void LogRun::AppendRowTimes(const LogStretch& rows, std::int64_t lineInRun,
                            LogStretchTimes* times) {
    std::int64_t i = 0;
    while (i < rows.count) {
        // The first row goes alone because it may start a new time base or change how times are
        // stored. If the rest is not steady, the next row goes alone too and the remainder is
        // tried again.
        AppendRowTime(rows, i, lineInRun + i, times);
        ++i;
        i += AppendSteadyTimes(rows, i, times);
    }
    if (timeColumn_ >= 0 && keep_ != Keep::Samples) {
        lastValues_[static_cast<std::size_t>(timeColumn_)] =
            timeField_ >= 0 ? lastTime_ + timeBases_.back().base : kNotLogged;
    }
}

void LogRun::AppendRowTime(const LogStretch& rows, std::int64_t row, std::int64_t lineInRun,
                           LogStretchTimes* times) {
    // This may push a new base, so the base is read only afterwards.
    const double seconds =
        NextTimeOf(timeField_ >= 0 ? rows.Exact(timeField_, row) : 0.0, lineInRun);
    if (keep_ == Keep::Samples)
        StoreTime(seconds);
    else
        lastTime_ = seconds;
    double value = std::numeric_limits<double>::quiet_NaN();
    if (timeField_ >= 0) {
        value = seconds + timeBases_.back().base;
        LogColumn& column = columns_[static_cast<std::size_t>(timeColumn_)];
        column.min = std::min(column.min, value);
        column.max = std::max(column.max, value);
    }
    if (times) {
        times->seconds.push_back(seconds);
        times->values.push_back(value);
    }
    lastLine_ = lineInRun;
    ++samples_;
}

// The times of rows `from` .. `from` + `count` - 1, whose lines follow the
// last one taken, when they are whole seconds a steady step apart that each
// row would get from AppendRowTime() too: with the times counted
// (TimeStore::Counted, which then stays), a step of the period; keeping no
// samples, any step.
bool LogRun::SteadyTimes(const LogStretch& rows, std::int64_t from, std::int64_t count,
                         SteadyStep& steady) const {
    // Whole numbers below this are sums and differences of doubles exactly.
    constexpr double kExact = 4503599627370496.0;  // 2^52
    const auto whole = [](double v) { return std::trunc(v) == v && std::fabs(v) < kExact; };
    // Before any line is taken there is no last time to go on from.
    if (count <= 0 || lastLine_ < 0)
        return false;
    // Without a logged time the rows count on by the period: after 20 seconds with a period of 2
    // they are at 22, 24 and so on.
    steady = {lastTime_ + period_, static_cast<double>(period_), 0.0};
    if (timeField_ >= 0) {
        const LogFieldShape& shape = rows.shapes[timeField_];
        steady.base = timeBases_.back().base;
        if (!shape.stepped || !whole(steady.base))
            return false;
        steady.first = rows.Exact(timeField_, from) - steady.base;
        steady.step = shape.step;
    }
    // With a whole start and step, checking the last time covers all those between.
    const double last = steady.first + static_cast<double>(count - 1) * steady.step;
    // A start before the last time, or a falling step, would need a new base, which only the row
    // by row way makes.
    if (!whole(steady.first) || !whole(steady.step) || !whole(last) || !whole(lastTime_) ||
        steady.step < 0.0 || steady.first < lastTime_)
        return false;
    // Counted times are not written anywhere, so rows may join them only if each equals its index
    // times the period: with 41 samples taken and a period of 2, the first must be 82 and the step
    // 2.
    return keep_ != Keep::Samples || (timeStore_ == TimeStore::Counted && steady.step == period_ &&
                                      steady.first == static_cast<double>(samples_) * period_);
}

// Rows `from` on at once, when SteadyTimes() gives their times. The rows taken.
std::int64_t LogRun::AppendSteadyTimes(const LogStretch& rows, std::int64_t from,
                                       LogStretchTimes* times) {
    const std::int64_t count = rows.count - from;
    SteadyStep steady;
    if (!SteadyTimes(rows, from, count, steady))
        return 0;
    // No StoreTime() is needed here: the times are either counted or not kept.
    const double last = steady.first + static_cast<double>(count - 1) * steady.step;
    if (timeField_ >= 0) {
        LogColumn& column = columns_[static_cast<std::size_t>(timeColumn_)];
        // The step is not negative, so the first and last rows bound the range.
        column.min = std::min(column.min, steady.first + steady.base);
        column.max = std::max(column.max, last + steady.base);
    }
    if (times) {
        for (std::int64_t i = 0; i < count; ++i) {
            const double seconds = steady.first + static_cast<double>(i) * steady.step;
            times->seconds.push_back(seconds);
            times->values.push_back(timeField_ >= 0 ? seconds + steady.base
                                                    : static_cast<double>(kNotLogged));
        }
    }
    // Leaves the state as if each row had been taken alone; the rows stand on consecutive lines,
    // so the line moves by the same count.
    lastTime_ = last;
    lastLine_ += count;
    samples_ += count;
    return count;
}

// The other columns, column by column.
void LogRun::AppendRowValues(const LogStretch& rows) {
    const bool keep = keep_ == Keep::Samples;
    for (std::size_t c = 0; c < columns_.size(); ++c) {
        if (static_cast<int>(c) == timeColumn_)
            continue;
        const int field = columnFields_[c];
        // A column the current header lacks still gets its NaNs, which keeps the stored columns
        // equally long.
        if (field < 0) {
            if (keep)
                FillColumn(c, rows.count);
            else
                lastValues_[c] = kNotLogged;
            continue;
        }
        // The range comes ready with the stretch, so the values need no scan.
        const LogFieldShape& shape = rows.shapes[field];
        columns_[c].min = std::min(columns_[c].min, static_cast<double>(shape.lo));
        columns_[c].max = std::max(columns_[c].max, static_cast<double>(shape.hi));
        const float* values = rows.Field(field);
        if (keep)
            AppendValues(c, values, rows.count);
        else if (rows.count > 0)
            lastValues_[c] = values[rows.count - 1];
    }
}

double LogRun::NextTimeOf(double logged, std::int64_t lineInRun) {
    const double counted = lastLine_ < 0
                               ? static_cast<double>(lineInRun) * period_
                               : lastTime_ + static_cast<double>(lineInRun - lastLine_) * period_;
    if (timeField_ < 0)
        return counted;
    if (!timeBases_.empty()) {
        const double time = logged - timeBases_.back().base;
        if (time >= lastTime_ && std::isfinite(time))
            return time;
    }
    // The first "Время" of the run, or one that went back: the times go on from here.
    timeBases_.push_back({samples_, logged - counted});
    return counted;
}

std::vector<std::int64_t> LogRun::Restarts() const {
    std::vector<std::int64_t> restarts;
    // The first base is the run's own first "Время".
    for (std::size_t i = 1; i < timeBases_.size(); ++i)
        restarts.push_back(timeBases_[i].firstSample);
    return restarts;
}

// The form only widens, from counted to whole to real. With a period of 2 and three samples, time
// 6 fits the count and nothing is stored; time 7 first writes out 0, 2, 4. Callers must raise
// samples_ only after this, since it is both the new sample's index and the number of earlier
// times to copy.
void LogRun::StoreTime(double time) {
    lastTime_ = time;
    constexpr double kMaxWhole = std::numeric_limits<std::uint32_t>::max();
    // Times never decrease, so the last one tells whether all are whole seconds that fit.
    const bool whole = time >= 0.0 && time <= kMaxWhole && std::trunc(time) == time;
    if (timeStore_ == TimeStore::Counted) {
        if (time == static_cast<double>(samples_) * period_)
            return;
        timeStore_ = whole ? TimeStore::Whole : TimeStore::Real;
        for (std::int64_t s = 0; s < samples_; ++s) {
            // The cast fits: earlier times are no greater than the new one, which was just
            // checked.
            if (whole)
                wholeTimes_.Append(static_cast<std::uint32_t>(s * period_));
            else
                realTimes_.Append(static_cast<double>(s) * period_);
        }
    } else if (timeStore_ == TimeStore::Whole && !whole) {
        for (std::int64_t s = 0; s < samples_; ++s)
            realTimes_.Append(wholeTimes_[s]);
        // A fresh object replaces the old store once its times are copied, so they are not held
        // twice.
        wholeTimes_ = ChunkedValues<std::uint32_t>();
        timeStore_ = TimeStore::Real;
    }
    if (timeStore_ == TimeStore::Whole)
        wholeTimes_.Append(static_cast<std::uint32_t>(time));
    else
        realTimes_.Append(time);
}

// This runs for each value, so it asks for a full part before calling the packer; the bulk ways
// below call it once per batch.
void LogRun::AppendValue(std::size_t column, float value) {
    values_[column].Append(value);
    if (values_[column].HasFull())
        packer_.PackFull(values_, column);
}

void LogRun::AppendValues(std::size_t column, const float* values, std::int64_t count) {
    values_[column].Append(values, count);
    packer_.PackFull(values_, column);
}

void LogRun::FillColumn(std::size_t column, std::int64_t count) {
    values_[column].Fill(kNotLogged, count);
    packer_.PackFull(values_, column);
}

// Belongs after the last sample: it trims the time stores and has the packer deal with what the
// full-part calls left over.
void LogRun::Finish() {
    wholeTimes_.ShrinkToFit();
    realTimes_.ShrinkToFit();
    packer_.Finish(values_);
}
