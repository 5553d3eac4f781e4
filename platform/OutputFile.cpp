#include "platform/OutputFile.h"

#include "platform/PositionalOutput.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <optional>

namespace {

// Unbuffered, so that every failed write(2) is seen by the device at once and
// none waits for a flush whose failure the commit would not see.
constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Bytes written between two starts of their way to the disk.
constexpr qint64 kWritebackStep = qint64{8} << 20;

// Hands every byte on to `target`, a short write followed by another for the
// rest: the device's error then says why the bytes did not fit (a full disk).
// With `file` (a regular file written from its start), the bytes start on
// their way to the disk while the rest is written, so that the sync before
// the commit waits for less, and WriteAt() writes at given places.
class WholeWrites : public QIODevice, public PositionalOutput {
public:
    WholeWrites(QFileDevice& target, bool file) : target_(target), file_(file) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

    bool TakesPositions() const override { return file_; }
    bool WriteAt(const char* data, qint64 size, qint64 offset) override {
        qint64 done = 0;
        while (done < size) {
            const ssize_t n = ::pwrite(target_.handle(), data + done,
                                       static_cast<std::size_t>(size - done), offset + done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error_ = n < 0 ? errno : ENOSPC;
                return false;
            }
            done += n;
        }
        // Only a start: a failure shows in the sync.
        ::sync_file_range(target_.handle(), offset, size, SYNC_FILE_RANGE_WRITE);
        return true;
    }
    // Why WriteAt() failed; 0 when it did not.
    int Error() const { return error_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 length) override {
        qint64 done = 0;
        while (done < length) {
            const qint64 written = target_.write(data + done, length - done);
            if (written <= 0)
                return done > 0 ? done : -1;
            done += written;
        }
        written_ += done;
        if (file_ && written_ - started_ >= kWritebackStep) {
            ::sync_file_range(target_.handle(), started_, written_ - started_,
                              SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
        return done;
    }

private:
    QFileDevice& target_;
    bool file_;
    qint64 written_ = 0;
    qint64 started_ = 0;
    std::atomic<int> error_{0};
};

// Why writing `device` failed.
QString ReasonOf(const QFileDevice& device, const WholeWrites& whole) {
    if (device.error() != QFileDevice::NoError)
        return device.errorString();
    if (whole.Error() != 0)
        return QString::fromLocal8Bit(std::strerror(whole.Error()));
    return QStringLiteral("incomplete write");
}

// Writes `device` with `write`; the reason when it failed.
std::optional<QString> WriteWhole(QFileDevice& device, const std::function<bool(QIODevice&)>& write,
                                  bool file = false) {
    WholeWrites whole(device, file);
    if (write(whole) && device.error() == QFileDevice::NoError && whole.Error() == 0)
        return std::nullopt;
    return ReasonOf(device, whole);
}

OutputFailure WriteDirectly(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QFile plain(path);
    if (!plain.open(kMode))
        return {OutputFailure::Stage::Open, plain.errorString()};
    if (const auto reason = WriteWhole(plain, write))
        return {OutputFailure::Stage::Write, *reason};
    return {};
}

}  // namespace

OutputFailure WriteOutputFile(const QString& path, const std::function<bool(QIODevice&)>& write) {
    const QFileInfo info(path);
    if (info.exists() && !info.isFile())
        return WriteDirectly(path, write);
    QSaveFile saved(info.exists() ? info.canonicalFilePath() : path);
    if (!saved.open(kMode))
        return {OutputFailure::Stage::Open, saved.errorString()};
    if (const auto reason = WriteWhole(saved, write, true)) {
        saved.cancelWriting();
        return {OutputFailure::Stage::Write, *reason};
    }
    if (::fsync(saved.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        saved.cancelWriting();
        return {OutputFailure::Stage::Write, reason};
    }
    if (!saved.commit())
        return {OutputFailure::Stage::Write, saved.errorString()};
    return {};
}
