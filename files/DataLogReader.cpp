#include "files/DataLogReader.h"

#include "concurrency/OrderedWork.h"
#include "files/DataLog.h"
#include "files/DataLogProbe.h"
#include "files/LogBlock.h"
#include "files/LogLineRules.h"
#include "files/LogNumber.h"
#include "model/ChunkedValues.h"
#include "platform/Cp1251.h"
#include "platform/FileIo.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

// A block's lines are found by their places in it.
constexpr std::size_t kMaxBlockSize = std::size_t{1} << 30;
constexpr std::size_t kMaxLineLength = LogBlock::kMaxLineLength;
constexpr std::size_t kMaxFields = kMaxLogFields;

constexpr std::string_view kStart = "Start: ";
constexpr std::string_view kStop = "Stop: ";

bool IsBlank(char c) {
    return c == ' ';
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool ParseNumber(std::string_view field, double& value) {
    return ParseLogNumber(field, value);
}

// The time after `prefix` when `line` is such a start or stop line.
std::optional<QDateTime> DatedLine(std::string_view line, std::string_view prefix) {
    if (line.substr(0, prefix.size()) != prefix)
        return std::nullopt;
    const std::string_view rest = line.substr(prefix.size());
    const QDateTime time =
        ParseLogTime(QString::fromLatin1(rest.data(), static_cast<qsizetype>(rest.size())));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

template <typename Each>
void ForEachField(std::string_view line, Each each) {
    while (true) {
        const std::size_t tab = line.find('\t');
        each(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return;
        line.remove_prefix(tab + 1);
    }
}

QStringList HeaderNames(std::string_view line) {
    QStringList names;
    ForEachField(line, [&](std::string_view field) {
        names << cp1251::Decode(QByteArray(field.data(), static_cast<qsizetype>(field.size())));
    });
    return names;
}

// What the runs keep for `sink` (see DataLogReader::SetSampleSink).
LogRun::Keep KeepOf(const LogSampleSink* sink) {
    if (!sink)
        return LogRun::Keep::Samples;
    return sink->WantsValues() ? LogRun::Keep::Last : LogRun::Keep::Count;
}

// What the blocks are read for, to go with KeepOf(sink).
LogBlock::Use UseOf(const LogSampleSink* sink) {
    if (!sink)
        return LogBlock::Use::Columns;
    return sink->WantsValues() ? LogBlock::Use::Values : LogBlock::Use::Count;
}

// Turns the lines of a data log into runs, one line at a time.
class LogParser {
public:
    LogParser(const ParamTable& table, int period, LogSampleSink* sink, DataLogContents& contents)
        : table_(table), period_(period), sink_(sink), contents_(contents) {}

    // False when the first line shows that the file is not a data log. A
    // line that is not `whole` is only taken as a start line.
    bool Take(std::string_view line, std::int64_t number, bool whole);
    // Whole lines that follow one another, not the first: all of them when
    // they are data lines of the header that follow the rules, as Take()
    // would take them one by one; else none, and false.
    bool TakeRows(const LogStretch& rows);
    void Finish() { EndRun(); }

private:
    enum class State { Header, Data, Stopped };

    void BeginRun(const QDateTime& start, std::int64_t line);
    void EndRun();
    void TakeHeader(std::string_view line, std::int64_t number);
    void TakeData(std::string_view line, std::int64_t number);
    bool ParseData(std::string_view line, int expected);
    // The values just parsed follow log_line_rules.
    bool FollowsTheRules(const double* values) const;
    bool LooksLikeHeader(std::string_view line) const;
    void Append(const double* values);
    void Skip(std::int64_t number);
    // A header of more names than a run takes: told apart from a bad data line.
    void RefuseHeader(std::int64_t number, int names);

    const ParamTable& table_;
    int period_;
    LogSampleSink* sink_;
    DataLogContents& contents_;
    std::optional<LogRun> run_;
    State state_ = State::Stopped;
    std::int64_t lineInRun_ = 0;
    std::array<double, kMaxFields> values_{};
    LogStretchTimes times_;
};

bool LogParser::Take(std::string_view line, std::int64_t number, bool whole) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    if (const auto start = DatedLine(line, kStart)) {
        BeginRun(*start, number);
        return true;
    }
    if (number == 1)
        return false;
    if (!whole) {
        Skip(number);
        return true;
    }
    switch (state_) {
        case State::Header:
            TakeHeader(line, number);
            state_ = State::Data;
            break;
        case State::Data:
            if (const auto stop = DatedLine(line, kStop)) {
                run_->SetStopTime(*stop);
                state_ = State::Stopped;
            } else {
                TakeData(line, number);
            }
            break;
        case State::Stopped:
            // The stop line is followed by an empty line.
            if (!line.empty())
                Skip(number);
            break;
    }
    return true;
}

bool LogParser::TakeRows(const LogStretch& rows) {
    if (state_ != State::Data || !run_->HasHeader() || run_->HeaderFields() != rows.fields)
        return false;
    const int time = run_->TimeField();
    if (time >= 0 && !rows.shapes[time].fits)
        return false;
    if (!run_->AppendRows(rows, lineInRun_, sink_ ? &times_ : nullptr))
        return false;
    lineInRun_ += rows.count;
    if (sink_)
        sink_->TakeSamples(contents_.runs.size(), *run_, rows, times_);
    return true;
}

void LogParser::BeginRun(const QDateTime& start, std::int64_t line) {
    EndRun();
    run_.emplace(start, line, period_, KeepOf(sink_));
    state_ = State::Header;
    lineInRun_ = 0;
}

void LogParser::EndRun() {
    if (!run_)
        return;
    run_->Finish();
    contents_.runs.push_back(std::move(*run_));
    run_.reset();
}

void LogParser::TakeHeader(std::string_view line, std::int64_t number) {
    const QStringList names = HeaderNames(line);
    if (run_->FitsHeader(names))
        run_->AddHeader(names, table_, number);
    else
        RefuseHeader(number, static_cast<int>(names.size()));
}

void LogParser::RefuseHeader(std::int64_t number, int names) {
    ++contents_.refusedHeaderCount;
    if (contents_.refusedHeaders.size() < DataLogContents::kKeptSkippedLines)
        contents_.refusedHeaders.push_back({number, names});
}

void LogParser::TakeData(std::string_view line, std::int64_t number) {
    if (run_->HasHeader() && ParseData(line, run_->HeaderFields()) &&
        FollowsTheRules(values_.data())) {
        Append(values_.data());
    } else if (LooksLikeHeader(line)) {
        TakeHeader(line, number);
    } else {
        Skip(number);
        ++lineInRun_;  // a sample was taken there, so the times after it stay right
    }
}

bool LogParser::ParseData(std::string_view line, int expected) {
    if (expected == 0)
        return line.empty();
    if (static_cast<std::size_t>(expected) > kMaxFields)
        return false;
    int fields = 0;
    bool ok = true;
    ForEachField(line, [&](std::string_view field) {
        if (!ok)
            return;
        if (fields >= expected || !ParseNumber(field, values_[static_cast<std::size_t>(fields)]))
            ok = false;
        ++fields;
    });
    return ok && fields == expected;
}

bool LogParser::FollowsTheRules(const double* values) const {
    const int time = run_->TimeField();
    return time < 0 || log_line_rules::TimeFits(values[time]);
}

// A header among the data lines: names only, none of them a number, and at
// least one a name that the table or the run already knows, so that a line of
// garbage does not take the place of the columns.
bool LogParser::LooksLikeHeader(std::string_view line) const {
    bool namesOnly = !line.empty();
    ForEachField(line, [&](std::string_view field) {
        double number = 0.0;
        if (Trimmed(field).empty() || ParseNumber(field, number))
            namesOnly = false;
        for (char c : field) {
            if (static_cast<unsigned char>(c) < 0x20)
                namesOnly = false;
        }
    });
    if (!namesOnly)
        return false;
    for (const QString& name : HeaderNames(line)) {
        if (run_->ColumnNamed(name) >= 0)
            return true;
        for (int param = 0; param < ParamTable::kCount; ++param) {
            if (table_[param].Name == name)
                return true;
        }
    }
    return false;
}

void LogParser::Append(const double* values) {
    const double seconds = run_->AppendSample(values, lineInRun_++);
    if (sink_)
        sink_->TakeSample(contents_.runs.size(), *run_, seconds);
}

void LogParser::Skip(std::int64_t number) {
    ++contents_.skippedCount;
    if (contents_.skippedLines.size() < DataLogContents::kKeptSkippedLines)
        contents_.skippedLines.push_back(number);
}

// Splits the file's bytes into lines, across the blocks it is read in.
class LineSplitter {
public:
    explicit LineSplitter(LogParser& parser) : parser_(parser) {}

    // False when the first line refuses the file.
    bool Take(std::string_view block);
    // A line found whole in a block, or too long to keep (`overlong`); only
    // after a line end, when no line is pending.
    bool TakeWhole(std::string_view line, bool overlong);
    // Whole lines of numbers, all at once (see LogParser::TakeRows).
    bool TakeRows(const LogStretch& rows) {
        if (!parser_.TakeRows(rows))
            return false;
        number_ += rows.count;
        return true;
    }
    bool Finish();
    std::int64_t Lines() const { return number_; }

private:
    // `whole` is false for a line cut short: the last one without its line end,
    // or one too long to keep.
    bool Line(std::string_view line, bool whole);

    LogParser& parser_;
    std::string pending_;
    bool overlong_ = false;
    std::int64_t number_ = 0;
};

bool LineSplitter::Take(std::string_view block) {
    while (!block.empty()) {
        const std::size_t end = block.find('\n');
        if (end == std::string_view::npos)
            break;
        const std::string_view piece = block.substr(0, end);
        block.remove_prefix(end + 1);
        if (pending_.empty() && !overlong_) {
            if (!Line(piece, true))
                return false;
            continue;
        }
        const bool fits = !overlong_ && pending_.size() + piece.size() <= kMaxLineLength;
        if (fits)
            pending_.append(piece);
        const bool ok = fits ? Line(pending_, true) : Line(std::string_view(), false);
        pending_.clear();
        overlong_ = false;
        if (!ok)
            return false;
    }
    if (!overlong_ && pending_.size() + block.size() <= kMaxLineLength) {
        pending_.append(block);
    } else {
        overlong_ = true;
        pending_.clear();
    }
    return true;
}

bool LineSplitter::TakeWhole(std::string_view line, bool overlong) {
    ++number_;
    if (overlong)
        return parser_.Take(std::string_view(), number_, false);
    return parser_.Take(line, number_, true);
}

bool LineSplitter::Finish() {
    bool ok = number_ > 0;  // an empty file is no data log
    if (overlong_)
        ok = Line(std::string_view(), false);
    else if (!pending_.empty())
        ok = Line(pending_, false);
    parser_.Finish();
    return ok;
}

bool LineSplitter::Line(std::string_view line, bool whole) {
    ++number_;
    return parser_.Take(line, number_, whole);
}

class FileCloser {
public:
    explicit FileCloser(int fd) : fd_(fd) {}
    ~FileCloser() { ::close(fd_); }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;

private:
    int fd_;
};

// Blocks whose lines were taken, kept for the next ones: their memory is
// in use already, so reading into it again costs no fresh pages.
class SpareBlocks {
public:
    LogBlock Get() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty())
            return LogBlock();
        LogBlock block = std::move(spare_.back());
        spare_.pop_back();
        return block;
    }
    void Put(LogBlock block) {
        const std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(block));
    }

