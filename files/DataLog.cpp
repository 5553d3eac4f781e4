/*
 * Formats the lines of a data log and appends them to a file, syncing each write before it counts
 * as done. Opening prepares the file and writes the start line and header; after that, each sample
 * becomes one tab-separated line. Start, header and stop text is written on the caller's thread,
 * while data lines go through the worker if there is one. Both ways end in AppendSynced, which
 * shares the descriptor, size and failure state, so the caller must wait for the worker before
 * touching these.
 */
#include "files/DataLog.h"

#include "concurrency/WorkerThread.h"
#include "model/DataSample.h"
#include "parameters/ParamTable.h"
#include "parameters/ParamValue.h"
#include "platform/Clock.h"
#include "platform/Cp1251.h"
#include "platform/FileIo.h"

#include <QLocale>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

QString LogFormat(int param) {
    if (param == 0)
        return QStringLiteral("%6d");
    if (param >= 1 && param <= 7)
        return QStringLiteral("%6.2f");
    if (param >= 8 && param <= 11)
        return QStringLiteral("%3d");
    if (param >= 12 && param <= 15)
        return QStringLiteral("%1d");
    return QString();
}

QString FormatLogTime(const QDateTime& time) {
    // The C locale keeps day and month names English on any system. ParseLogTime uses the same
    // pattern, so the two must change together.
    return QLocale::c().toString(time, QStringLiteral("dddd, MMMM dd, yyyy H:mm:ss"));
}

QString FormatLogStartLine(const QDateTime& time) {
    return QStringLiteral("Start: ") + FormatLogTime(time);
}

QString FormatLogStopLine(const QDateTime& time) {
    return QStringLiteral("Stop: ") + FormatLogTime(time);
}

QDateTime ParseLogTime(const QString& text) {
    return QLocale::c().toDateTime(text.trimmed(), QStringLiteral("dddd, MMMM dd, yyyy H:mm:ss"));
}

std::uint16_t LoggedSet(const ParamTable& table) {
    std::uint16_t set = 0;
    for (int i = 0; i < ParamTable::kCount; ++i) {
        // Bit i stands for parameter i: with 0, 2 and 5 logged, the set is 1 + 4 + 32 = 37.
        if (table[i].Log == 1)
            set |= static_cast<std::uint16_t>(1u << i);
    }
    return set;
}

QString FormatLogHeader(const ParamTable& table) {
    QStringList names;
    for (int i = 0; i < ParamTable::kCount; ++i) {
        if (table[i].Log == 1)
            names << table[i].Name;
    }
    return names.join(QLatin1Char('\t'));
}

QString FormatLogLine(const DataSample& sample, const ParamTable& table) {
    QStringList fields;
    // Same order and same test as in FormatLogHeader, so that each value stands under its name.
    for (int i = 0; i < ParamTable::kCount; ++i) {
        if (table[i].Log == 1)
            fields << FormatParamValue(LogFormat(i), *GetParamValue(sample, i));
    }
    return fields.join(QLatin1Char('\t'));
}

DataLog::DataLog() = default;

// Dropping the worker in the body keeps the fields declared after writer_, such as lastError_,
// alive until it is gone.
DataLog::~DataLog() {
    Close();
    // The news of lines still on their way finds the log closed.
    writer_.reset();
}

void DataLog::WriteInBackground() {
    if (!writer_)
        writer_ = std::make_unique<WorkerThread>("korvel-datalog");
}

void DataLog::WaitWritten() {
    if (writer_)
        writer_->WaitIdle();
}

int DataLog::OpenFile(const QString& path, Existing existing) {
    // An appended file is read too: its last byte tells whether a line is open.
    int flags = (existing == Existing::Append ? O_RDWR : O_WRONLY) | O_CREAT;
    // O_EXCL makes check and creation one step, so a file that appears after the stat in Open is
    // still refused.
    if (existing == Existing::Refuse)
        flags |= O_EXCL;
    const file_io::RegularFile file = file_io::OpenRegular(path, flags, 0666);
    if (file.openError == EEXIST)
        refusedExisting_ = true;
    return file.fd;
}

bool DataLog::TakeOldContent() {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0)
        return false;
    // Fail truncates back to size_, so it must hold the old length before anything is written; at
    // 0, a failed start line would wipe the kept content.
    size_ = end;
    // Preset to a line end so that an empty file needs neither a read nor an extra newline.
    char last = '\n';
    if (end > 0 && ::pread(fd_, &last, 1, end - 1) != 1)
        return false;
    return last == '\n' || WriteSynced(QStringLiteral("\n"));
}

