#include "platform/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

namespace {

// Unbuffered, so that every failed write(2) is seen by the device at once and
// none waits for a flush whose failure the commit would not see.
constexpr QIODevice::OpenMode kMode = QIODevice::WriteOnly | QIODevice::Unbuffered;

// Bytes written between two starts of their way to the disk.
constexpr qint64 kWritebackStep = qint64{8} << 20;

// Hands every byte on to `target`, a short write followed by another for the
// rest: the device's error then says why the bytes did not fit (a full disk).
// With `early`, the bytes of a file start on their way to the disk while the
// rest is written, so that the sync before the commit waits for less.
class WholeWrites : public QIODevice {
public:
    WholeWrites(QFileDevice& target, bool early) : target_(target), early_(early) {
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }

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
        if (early_ && written_ - started_ >= kWritebackStep) {
            // Only a start: a failure shows in the sync.
            ::sync_file_range(target_.handle(), started_, written_ - started_,
                              SYNC_FILE_RANGE_WRITE);
            started_ = written_;
        }
        return done;
    }

private:
    QFileDevice& target_;
    bool early_;
    qint64 written_ = 0;
    qint64 started_ = 0;
};

bool WriteWhole(QFileDevice& device, const std::function<bool(QIODevice&)>& write,
                bool early = false) {
    WholeWrites whole(device, early);
    return write(whole) && device.error() == QFileDevice::NoError;
}

QString ReasonOf(const QFileDevice& device) {
    return device.error() != QFileDevice::NoError ? device.errorString()
                                                  : QStringLiteral("incomplete write");
}

OutputFailure WriteDirectly(const QString& path, const std::function<bool(QIODevice&)>& write) {
    QFile plain(path);
    if (!plain.open(kMode))
        return {OutputFailure::Stage::Open, plain.errorString()};
    if (!WriteWhole(plain, write))
        return {OutputFailure::Stage::Write, ReasonOf(plain)};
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
    if (!WriteWhole(saved, write, true)) {
        const QString reason = ReasonOf(saved);
        saved.cancelWriting();
        return {OutputFailure::Stage::Write, reason};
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