private:
    std::mutex mutex_;
    std::vector<LogBlock> spare_;
};

LogBlock ReadBlock(int fd, std::int64_t offset, std::size_t size, LogBlock::Use use,
                   SpareBlocks& spare) {
    LogBlock block = spare.Get();
    ReadLogBlock(fd, offset, size, use, block);
    return block;
}

// The lines of a stretch one by one, for when the parser cannot take them at once.
bool TakeEachLine(std::string_view text, LineSplitter& lines) {
    while (true) {
        const std::size_t end = text.find('\n');
        if (!lines.TakeWhole(text.substr(0, end), false))
            return false;
        if (end == std::string_view::npos)
            return true;
        text.remove_prefix(end + 1);
    }
}

// Hands a block's lines to `lines` as reading the block in one piece would:
// its stretches of numbers at once where the parser takes them so.
bool TakeBlock(const LogBlock& block, LineSplitter& lines) {
    if (block.headEnd == std::string_view::npos)
        return lines.Take(block.Text(0, block.size));
    if (!lines.Take(block.Text(0, block.headEnd)))
        return false;
    for (const LogBlock::Line& line : block.lines) {
        if (line.stretch < 0) {
            if (!lines.TakeWhole(block.Text(line), line.overlong))
                return false;
            continue;
        }
        const LogBlock::Stretch& stretch = block.stretches[static_cast<std::size_t>(line.stretch)];
        if (!lines.TakeRows(block.Rows(stretch)) && !TakeEachLine(block.Text(line), lines))
            return false;
    }
    return lines.Take(block.Text(block.tailBegin, block.size));
}

