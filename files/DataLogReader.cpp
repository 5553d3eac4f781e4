#include "files/DataLogReader.h"

#include "concurrency/OrderedWork.h"
#include "files/DataLog.h"
#include "files/DataLogProbe.h"
#include "files/LogLineRules.h"
#include "files/LogNumber.h"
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

// More workers than this find lines faster than the reading thread takes them.
constexpr unsigned kMostWorkers = 8;
// A block's lines are found by their places in it.
constexpr std::size_t kMaxBlockSize = std::size_t{1} << 30;
// Longer lines are no lines of a data log; they are skipped without being kept.
constexpr std::size_t kMaxLineLength = 64 * 1024;
// The most fields a data line may have (a header names at most 16 parameters).
constexpr std::size_t kMaxFields = 64;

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

// The fields of a line as numbers, when every one of them is a number: their
// count; 0 when one is not, or when there are more than kMaxFields.
int ParseNumbers(std::string_view line, double* values) {
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    for (std::size_t fields = 0; fields < kMaxFields; ++fields) {
        const std::size_t tab = line.find('\t');
        if (!ParseNumber(line.substr(0, tab), values[fields]))
            return 0;
        if (tab == std::string_view::npos)
            return static_cast<int>(fields + 1);
        line.remove_prefix(tab + 1);
    }
    return 0;
}

QStringList HeaderNames(std::string_view line) {
    QStringList names;
    ForEachField(line, [&](std::string_view field) {
        names << cp1251::Decode(QByteArray(field.data(), static_cast<qsizetype>(field.size())));
    });
    return names;
}

// Turns the lines of a data log into runs, one line at a time.
class LogParser {
public:
    LogParser(const ParamTable& table, int period, LogSampleSink* sink, DataLogContents& contents)
        : table_(table), period_(period), sink_(sink), contents_(contents) {}

