/*
 * Turns samples into CSV rows on several threads while the log is being read. Samples gather in
 * batch_ until it is full, or until a new run or a moved time column forces it out; Send passes it
 * to work_, where Format makes its text. WriteText then gives each text its place in the output
 * and passes it to writes_. WriteHeader has to come before the first sample, because it sets the
 * position the rows start from, and Finish has to come last, because it drains both queues. Export
 * runs the whole sequence over a second reading of a log.
 */
#include "files/LogCsvWriter.h"

#include "files/DataLogContents.h"
#include "files/LogCsv.h"
#include "platform/PositionalOutput.h"

#include <QIODevice>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Texts handed to the writing threads and not yet written.
constexpr std::size_t kWritesInHand = 8;
// Threads that write a file at once (each text at its place).
constexpr unsigned kPlacedWriters = 4;

// Null when the device cannot write at a given position; the texts then go out through plain
// write() calls, one after another.
PositionalOutput* PositionalOf(QIODevice& out) {
    auto* positional = dynamic_cast<PositionalOutput*>(&out);
    return positional && positional->TakesPositions() ? positional : nullptr;
}
// Values in a batch: enough rows that a worker's share is worth handing over.
constexpr std::size_t kBatchValues = std::size_t{1} << 15;
// Times this far from 1970 are written by the framework alone, row by row.
constexpr std::int64_t kPlainRange = std::int64_t{10'000'000'000'000};
constexpr std::int64_t kMinute = 60'000;

// Milliseconds appear only when they are not zero, and Append keeps to the same rule, so both ways
// of writing a time give the same text.
QByteArray QtTimeText(const QDateTime& time) {
    const QString format = time.time().msec() == 0 ? QStringLiteral("yyyy-MM-ddTHH:mm:ss")
                                                   : QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");
    return time.toString(format).toLatin1();
}

// Fills from the right, so short values get leading zeros: 7 in two digits is "07". The value must
// not be negative, and digits must not exceed the buffer's three.
void AppendDigits(std::string& text, int value, int digits) {
    char buffer[3];
    for (int i = digits - 1; i >= 0; --i, value /= 10)
        buffer[i] = static_cast<char>('0' + value % 10);
    text.append(buffer, static_cast<std::size_t>(digits));
}

// The local date and time of a run's start plus some milliseconds, as the
// framework writes it, without asking it for every row. The offset from UTC
// is asked at both ends of each hour of UTC; where it is the same and the
// hour begins on a whole local second, the hour's local times are the local
// time of its beginning plus the milliseconds into it, counted without the
// time zone, and only each minute's text is asked for.
class TimeTexts {
public:
    explicit TimeTexts(const QDateTime& start)
        : start_(start), startMs_(start.toMSecsSinceEpoch()), startText_(QtTimeText(start)) {}

    // Caches the current hour's offset and the current minute's text, so rows in time order rarely
    // need QDateTime.
    void Append(std::string& text, std::int64_t ms) {
        std::int64_t utc = 0;
        // The limits on ms and on the sum keep the later arithmetic far from overflow; the builtin
        // catches a start time so extreme that adding ms would wrap.
        if (ms == 0 || !start_.isValid() || ms > kPlainRange || ms < -kPlainRange ||
            __builtin_add_overflow(startMs_, ms, &utc) || utc > kPlainRange || utc < -kPlainRange) {
            AppendPlain(text, ms);
            return;
        }
        const std::int64_t hour = FloorDiv(utc, kHour);
        if (hour != hour_)
            LearnHour(hour);
        if (!steady_) {
            AppendPlain(text, ms);
            return;
        }
        const std::int64_t local = utc + offset_;
        const std::int64_t minute = FloorDiv(local, kMinute);
        if (minute != minute_) {
            // The local minute is formatted as if it were UTC, since the offset is already in it
            // and a time zone would shift it a second time.
            minute_ = minute;
            prefix_ = QDateTime::fromMSecsSinceEpoch(minute * kMinute, Qt::UTC)
                          .toString(QStringLiteral("yyyy-MM-ddTHH:mm:"))
                          .toLatin1()
                          .toStdString();
        }
        // Between 0 and 59999: 5250 gives "05.250" and 5000 gives just "05".
        const auto within = static_cast<int>(local - minute * kMinute);
        text += prefix_;
        AppendDigits(text, within / 1000, 2);
        if (within % 1000 != 0) {
            text += '.';
            AppendDigits(text, within % 1000, 3);
        }
    }

private:
    static constexpr std::int64_t kHour = 60 * kMinute;