enum class Outcome { Done, NotALog, ReadFailed, Cancelled };

using Report = std::function<bool(std::int64_t done)>;

// Block after block on this thread, up to the end of the file or `limit`.
Outcome ReadInTurn(int fd, std::size_t blockSize, std::int64_t limit, LineSplitter& lines,
                   const Report& report, int& error) {
    std::string block(blockSize, '\0');
    std::int64_t done = 0;
    while (limit < 0 || done < limit) {
        const std::size_t want = limit < 0
                                     ? blockSize
                                     : static_cast<std::size_t>(std::min<std::int64_t>(
                                           static_cast<std::int64_t>(blockSize), limit - done));
        const std::int64_t n = file_io::ReadUpTo(fd, block.data(), want);
        if (n < 0) {
            error = errno;
            return Outcome::ReadFailed;
        }
        if (n == 0)
            break;
        done += n;
        if (!lines.Take(std::string_view(block.data(), static_cast<std::size_t>(n))))
            return Outcome::NotALog;
        if (!report(done))
            return Outcome::Cancelled;
    }
    return Outcome::Done;
}

// The first `total` bytes in blocks read and split by workers, taken in order.
Outcome ReadInParallel(int fd, std::int64_t total, const DataLogReader::Plan& plan,
                       LogBlock::Use use, LineSplitter& lines, const Report& report, int& error) {
    SpareBlocks spare;  // outlives the workers
    OrderedWork<LogBlock> work(plan.threads);
    // Enough blocks in hand to keep every worker busy while the lines of
    // the oldest are taken.
    const std::size_t inHand = work.Workers() + 2;
    std::int64_t next = 0;
    const auto addBlocks = [&] {
        while (next < total && work.Pending() < inHand) {
            const std::size_t size = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(plan.blockSize), total - next));
            work.Add(
                [fd, next, size, use, &spare] { return ReadBlock(fd, next, size, use, spare); });
            next += static_cast<std::int64_t>(size);
        }
    };
    addBlocks();
    std::int64_t done = 0;
    while (work.Pending() > 0) {
        LogBlock block = work.Take();
        if (block.error != 0) {
            error = block.error;
            return Outcome::ReadFailed;
        }
        if (!TakeBlock(block, lines))
            return Outcome::NotALog;
        done += static_cast<std::int64_t>(block.size);
        if (block.size > 0 && !report(done))
            return Outcome::Cancelled;
        if (block.shortRead)
            break;  // the file was cut while being read
        spare.Put(std::move(block));
        addBlocks();
    }
    return Outcome::Done;
}

}  // namespace