bool DataLog::Open(const QString& path, const ParamTable& table, Existing existing) {
    // Waits for the previous file's lines first, as the worker uses failed_, failure_ and path_,
    // which are reset below.
    Close();
    failed_ = false;
    failure_.clear();
    linesWritten_ = 0;
    path_ = path;
    lastError_.clear();
    refusedExisting_ = false;
    const QString openError = QStringLiteral("Error open %1").arg(path);
    const QByteArray native = path.toLocal8Bit();

    // Never open a FIFO or a device: refuse it by its type first.
    struct stat st {};
    // A failed stat is let through, since the file may not exist yet.
    if (::stat(native.constData(), &st) == 0 && !S_ISREG(st.st_mode)) {
        lastError_ = openError;
        return false;
    }
    const int fd = OpenFile(path, existing);
    if (fd < 0) {
        lastError_ = openError;
        return false;
    }
    // fd_ is not set yet, so a failure here has to close the local descriptor itself.
    if (existing == Existing::Replace && ::ftruncate(fd, 0) != 0) {
        ::close(fd);
        lastError_ = openError;
        return false;
    }
    fd_ = fd;
    size_ = 0;
    if (existing == Existing::Append && !TakeOldContent()) {
        Close();
        lastError_ = openError;
        return false;
    }
    table_ = &table;
    // Matches the header written below, so the first data line does not repeat it.
    headerSet_ = LoggedSet(table);
    startTime_ = platform_clock::Now();
    if (!WriteSynced(FormatLogStartLine(startTime_) + QLatin1Char('\n') + FormatLogHeader(table) +
                     QLatin1Char('\n'))) {
        const QString error = lastError_;
        Close();
        lastError_ = error;
        return false;
    }
    return true;
}

bool DataLog::WriteLogLine(const DataSample& sample, FailureHandler onFailure) {
    if (!IsOpen())
        return false;
    QString text = FormatLogLine(sample, *table_) + QLatin1Char('\n');
    // A change of the logged parameters gets a new header first; both go out
    // in one write, so a failed write cuts both.
    const std::uint16_t logged = LoggedSet(*table_);
    // With headerSet_ at 3 and parameter 4 switched on, logged is 19 and the header is repeated.
    const bool newHeader = logged != headerSet_;
    if (newHeader)
        text.prepend(FormatLogHeader(*table_) + QLatin1Char('\n'));
    if (writer_) {
        // Set before the write, or the next line queued would carry the header again. If this line
        // fails, the later ones are dropped anyway.
        headerSet_ = logged;
        QueueLine(cp1251::Encode(text), std::move(onFailure));
        return true;
    }
    if (!WriteSynced(text))
        return false;
    // Only after success: a failed write cut the header too, so the next line must bring it again.
    headerSet_ = logged;
    ++linesWritten_;
    return true;
}

void DataLog::QueueLine(const QByteArray& bytes, FailureHandler onFailure) {
    struct Outcome {
        QString error;
        bool skipped = false;
    };
    // Carries the result from the worker's job to the callback on the caller's thread.
    auto outcome = std::make_shared<Outcome>();
    const unsigned session = session_;
    writer_->Post(
        [this, bytes, outcome] {
            // Only the line that failed reports an error; those queued behind it are marked and
            // stay silent.
            if (failed_) {
                outcome->skipped = true;
                return;
            }
            outcome->error = AppendSynced(bytes);
            if (!outcome->error.isEmpty()) {
                failed_ = true;
                failure_ = outcome->error;
            }
        },
        [this, outcome, session, onFailure = std::move(onFailure)] {
            // Close raises session_, so late news neither counts towards the next file nor
            // overwrites its error.
            if (session != session_ || outcome->skipped)
                return;
            if (outcome->error.isEmpty()) {
                ++linesWritten_;
                return;
            }
            lastError_ = outcome->error;
            if (onFailure)
                onFailure(outcome->error);
        });
}

bool DataLog::WriteStopLine() {
    if (!IsOpen())
        return false;
    WaitWritten();
    if (failed_) {
        // Taken from failure_ so as not to depend on the failed line's callback having run.
        lastError_ = failure_;
        return false;
    }
    stopTime_ = platform_clock::Now();
    return WriteSynced(FormatLogStopLine(stopTime_) + QStringLiteral("\n\n"));
}

void DataLog::Close() {
    // The worker may still be writing to fd_, so it must be idle before the descriptor is closed.
    WaitWritten();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    table_ = nullptr;
    ++session_;
}

bool DataLog::WriteSynced(const QString& text) {
    const QString error = AppendSynced(cp1251::Encode(text));
    if (error.isEmpty())
        return true;
    // lastError_ belongs to the caller's thread, which is why the worker calls AppendSynced
    // directly.
    lastError_ = error;
    return false;
}

QString DataLog::AppendSynced(const QByteArray& bytes) {
    if (const int error = file_io::WriteAll(fd_, bytes); error != 0)
        return Fail("write", error);
    if (const int error = file_io::SyncData(fd_); error != 0)
        return Fail("sync", error);
    // Grows only after write and sync. If 25 bytes of a 40-byte line get through at size 500, Fail
    // cuts back to 500.
    size_ += bytes.size();
    return QString();
}

// Truncating does not move the file position, so without the seek the next write would leave a gap
// of zero bytes.
QString DataLog::Fail(const char* what, int error) {
    const QString message = QStringLiteral("Error %1 %2: %3")
                                .arg(QLatin1String(what), path_, file_io::ErrorText(error));
    // Drop the part of the line that got through, so that the file ends with
    // a whole line; the next line then starts cleanly.
    if (::ftruncate(fd_, size_) == 0)
        ::lseek(fd_, size_, SEEK_SET);
    return message;
}