    // Rounds down for negative values too, where plain division would round towards zero: -1 ms
    // belongs to hour -1, not hour 0. Without this, times before 1970 would get a negative
    // remainder within the minute.
    static std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
        return a >= 0 ? a / b : -((-a + b - 1) / b);
    }
    void AppendPlain(std::string& text, std::int64_t ms) const {
        const QByteArray plain = ms == 0 ? startText_ : QtTimeText(start_.addMSecs(ms));
        text.append(plain.constData(), static_cast<std::size_t>(plain.size()));
    }
    void LearnHour(std::int64_t hour) {
        hour_ = hour;
        // Counted from start_ rather than built from the epoch, so that both ends are expressed in
        // the start's own time zone.
        const QDateTime first = start_.addMSecs(hour * kHour - startMs_);
        const QDateTime last = start_.addMSecs(hour * kHour + kHour - 1 - startMs_);
        steady_ = first.isValid() && last.isValid() &&
                  first.offsetFromUtc() == last.offsetFromUtc() && first.time().msec() == 0;
        offset_ = std::int64_t{first.offsetFromUtc()} * 1000;
        minute_ = std::numeric_limits<std::int64_t>::min();
        // The local time must be what the offset says, to the millisecond.
        if (steady_) {
            // Reads the local date and clock time as UTC, which must give the hour's beginning
            // plus the offset; otherwise the hour's rows are written by the framework.
            const QDateTime local(first.date(), first.time(), Qt::UTC);
            steady_ = local.toMSecsSinceEpoch() == hour * kHour + offset_;
        }
    }

    QDateTime start_;
    std::int64_t startMs_;
    QByteArray startText_;
    // No hour within kPlainRange can equal this, so the first row that gets that far always learns
    // its hour.
    std::int64_t hour_ = std::numeric_limits<std::int64_t>::min();
    bool steady_ = false;
    std::int64_t offset_ = 0;  // local minus UTC, in milliseconds
    std::int64_t minute_ = std::numeric_limits<std::int64_t>::min();  // of local time
    std::string prefix_;
};

// A float of at most two decimals below 10000 in hundredths, when it is one:
// such a decimal has at most six digits, so it is the shortest text that
// gives the float back (six digits always do), and dividing it as a double
// first rounds it to the same float as reading it straight would.
bool Hundredths(double value, long long& hundredths) {
    // Written as a negation so that NaN is refused as well.
    if (!(std::fabs(value) < 1e4))
        return false;
    hundredths = std::llround(value * 100.0);
    // Results that round to a whole number are refused: 2.0001 gives 200 and goes on to the
    // general path, so WriteHundredths never has to write a zero fraction. The float 0.1 gives 10,
    // and 10 / 100 is the same float again, so it is accepted.
    return hundredths % 100 != 0 &&
           static_cast<float>(static_cast<double>(hundredths) / 100.0) == static_cast<float>(value);
}

// Drops a trailing zero but keeps a leading one: 1250 gives "12.5", 1205 gives "12.05" and -5
// gives "-0.05". The sign is written by hand because the whole part of -5 is 0 and would lose it.
char* WriteHundredths(char* out, long long hundredths) {
    if (hundredths < 0)
        *out++ = '-';
    const auto magnitude = static_cast<unsigned long long>(std::llabs(hundredths));
    out = std::to_chars(out, out + 20, magnitude / 100).ptr;
    const auto fraction = static_cast<int>(magnitude % 100);
    *out++ = '.';
    *out++ = static_cast<char>('0' + fraction / 10);
    if (fraction % 10 != 0)
        *out++ = static_cast<char>('0' + fraction % 10);
    return out;
}