    // False when the first line shows that the file is not a data log. A
    // line that is not `whole` is only taken as a start line.
    bool Take(std::string_view line, std::int64_t number, bool whole);
    // A whole line, not the first, whose `fields` fields are the numbers
    // `values` (see ParseNumbers): as Take(line, number, true), without
    // reading the numbers again when they are a data line of the header.
    bool TakeNumbers(std::string_view line, std::int64_t number, const double* values, int fields);
    // Lines that follow one another, each of `fields` numbers: all of them
    // when they are data lines of the header, else none. The count taken.
    std::size_t TakeRows(const double* values, int fields, std::size_t count);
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

bool LogParser::TakeNumbers(std::string_view line, std::int64_t number, const double* values,
                            int fields) {
    if (state_ == State::Data && run_->HasHeader() && run_->HeaderFields() == fields &&
        FollowsTheRules(values)) {
        Append(values);
        return true;
    }
    return Take(line, number, true);
}

std::size_t LogParser::TakeRows(const double* values, int fields, std::size_t count) {
    if (state_ != State::Data || !run_->HasHeader() || run_->HeaderFields() != fields)
        return 0;
    const auto stride = static_cast<std::size_t>(fields);
    // Only the rows up to the first that breaks a rule; that one is taken alone.
    std::size_t fit = 0;
    while (fit < count && FollowsTheRules(values + fit * stride))
        ++fit;
    count = fit;
    if (count == 0)
        return 0;
    if (sink_) {
        for (std::size_t i = 0; i < count; ++i)
            Append(values + i * stride);
        return count;
    }
    run_->AppendSamples(values, stride, static_cast<std::int64_t>(count), lineInRun_);
    lineInRun_ += static_cast<std::int64_t>(count);
    return count;
}

void LogParser::BeginRun(const QDateTime& start, std::int64_t line) {
    EndRun();
    run_.emplace(start, line, period_, sink_ ? LogRun::Keep::Last : LogRun::Keep::Samples);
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
    // A line found whole in a block, with its numbers when all its fields
    // are numbers (`fields` > 0), or too long to keep (`overlong`); only
    // after a line end, when no line is pending.
    bool TakeWhole(std::string_view line, const double* values, int fields, bool overlong);
    // Whole lines of `fields` numbers each, as many as the parser takes at once.
    std::size_t TakeRows(const double* values, int fields, std::size_t count) {
        const std::size_t taken = parser_.TakeRows(values, fields, count);
        number_ += static_cast<std::int64_t>(taken);
        return taken;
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

bool LineSplitter::TakeWhole(std::string_view line, const double* values, int fields,
                             bool overlong) {
    ++number_;
    if (overlong)
        return parser_.Take(std::string_view(), number_, false);
    if (fields > 0)
        return parser_.TakeNumbers(line, number_, values, fields);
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

// A whole line of a block, as its worker found it.
struct BlockLine {
    std::uint32_t begin;       // in the block
    std::uint32_t length;      // without its line end
    std::uint32_t firstValue;  // its numbers in BlockLines::values
    std::uint8_t fields;       // see ParseNumbers
    bool overlong;
};

// One block of the file, read and split by a worker: the bytes up to its
// first line end end a line begun before it (the head), the whole lines
// follow, and the bytes after its last line end begin the next (the tail).
struct BlockLines {
    std::unique_ptr<char[]> bytes;
    std::size_t capacity = 0;
    std::size_t size = 0;
    int error = 0;                                 // errno of a failed read
    bool shortRead = false;                        // the file ended before the block did
    std::size_t headEnd = std::string_view::npos;  // after the first line end; npos: none
    std::size_t tailBegin = 0;
    std::vector<BlockLine> lines;
    std::vector<double> values;

    std::string_view Text(std::size_t from, std::size_t to) const {
        return std::string_view(bytes.get() + from, to - from);
    }
};

void SplitBlock(BlockLines& block) {
    const std::string_view text = block.Text(0, block.size);
    const std::size_t first = text.find('\n');
    if (first == std::string_view::npos)
        return;
    block.headEnd = first + 1;
    block.tailBegin = text.rfind('\n') + 1;
    block.lines.reserve((block.tailBegin - block.headEnd) / 48 + 1);
    std::array<double, kMaxFields> numbers{};
    std::size_t begin = block.headEnd;
    while (begin < block.tailBegin) {
        const std::size_t end = text.find('\n', begin);
        const std::size_t length = end - begin;
        BlockLine line{static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(length),
                       static_cast<std::uint32_t>(block.values.size()), 0, length > kMaxLineLength};
        if (!line.overlong) {
            const int fields = ParseNumbers(text.substr(begin, length), numbers.data());
            line.fields = static_cast<std::uint8_t>(fields);
            block.values.insert(block.values.end(), numbers.begin(), numbers.begin() + fields);
        }
        block.lines.push_back(line);
        begin = end + 1;
    }
}

// Blocks whose lines were taken, kept for the next ones: their memory is
// in use already, so reading into it again costs no fresh pages.
class SpareBlocks {
public:
    BlockLines Get() {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (spare_.empty())
            return BlockLines();
        BlockLines block = std::move(spare_.back());
        spare_.pop_back();
        return block;
    }
    void Put(BlockLines block) {
        block.lines.clear();
        block.values.clear();
        block.error = 0;
        block.headEnd = std::string_view::npos;
        block.tailBegin = 0;
        const std::lock_guard<std::mutex> lock(mutex_);
        spare_.push_back(std::move(block));
    }

private:
    std::mutex mutex_;
    std::vector<BlockLines> spare_;
};

BlockLines ReadBlock(int fd, std::int64_t offset, std::size_t size, SpareBlocks& spare) {
    BlockLines block = spare.Get();
    if (block.capacity < size) {
        block.bytes.reset(new char[size]);
        block.capacity = size;
    }
    const std::int64_t got = file_io::ReadUpTo(fd, block.bytes.get(), size, offset);
    if (got < 0) {
        block.error = errno;
        block.size = 0;
        return block;
    }
    block.size = static_cast<std::size_t>(got);
    block.shortRead = block.size < size;
    SplitBlock(block);
    return block;
}

// Hands a block's lines to `lines` as reading the block in one piece would.
bool TakeBlock(const BlockLines& block, LineSplitter& lines) {
    if (block.headEnd == std::string_view::npos)
        return lines.Take(block.Text(0, block.size));
    if (!lines.Take(block.Text(0, block.headEnd)))
        return false;
    const std::size_t count = block.lines.size();
    std::size_t i = 0;
    while (i < count) {
        // The lines of as many numbers as this one, which may be taken at once.
        const std::uint8_t fields = block.lines[i].fields;
        std::size_t end = i + 1;
        while (fields > 0 && end < count && block.lines[end].fields == fields)
            ++end;
        while (i < end) {
            const BlockLine& line = block.lines[i];
            const double* values = block.values.data() + line.firstValue;
            if (end - i > 1) {
                const std::size_t taken = lines.TakeRows(values, fields, end - i);
                i += taken;
                if (taken > 0)
                    continue;
            }
            const std::string_view text(block.bytes.get() + line.begin, line.length);
            if (!lines.TakeWhole(text, values, line.fields, line.overlong))
                return false;
            ++i;
        }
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
                       LineSplitter& lines, const Report& report, int& error) {
    SpareBlocks spare;  // outlives the workers
    OrderedWork<BlockLines> work(plan.threads, kMostWorkers);
    // Enough blocks in hand to keep every worker busy while the lines of
    // the oldest are taken.
    const std::size_t inHand = work.Workers() + 2;
    std::int64_t next = 0;
    const auto addBlocks = [&] {
        while (next < total && work.Pending() < inHand) {
            const std::size_t size = static_cast<std::size_t>(
                std::min<std::int64_t>(static_cast<std::int64_t>(plan.blockSize), total - next));
            work.Add([fd, next, size, &spare] { return ReadBlock(fd, next, size, spare); });
            next += static_cast<std::int64_t>(size);
        }
    };
    addBlocks();
    std::int64_t done = 0;
    while (work.Pending() > 0) {
        BlockLines block = work.Take();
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
    const Outcome outcome = total >= plan_.parallelFrom
                                ? ReadInParallel(fd, total, plan_, lines, report, error)
                                : ReadInTurn(fd, plan_.blockSize, limit_, lines, report, error);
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