DataLogReader::DataLogReader(const ParamTable& table, int periodSeconds)
    : table_(table), period_(periodSeconds < 1 ? 1 : periodSeconds) {}

void DataLogReader::SetPlan(const Plan& plan) {
    plan_ = plan;
    plan_.blockSize = std::clamp<std::size_t>(plan.blockSize, 1, kMaxBlockSize);
}

bool DataLogReader::Read(const QString& path) {
    contents_ = DataLogContents();
    contents_.path = path;
    failure_ = Failure::None;
    error_.clear();

    const file_io::RegularFile file = file_io::OpenRegular(path, O_RDONLY);
    if (file.fd < 0)
        return Fail(Failure::CannotOpen, data_log_probe::CannotOpenText(path, file.openError));
    const int fd = file.fd;
    FileCloser closer(fd);
    const auto size = static_cast<std::int64_t>(file.st.st_size);
    const std::int64_t total = limit_ < 0 ? size : std::min(size, limit_);
    int error = 0;
    const auto readFailed = [&] {
        return Fail(Failure::ReadFailed, data_log_probe::ReadFailedText(path, error));
    };
    if (std::string probe; !data_log_probe::ReadProbe(fd, limit_, probe)) {
        error = errno;
        return readFailed();
    } else if (data_log_probe::LooksBinary(probe)) {
        return Fail(Failure::Binary, data_log_probe::BinaryText(path));
    }

    const QString notALog = data_log_probe::NoStartLineText(path);
    LogParser parser(table_, period_, sink_, contents_);
    LineSplitter lines(parser);
    std::int64_t done = 0;
    const Report report = [&](std::int64_t bytes) {
        done = bytes;
        return !progress_ || progress_(bytes, std::max(size, bytes));
    };
    const Outcome outcome =
        total >= plan_.parallelFrom
            ? ReadInParallel(fd, total, plan_, UseOf(sink_), lines, report, error)
            : ReadInTurn(fd, plan_.blockSize, limit_, lines, report, error);
    // The spare chunks, the last run's included (its packing gives them back
    // as it ends), are let go once the reading is over, whichever way.
    struct ReleaseSpare {
        ~ReleaseSpare() { SpareChunks<float>::Instance().Release(); }
    } const release;
    switch (outcome) {
        case Outcome::Done:
            break;
        case Outcome::NotALog:
            return Fail(Failure::NotALog, notALog);
        case Outcome::ReadFailed:
            return readFailed();
        case Outcome::Cancelled:
            return Fail(
                Failure::Cancelled,
                QCoreApplication::translate("DataLogReader", "%1: чтение прервано").arg(path));
    }
    if (!lines.Finish())
        return Fail(Failure::NotALog, notALog);
    contents_.lines = lines.Lines();
    contents_.bytes = done;
    return true;
}

bool DataLogReader::Fail(Failure failure, const QString& error) {
    contents_ = DataLogContents();
    contents_.path = QString();
    failure_ = failure;
    error_ = error;
    return false;
}