// Whole numbers as such; others as the shortest text that gives the stored
// float back.
void AppendNumber(std::string& text, double value) {
    // Below 9.0e15 every whole double fits a long long exactly; larger values and infinities fall
    // through to the last branch.
    char buffer[32];
    char* end = nullptr;
    long long hundredths = 0;
    if (std::trunc(value) == value && std::fabs(value) < 9.0e15)
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
    else if (Hundredths(value, hundredths))
        end = WriteHundredths(buffer, hundredths);
    else
        end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value)).ptr;
    text.append(buffer, static_cast<std::size_t>(end - buffer));
}

}  // namespace

// Only a device that takes positions gets several writing threads; plain write() calls need a
// single one to stay in order. Members are initialized in the order of their declaration, so
// positional_ must be declared before writes_. With 7 names a batch is 32768 / 8 = 4096 rows.
LogCsvWriter::LogCsvWriter(const QStringList& names, QIODevice& out, const Plan& plan)
    : names_(names),
      out_(out),
      work_(plan.threads),
      positional_(PositionalOf(out)),
      writes_(positional_ ? kPlacedWriters : 1),
      rowsPerBatch_(plan.batchRows > 0
                        ? plan.batchRows
                        : std::max<std::size_t>(
                              1, kBatchValues / (static_cast<std::size_t>(names.size()) + 1))) {
    columnAt_.assign(static_cast<std::size_t>(names_.size()), -1);
    batch_.values.resize(columnAt_.size());
}

// `first` is the result of an earlier reading of the same log. It supplies the header's names and
// the number of bytes to read, and its counts are compared with those of this reading. `error` is
// set only when the result is LogFailed.
LogCsvWriter::Result LogCsvWriter::Export(DataLogReader& reader, const DataLogContents& first,
                                          QIODevice& out, QString& error, const Plan& plan) {
    LogCsvWriter writer(log_csv::Names(first), out, plan);
    if (!writer.WriteHeader())
        return Result::DeviceFailed;
    reader.SetSampleSink(&writer);
    reader.SetLimit(first.bytes);
    // A failed output stops the reading at the next block instead of going through the rest of the
    // log.
    reader.SetProgress([&writer](std::int64_t, std::int64_t) { return !writer.Failed(); });
    const bool read = reader.Read(first.path);
    // Called even when the reading failed, because queued writes still refer to the writer.
    const bool written = writer.Finish();
    const QString changed = QStringLiteral("%1 changed while it was exported").arg(first.path);
    if (writer.NamesDiffer()) {
        error = changed;
        return Result::LogFailed;
    }
    // Checked before `read`: a device failure cancels the reading, so looking at `read` first
    // would report a cancelled log instead of the real cause.
    if (!written)
        return Result::DeviceFailed;
    if (!read) {
        error = reader.LastError();
        return Result::LogFailed;
    }
    const DataLogContents& again = reader.Contents();
    if (again.lines != first.lines || again.Samples() != first.Samples() ||
        again.skippedCount != first.skippedCount || again.runs.size() != first.runs.size()) {
        error = changed;
        return Result::LogFailed;
    }
    return Result::Written;
}

bool LogCsvWriter::WriteHeader() {
    const QByteArray header = log_csv::HeaderRow(names_);
    failed_ = out_.write(header) != header.size();
    // The first row's place, right behind the header; WriteText counts on from here.
    position_ = out_.pos();
    return !failed_;
}

// The old run's rows go out first, as a batch has just one start time for all its rows. Zeroing
// runColumns_ makes the caller map the new run's columns.
void LogCsvWriter::BeginRun(std::size_t runIndex, const LogRun& run) {
    Send();
    runIndex_ = runIndex;
    runColumns_ = 0;
    batch_.start = run.StartTime();
}

