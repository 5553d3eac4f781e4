#include "files/DataLogReader.h"

#include "files/DataLog.h"
#include "files/DataLogProbe.h"
#include "files/LogLineRules.h"
#include "platform/Cp1251.h"
#include "platform/RegularFile.h"

#include <QCoreApplication>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr std::size_t kBlockSize = std::size_t{1} << 20;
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

// A value as the log writes it: blanks, an optional minus, digits and a dot.
bool ParseNumber(std::string_view field, double& value) {
    field = Trimmed(field);
    if (field.empty())
        return false;
    const char* end = field.data() + field.size();
    const auto [ptr, ec] = std::from_chars(field.data(), end, value, std::chars_format::fixed);
    return ec == std::errc() && ptr == end && std::isfinite(value);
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

// Turns the lines of a data log into runs, one line at a time.
class LogParser {
public:
    LogParser(const ParamTable& table, int period, DataLogContents& contents)
        : table_(table), period_(period), contents_(contents) {}

    // False when the first line shows that the file is not a data log. A
    // line that is not `whole` is only taken as a start line.
    bool Take(std::string_view line, std::int64_t number, bool whole);
    void Finish() { EndRun(); }

private:
    enum class State { Header, Data, Stopped };

    void BeginRun(const QDateTime& start, std::int64_t line);
    void EndRun();
    void TakeHeader(std::string_view line, std::int64_t number);
    void TakeData(std::string_view line, std::int64_t number);
    bool ParseData(std::string_view line, int expected);
    // The values just parsed follow log_line_rules.
    bool FollowsTheRules() const;
    bool LooksLikeHeader(std::string_view line) const;
    void Skip(std::int64_t number);
    // A header of more names than a run takes: told apart from a bad data line.
    void RefuseHeader(std::int64_t number, int names);

    const ParamTable& table_;
    int period_;
    DataLogContents& contents_;
    std::optional<CLogRun> run_;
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

void LogParser::BeginRun(const QDateTime& start, std::int64_t line) {
    EndRun();
    run_.emplace(start, line, period_);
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
    if (run_->HasHeader() && ParseData(line, run_->HeaderFields()) && FollowsTheRules()) {
        run_->AppendSample(values_.data(), lineInRun_++);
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

bool LogParser::FollowsTheRules() const {
    const int time = run_->TimeField();
    return time < 0 || log_line_rules::TimeFits(values_[static_cast<std::size_t>(time)]);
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

}  // namespace

CDataLogReader::CDataLogReader(const ParamTable& table, int periodSeconds)
    : table_(table), period_(periodSeconds < 1 ? 1 : periodSeconds) {}

bool CDataLogReader::Read(const QString& path) {
    contents_ = DataLogContents();
    contents_.path = path;
    failure_ = Failure::None;
    error_.clear();

    const RegularFile file = RegularFile::Open(path.toLocal8Bit().constData(), O_RDONLY);
    if (file.fd < 0) {
        const QString reason =
            file.openError != 0 ? QString::fromLocal8Bit(std::strerror(file.openError))
                                : QCoreApplication::translate("CDataLogReader", "не обычный файл");
        return Fail(Failure::CannotOpen,
                    QCoreApplication::translate("CDataLogReader", "%1: не удаётся открыть: %2")
                        .arg(path, reason));
    }
    const int fd = file.fd;
    FileCloser closer(fd);
    const auto total = static_cast<std::int64_t>(file.st.st_size);

    const QString notALog = data_log_probe::NoStartLineText(path);
    LogParser parser(table_, period_, contents_);
    LineSplitter lines(parser);
    std::string block(kBlockSize, '\0');
    std::int64_t done = 0;
    while (true) {
        ssize_t n;
        do {
            n = ::read(fd, block.data(), block.size());
        } while (n < 0 && errno == EINTR);
        if (n < 0) {
            return Fail(Failure::ReadFailed,
                        QCoreApplication::translate("CDataLogReader", "%1: ошибка чтения: %2")
                            .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
        }
        if (n == 0)
            break;
        const std::string_view bytes(block.data(), static_cast<std::size_t>(n));
        if (done == 0 && data_log_probe::LooksBinary(bytes.substr(0, data_log_probe::kProbeBytes)))
            return Fail(Failure::Binary, data_log_probe::BinaryText(path));
        done += n;
        if (!lines.Take(bytes))
            return Fail(Failure::NotALog, notALog);
        if (progress_ && !progress_(done, std::max(total, done)))
            return Fail(
                Failure::Cancelled,
                QCoreApplication::translate("CDataLogReader", "%1: чтение прервано").arg(path));
    }
    if (!lines.Finish())
        return Fail(Failure::NotALog, notALog);
    contents_.lines = lines.Lines();
    return true;
}

bool CDataLogReader::Fail(Failure failure, const QString& error) {
    contents_ = DataLogContents();
    contents_.path = QString();
    failure_ = failure;
    error_ = error;
    return false;
}