void LogCsvWriter::TakeSample(std::size_t runIndex, const LogRun& run, double seconds) {
    if (runIndex != runIndex_)
        BeginRun(runIndex, run);
    if (run.Columns().size() != runColumns_)
        TakeColumns(run);
    batch_.seconds.push_back(seconds);
    // NaN stands for a value that was not logged; Format leaves its field empty.
    const double notLogged = std::numeric_limits<double>::quiet_NaN();
    for (std::size_t place = 0; place < columnAt_.size(); ++place) {
        const int column = columnAt_[place];
        const double value = column < 0 ? notLogged : run.LastValue(column);
        // The time column is kept as doubles in `times`, and its vector in `values` stays empty,
        // so the other vectors can still be indexed by place.
        if (static_cast<int>(place) == batch_.timePlace)
            batch_.times.push_back(value);
        else
            batch_.values[place].push_back(static_cast<float>(value));
    }
    if (batch_.Rows() >= rowsPerBatch_)
        Send();
}

void LogCsvWriter::TakeSamples(std::size_t runIndex, const LogRun& run, const LogStretch& rows,
                               const LogStretchTimes& times) {
    if (runIndex != runIndex_)
        BeginRun(runIndex, run);
    if (run.Columns().size() != runColumns_)
        TakeColumns(run);
    std::int64_t first = 0;
    while (first < rows.count) {
        // At least 1, since a full batch is sent at once. With 4096 rows to a batch and 4000 held,
        // a stretch of 200 rows is split into 96 and 104.
        const auto room = static_cast<std::int64_t>(rowsPerBatch_ - batch_.Rows());
        const std::int64_t count = std::min(room, rows.count - first);
        TakeRows(run, rows, times, first, count);
        first += count;
        if (batch_.Rows() >= rowsPerBatch_)
            Send();
    }
}

// Rows first .. first + count - 1 of `rows` into the batch, name by name.
void LogCsvWriter::TakeRows(const LogRun& run, const LogStretch& rows, const LogStretchTimes& times,
                            std::int64_t first, std::int64_t count) {
    // Each place gets exactly `count` entries, logged or filled in, because Format reads all the
    // vectors with one row index.
    const auto from = static_cast<std::size_t>(first);
    const auto to = static_cast<std::size_t>(first + count);
    batch_.seconds.insert(batch_.seconds.end(), times.seconds.begin() + from,
                          times.seconds.begin() + to);
    for (std::size_t place = 0; place < columnAt_.size(); ++place) {
        const int column = columnAt_[place];
        if (static_cast<int>(place) == batch_.timePlace) {
            batch_.times.insert(batch_.times.end(), times.values.begin() + from,
                                times.values.begin() + to);
            continue;
        }
        std::vector<float>& values = batch_.values[place];
        // Negative also for a column of the run that this stretch does not carry.
        const int field = column < 0 ? -1 : run.FieldOfColumn(column);
        if (field < 0) {
            values.insert(values.end(), static_cast<std::size_t>(count),
                          std::numeric_limits<float>::quiet_NaN());
            continue;
        }
        const float* logged = rows.Field(field);
        values.insert(values.end(), logged + from, logged + to);
    }
}

// The run's columns by the header's names; a header in the middle of a run
// may have brought new ones.
void LogCsvWriter::TakeColumns(const LogRun& run) {
    runColumns_ = run.Columns().size();
    columnAt_.assign(static_cast<std::size_t>(names_.size()), -1);
    const std::vector<int> places = log_csv::PlacesOf(run, names_);
    const int timeColumn = run.TimeColumn();
    for (std::size_t c = 0; c < places.size(); ++c) {
        const int place = places[c];
        // A column without a place, or whose place is already taken, is left out of the rows and
        // remembered in strange_.
        if (place < 0 || columnAt_[static_cast<std::size_t>(place)] >= 0) {
            strange_ = true;
            continue;
        }
        columnAt_[static_cast<std::size_t>(place)] = static_cast<int>(c);
    }
    const auto at = std::find(columnAt_.begin(), columnAt_.end(), timeColumn);
    // The sign is tested first because unfilled places also hold -1, and a missing time column
    // would otherwise match one of them.
    const int timePlace =
        timeColumn < 0 || at == columnAt_.end() ? -1 : static_cast<int>(at - columnAt_.begin());
    // Rows already held have their times stored under the old place, so they must leave before
    // timePlace changes.
    if (timePlace != batch_.timePlace && batch_.Rows() > 0)
        Send();
    batch_.timePlace = timePlace;
    batch_.values.resize(columnAt_.size());
}

void LogCsvWriter::Send() {
    if (batch_.Rows() == 0)
        return;
    Batch batch{batch_.start, {}, batch_.timePlace, {}, {}};
    // Swapping empties batch_ before the failure check below, so after a failure the rows are
    // dropped instead of piling up.
    std::swap(batch.seconds, batch_.seconds);
    std::swap(batch.times, batch_.times);
    std::swap(batch.values, batch_.values);
    batch_.values.resize(batch.values.size());
    if (Failed())
        return;
    batch_.seconds.reserve(rowsPerBatch_);
    for (std::vector<float>& values : batch_.values)
        values.reserve(rowsPerBatch_);
    // The task owns its batch and shares nothing with the writer, so several can be formatted at
    // the same time.
    work_.Add([batch = std::move(batch)] { return Format(batch); });
    // Enough batches in hand to keep every worker busy.
    while (work_.Pending() > work_.Workers() + 1)
        WriteText(work_.Take());
}

// The place is fixed here, in the order the texts are taken, and not when a write runs. With a
// header of 100 bytes, texts of 500 and 300 bytes go to 100 and 600, whichever is written first.
void LogCsvWriter::WriteText(std::string text) {
    if (Failed())
        return;
    const auto size = static_cast<qint64>(text.size());
    const qint64 at = position_;
    position_ += size;
    writes_.Add([this, text = std::move(text), size, at] {
        // Once one write has failed, those still queued give up without touching the device.
        const bool written =
            !writeFailed_ && (positional_ ? positional_->WriteAt(text.data(), size, at)
                                          : out_.write(text.data(), size) == size);
        if (!written)
            writeFailed_ = true;
        return written;
    });
    // Take() stands on the left so that it runs even when failed_ is already set; the other way
    // round the queue would stop shrinking and the loop would not end.
    while (writes_.Pending() > kWritesInHand)
        failed_ = !writes_.Take() || failed_;
}

// The order matters: Send may add a last batch to format, and each formatted text may add a write,
// so the queues are emptied in that direction. After a failure the texts are still taken, but
// discarded.
bool LogCsvWriter::Finish() {
    Send();
    while (work_.Pending() > 0)
        WriteText(work_.Take());
    while (writes_.Pending() > 0)
        failed_ = !writes_.Take() || failed_;
    return !Failed();
}

std::string LogCsvWriter::Format(const Batch& batch) {
    const std::size_t places = batch.values.size();
    std::string text;
    // An estimate to save reallocations, not a limit; longer rows just make the text grow.
    text.reserve(batch.Rows() * (24 + 8 * places));
    // Each batch has its own time cache, so workers share none.
    TimeTexts times(batch.start);
    for (std::size_t row = 0; row < batch.Rows(); ++row) {
        // Rounded, not cut off, so that 1.9999 seconds becomes 2000 ms.
        times.Append(text, static_cast<std::int64_t>(std::llround(batch.seconds[row] * 1000.0)));
        for (std::size_t place = 0; place < places; ++place) {
            // The comma is written even for a missing value, which keeps later columns in place:
            // 1, nothing and 3 give ",1,,3" after the time.
            text += ',';
            const double value = static_cast<int>(place) == batch.timePlace
                                     ? batch.times[row]
                                     : static_cast<double>(batch.values[place][row]);
            if (!std::isnan(value))
                AppendNumber(text, value);
        }
        text += '\n';
    }
    return text;
}
