/*
 * Carries byte exchanges over a serial device: Open finds the path, locks the device and lets
 * ConfigureLine set the line mode and read it back. Write and Read open the port on demand, then
 * loop over non-blocking calls, waiting in WaitUntil up to a deadline. They share fd_ and open_: a
 * failed write or a hang-up closes the port so that the next exchange reopens it, while a
 * timed-out read keeps it open and drops leftover input. Line settings are loaded by the
 * constructor and stored back by the destructor.
 */
#include "link/Rs232Port.h"

#include "platform/FileIo.h"
#include "platform/MarkedInput.h"
#include "platform/Rs232Section.h"
#include "platform/SerialDevice.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QFile>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The serial timeouts, in ms.
constexpr long long kReadInterval = 500;
// An exchange may take the constant plus the multiplier for each byte: reading 10 bytes gets 500 +
// 50 * 10 = 1000 ms, writing them 50 + 50 * 10 = 550 ms.
constexpr long long kReadTotalMultiplier = 50;
constexpr long long kReadTotalConstant = 500;
constexpr long long kWriteTotalMultiplier = 50;
constexpr long long kWriteTotalConstant = 50;

// Counted in UTF-16 units by QString::truncate, which cuts the end, so the oldest lines survive.
constexpr qsizetype kMaxDiagnosticChars = 1024;
// A speed the driver sets further off than this is not the requested one.
constexpr double kSpeedTolerance = 0.03;
// Unsigned value of a failed descriptor in the diagnostic text.
constexpr unsigned kFailedDescriptor = 0xFFFFFFFFu;

// Uses -1 as the mark of a missing value, so a stored -1 also turns into the default.
int ReadSetting(const SettingsStore& store, const char* name, int def) {
    const int v = store.ReadInt(keys::rs232::kSection, name, -1);
    return v == -1 ? def : v;
}

Clock::time_point DeadlineAfter(Clock::time_point start, long long constant, long long perByte,
                                std::size_t count) {
    // The cap keeps the product and the resulting time point in range for absurd counts.
    const long long n = static_cast<long long>(std::min<std::size_t>(count, 100000000));
    return start + milliseconds(constant + perByte * n);
}

// Whole milliseconds left until `deadline`, rounded up; 0 when it has passed.
int MsUntil(Clock::time_point deadline) {
    const auto left = deadline - Clock::now();
    if (left <= Clock::duration::zero())
        return 0;
    // Rounding up matters: 0.3 ms left becomes 1, so 0 means exactly that the time is over and
    // poll() is not spun with a zero timeout.
    const long long ms = std::chrono::ceil<milliseconds>(left).count();
    return static_cast<int>(std::min<long long>(ms, INT_MAX));
}

// Read treats kHangUp and kError alike and closes the port for both; Write treats everything
// except kReady as failure.
enum class WaitResult { kReady, kTimeout, kHangUp, kError };

// Waits until `events` are possible on `fd` or `deadline` passes.
WaitResult WaitUntil(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const int ms = MsUntil(deadline);
        // A passed deadline wins without a poll, even if bytes are waiting by then.
        if (ms == 0)
            return WaitResult::kTimeout;
        pollfd p{fd, events, 0};
        const int r = poll(&p, 1, ms);
        if (r < 0) {
            // A signal is no timeout: the loop computes the remaining time anew, so interruptions
            // do not stretch the deadline.
            if (errno == EINTR)
                continue;
            return WaitResult::kError;
        }
        if (r == 0)
            continue;  // the loop head decides whether time is up
        if (p.revents & POLLNVAL)
            return WaitResult::kError;
        // Checked before the hang-up bits, because both can be set at once and bytes that arrived
        // before a disconnect should still be read.
        if (p.revents & events)
            return WaitResult::kReady;
        if (p.revents & (POLLHUP | POLLERR))
            return WaitResult::kHangUp;
    }
}

// Errors that mean the device itself is gone, for which reopening is the remedy, not another try
// on the same descriptor.
bool IsHangUpError(int err) {
    return err == EIO || err == ENXIO || err == ENODEV;
}

// The group that may open `path`, for the hint on a refused opening.
QString DeviceGroup(const QByteArray& path) {
    struct stat st {};
    // The path may not be examinable at all; the hint then names the usual group for serial ports.
    if (::stat(path.constData(), &st) != 0)
        return QStringLiteral("dialout");
    // The result points to storage the C library reuses, so the name is copied at once. A group
    // without a name is shown by its number.
    if (const group* g = ::getgrgid(st.st_gid))
        return QString::fromLocal8Bit(g->gr_name);
    return QString::number(st.st_gid);
}

// An opening that failed with an errno, in the operator's words and in the
// record the port dialog shows.
struct OpenFailure {
    QString words;
    QString record;
};

// The one place where an opening's errno becomes words.
OpenFailure DescribeOpenFailure(const QString& path, int err) {
    OpenFailure failure;
    // The record keeps the errno for diagnosis, while `words` drops it where a plainer sentence
    // exists.
    failure.record =
        QStringLiteral("%1: %2 (errno %3)").arg(path, file_io::ErrorText(err)).arg(err);
    switch (err) {
        case ENOENT:
        case ENOTDIR:
        case ENXIO:
        case ENODEV:
            failure.words =
                QCoreApplication::translate("Rs232Port", "%1: нет такого устройства").arg(path);
            break;
        case EACCES:
        case EPERM: {
            const QString group = DeviceGroup(QFile::encodeName(path));
            failure.words = QCoreApplication::translate(
                                "Rs232Port",
                                "%1: нет доступа: устройство принадлежит группе %2; вступите в "
                                "неё (sudo usermod -aG %2 $USER) и войдите в систему заново")
                                .arg(path, group);
            failure.record +=
                QStringLiteral("; the user must be in the dialout group to use serial ports");
            break;
        }
        // EBUSY comes from an open refused by a terminal in exclusive mode, EWOULDBLOCK from a
        // lock that is already taken; to the operator they are the same thing.
        case EBUSY:
        case EWOULDBLOCK:
            failure.words =
                QCoreApplication::translate("Rs232Port", "%1: устройство занято другой программой")
                    .arg(path);
            failure.record += QStringLiteral("; the device is in use by another program");
            break;
        case ENOTTY:
            failure.words =
                QCoreApplication::translate("Rs232Port", "%1: не последовательный порт").arg(path);
            break;
        default:
            failure.words = QStringLiteral("%1: %2").arg(path, file_io::ErrorText(err));
            break;
    }
    return failure;
}

QString OpenFailureWords(const QString& path, int err) {
    return DescribeOpenFailure(path, err).words;
}

QString DcbText(const serialdev::LineCodes& c) {
    return QString::asprintf("BaudRate=%d ByteSize=%d Parity=%d StopBits=%d", c.baudRate,
                             c.byteSize, c.parity, c.stopBits);
}

// Prefers the speed the driver reports as a number, since a non-standard speed has no code of its
// own in termios; the standard code is the fallback.
int SpeedOf(int fd, const termios& t) {
    const int speed = serialdev::ReadSpeed(fd);
    return speed > 0 ? speed : serialdev::StandardSpeedOf(t);
}

}  // namespace

Rs232Port::Rs232Port(SettingsStore& store) : store_(store) {
    using namespace keys::rs232;
    ComPortNumber = ReadSetting(store_, kComPortNumber, 1);
    BaudRate = ReadSetting(store_, kBaudRate, 9600);
    bParityCheck = ReadSetting(store_, kParityCheck, 0);
    ParityType = ReadSetting(store_, kParityType, 0);
    NumStopBits = ReadSetting(store_, kNumStopBits, 2);
    EnbMsg = ReadSetting(store_, kEnbMsg, 1);
    // Remembers whether the name existed at all, which the destructor needs to tell an absent name
    // from an empty one.
    if (const auto name = store_.ReadString(kSection, kDeviceName)) {
        DeviceName = *name;
        deviceNameStored_ = true;
    }
}

Rs232Port::~Rs232Port() {
    using namespace keys::rs232;
    store_.WriteInt(kSection, kComPortNumber, ComPortNumber);
    store_.WriteInt(kSection, kBaudRate, BaudRate);
    store_.WriteInt(kSection, kParityCheck, bParityCheck);
    store_.WriteInt(kSection, kParityType, ParityType);
    store_.WriteInt(kSection, kNumStopBits, NumStopBits);
    store_.WriteInt(kSection, kEnbMsg, EnbMsg);
    // A name that was neither stored nor set is not written, so the store does not gain an empty
    // entry. A stored name that was cleared is written, or the old one would return at the next
    // start.
    if (deviceNameStored_ || !DeviceName.isEmpty()) {
        store_.WriteString(kSection, kDeviceName, DeviceName);
    }
    Close();
}

QString Rs232Port::DevicePath() const {
    // The override wins over the settings and is not saved by the destructor.
    if (!DeviceOverride.isEmpty())
        return DeviceOverride;
    return PathOf(DeviceName, ComPortNumber);
}

// Works from the store alone, so it ignores DeviceOverride and any changes an open port object has
// not yet written.
QString Rs232Port::StoredDevicePath(const SettingsStore& store) {
    using namespace keys::rs232;
    return PathOf(store.ReadString(kSection, kDeviceName).value_or(QString()),
                  ReadSetting(store, kComPortNumber, 1));
}

QString Rs232Port::PathOf(const QString& deviceName, int comPortNumber) {
    if (!deviceName.isEmpty())
        return deviceName;
    // Port numbers start at 1 and ttyS devices at 0: number 1 gives /dev/ttyS0. The wider type
    // keeps the subtraction from overflowing at the lowest int.
    return QStringLiteral("/dev/ttyS%1").arg(static_cast<qint64>(comPortNumber) - 1);
}

void Rs232Port::CloseDevice() {
    if (fd_ >= 0) {
        // Exclusive mode belongs to the terminal, not to this descriptor, so it can outlast the
        // close while another process has the device open. It has to be lifted first.
        ioctl(fd_, TIOCNXCL);
        ::close(fd_);
        fd_ = -1;
    }
}

void Rs232Port::Close() {
    CloseDevice();
    open_ = false;
}

// Common exit of a failed Open. The caller must have filled diagnostic_ already, as this appends
// to it; Close also releases a descriptor that was opened but could not be configured.
bool Rs232Port::FailOpen(const QString& path) {
    diagnostic_ += QStringLiteral("\nError Init Com Port %1").arg(path);
    diagnostic_.truncate(kMaxDiagnosticChars);
    Close();
    return false;
}

// Starts afresh even when the port is open: the old descriptor is closed first, since its own lock
// would otherwise refuse the new one.
bool Rs232Port::Open(bool /*showMessages*/) {
    const QString path = DevicePath();
    diagnostic_.clear();
    failureReason_.clear();
    heldByAnotherProgram_ = false;
    Close();

    const QByteArray native = QFile::encodeName(path);
    // O_NONBLOCK keeps the open from waiting for a carrier signal, O_NOCTTY keeps the line from
    // becoming the controlling terminal, and O_CLOEXEC keeps child processes from inheriting it.
    int fd = ::open(native.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    QString reason;
    bool pseudoTerminal = false;
    // Takes the errno as an argument so that it is captured before later calls can change it. A
    // non-empty `reason` is what marks the attempt as failed below.
    auto fail = [&](int err) {
        heldByAnotherProgram_ = err == EBUSY || err == EWOULDBLOCK;
        OpenFailure failure = DescribeOpenFailure(path, err);
        reason = std::move(failure.record);
        failureReason_ = std::move(failure.words);
    };
    if (fd < 0) {
        fail(errno);
    } else {
        struct stat st {};
        if (fstat(fd, &st) != 0) {
            fail(errno);
        } else if (!S_ISCHR(st.st_mode)) {
            // There is no errno for a regular file or directory, so the words for "not a serial
            // port" are borrowed from ENOTTY while the record states the actual finding.
            failureReason_ = OpenFailureWords(path, ENOTTY);
            reason = QStringLiteral("%1: not a character device").arg(path);
        } else if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
            fail(errno);
        } else {
            // Keeps later opens by other programs out; the lock above also
            // covers those that run with the right to ignore this.
            ioctl(fd, TIOCEXCL);
            pseudoTerminal = serialdev::IsPseudoTerminal(st.st_rdev);
        }
        if (!reason.isEmpty()) {
            ::close(fd);
            fd = -1;
        }
    }
    if (fd < 0) {
        diagnostic_ = QString::asprintf("RS232:Error:Error opening Com Port File hCom=%x\n",
                                        kFailedDescriptor) +
                      reason;
        return FailOpen(path);
    }
    // Set before ConfigureLine, which works on fd_, but open_ stays false until the line is ready
    // and flushed.
    fd_ = fd;
    diagnostic_ = QString::asprintf("Success opening port hCom=%x", static_cast<unsigned>(fd_));
    std::this_thread::sleep_for(milliseconds(2));

    if (!ConfigureLine(pseudoTerminal))
        return FailOpen(path);
    // What the line still holds from before (the unit's reply to a program
    // killed in the middle of an exchange) would be read as the first reply.
    tcflush(fd_, TCIOFLUSH);

    diagnostic_ += QStringLiteral("\nSuccess Init RS232");
    diagnostic_.truncate(kMaxDiagnosticChars);
    open_ = true;
    return true;
}

QString Rs232Port::StoredLineSettings() const {
    return QStringLiteral("BaudRate=%1, bParityCheck=%2, ParityType=%3, NumStopBits=%4")
        .arg(BaudRate)
        .arg(bParityCheck)
        .arg(ParityType)
        .arg(NumStopBits);
}

// Changes a copy of the current settings, applies it and then compares what the driver reports
// back. It does not close the descriptor on failure; that is left to FailOpen.
bool Rs232Port::ConfigureLine(bool pseudoTerminal) {
    termios current{};
    if (tcgetattr(fd_, &current) != 0) {
        const int err = errno;
        // Some devices answer EINVAL instead of ENOTTY when they are no terminal; both get the
        // same words, while the diagnostic keeps the real code.
        failureReason_ = OpenFailureWords(DevicePath(), err == EINVAL ? ENOTTY : err);
        diagnostic_ += QString::asprintf("\nGetComState-bad. LastError=%x", err) +
                       QStringLiteral(" (%1)").arg(file_io::ErrorText(err));
        return false;
    }
    diagnostic_ += QStringLiteral("\nGetComState=Success\nFirst DCB: ") +
                   DcbText(serialdev::Describe(current, SpeedOf(fd_, current)));

    int err = 0;
    QString detail;
    termios wanted = current;
    bool customSpeed = false;
    if (BaudRate <= 0) {
        err = EINVAL;
        detail = QCoreApplication::translate("Rs232Port", "нет скорости линии %1").arg(BaudRate);
    } else if (!serialdev::SetLineMode(wanted, ParityType, bParityCheck, NumStopBits)) {
        err = errno;
        detail = QCoreApplication::translate("Rs232Port", serialdev::LineModeRefusal(NumStopBits));
    } else {
        // A pseudo-terminal has no parity: its driver drops the flag, and the C
        // library then reports the whole setting as refused.
        if (pseudoTerminal)
            wanted.c_cflag &= ~(PARENB | PARODD);
        // A speed without a termios code is remembered here and set in a separate step, after
        // tcsetattr has applied the rest.
        customSpeed = !serialdev::SetStandardSpeed(wanted, BaudRate);
        if (tcsetattr(fd_, TCSANOW, &wanted) != 0 ||
            (customSpeed && !serialdev::SetCustomSpeed(fd_, BaudRate))) {
            err = errno;
        }
    }
    if (err == 0) {
        // Clears DTR and RTS, so both modem outputs are left inactive once the port is configured.
        int lines = TIOCM_DTR | TIOCM_RTS;
        // A pseudo-terminal has no modem lines and refuses the call.
        if (ioctl(fd_, TIOCMBIC, &lines) != 0 && errno != ENOTTY && errno != EINVAL)
            err = errno;
    }
    // tcsetattr reports success when any of the changes could be made, so the result has to be
    // read back to be believed.
    termios applied{};
    if (err == 0 && tcgetattr(fd_, &applied) != 0)
        err = errno;
    serialdev::LineCodes got;
    if (err == 0) {
        got = serialdev::Describe(applied, SpeedOf(fd_, applied));
        const serialdev::LineCodes asked = serialdev::Describe(wanted, BaudRate);
        // Drivers derive speeds from a divider and may miss slightly: for 9600 a deviation up to
        // 288 passes, so 9312 to 9888 is accepted.
        const bool speedOk =
            std::abs(got.baudRate - BaudRate) <= kSpeedTolerance * static_cast<double>(BaudRate);
        if (got.byteSize != asked.byteSize || got.stopBits != asked.stopBits ||
            got.parity != asked.parity || !speedOk) {
            err = EINVAL;
            detail = QCoreApplication::translate("Rs232Port", "устройство оставило %1")
                         .arg(DcbText(got));
        }
    }
    if (err != 0) {
        diagnostic_ += QString::asprintf("\nSetComState-bad. LastError=%x", err) +
                       QStringLiteral(" (%1)").arg(file_io::ErrorText(err)) +
                       (detail.isEmpty() ? QString() : QStringLiteral("; ") + detail);
        failureReason_ =
            QCoreApplication::translate(
                "Rs232Port", "%1: драйвер не принял сохранённые настройки линии (%2): %3")
                .arg(DevicePath(), StoredLineSettings(),
                     detail.isEmpty() ? file_io::ErrorText(err) : detail);
        return false;
    }
    diagnostic_ += QStringLiteral("\nSetComState=Success\nSecond DCB: ") + DcbText(got);

    // The timeouts are kept by poll() on a non-blocking descriptor, so that no
    // read or write can block past its deadline.
    const int flags = fcntl(fd_, F_GETFL);
    // The existing flags are read first and kept, since F_SETFL replaces the whole set.
    if (flags < 0 || fcntl(fd_, F_SETFL, flags | O_NONBLOCK) != 0) {
        const int e = errno;
        diagnostic_ += QString::asprintf("\nSetComTimes or Events-bad. LastError=%x", e) +
                       QStringLiteral(" (%1)").arg(file_io::ErrorText(e));
        return false;
    }
    return true;
}

// Sends in as many pieces as the driver accepts. True means the driver took all the bytes, not
// that they have left the line or reached the unit.
bool Rs232Port::Write(std::size_t count, const std::uint8_t* bytes) {
    if (!open_ && !Open(false))
        return false;
    // An empty write still opens the port, so its result tells whether the device can be opened.
    if (count == 0)
        return true;
    if (bytes == nullptr)
        return false;

    // One deadline for the whole buffer, fixed after any opening, so the time spent in Open does
    // not count.
    const auto deadline =
        DeadlineAfter(Clock::now(), kWriteTotalConstant, kWriteTotalMultiplier, count);
    std::size_t sent = 0;
    while (sent < count) {
        const ssize_t r = ::write(fd_, bytes + sent, count - sent);
        if (r > 0) {
            sent += static_cast<std::size_t>(r);
            continue;
        }
        if (r < 0 && errno == EINTR)
            continue;
        // A full output buffer is the one error worth waiting out; when the wait fails or another
        // error comes, the loop ends with `sent` short.
        if (r < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
            WaitUntil(fd_, POLLOUT, deadline) == WaitResult::kReady) {
            continue;
        }
        break;
    }
    if (sent == count)
        return true;
    // Part of a frame may already be out, so the port is closed and the next exchange starts on a
    // newly opened, flushed line.
    Close();
    return false;
}

// Collects exactly `count` data bytes under two limits, the total time and the gap between
// arrivals. After a failure the buffer may hold the first part of the reply and must not be used.
bool Rs232Port::Read(std::size_t count, std::uint8_t* buffer) {
    if (!open_ && !Open(false))
        return false;
    if (count == 0)
        return true;
    if (buffer == nullptr)
        return false;

    enum class Outcome { kDone, kFailed, kHangUp };
    const auto total = DeadlineAfter(Clock::now(), kReadTotalConstant, kReadTotalMultiplier, count);
    // The gap limit starts with the first byte.
    auto gapDeadline = Clock::time_point::max();
    MarkedInput marks;
    std::size_t got = 0;
    bool damaged = false;  // a byte arrived with a parity or framing error
    Outcome outcome = Outcome::kDone;
    while (got < count && outcome == Outcome::kDone) {
        // The earlier limit counts. For 10 bytes the total is 1000 ms; if the last chunk came at
        // 200 ms, silence ends the read at about 700 ms.
        const WaitResult w = WaitUntil(fd_, POLLIN, std::min(total, gapDeadline));
        if (w != WaitResult::kReady) {
            outcome = (w == WaitResult::kTimeout) ? Outcome::kFailed : Outcome::kHangUp;
            break;
        }
        std::uint8_t raw[256];
        // Each raw byte gives at most one data byte, so this never takes bytes
        // beyond the requested count from the device.
        const std::size_t want =
            std::min(marks.Pending() ? std::size_t{1} : count - got, sizeof raw);
        // Bytes that belong to an error mark yield no data, so a round may add less to `got` than
        // it read, and the loop asks again for the rest.
        const ssize_t r = ::read(fd_, raw, want);
        if (r < 0) {
            const int err = errno;
            if (err == EINTR || err == EAGAIN || err == EWOULDBLOCK)
                continue;
            outcome = IsHangUpError(err) ? Outcome::kHangUp : Outcome::kFailed;
            break;
        }
        if (r == 0) {
            // Zero bytes right after poll() reported input means end of file, as when a device has
            // been unplugged.
            outcome = Outcome::kHangUp;
            break;
        }
        // Renewed after each chunk, so a slow but steady reply is bounded by the total alone.
        gapDeadline = Clock::now() + milliseconds(kReadInterval);
        for (ssize_t i = 0; i < r; ++i) {
            std::uint8_t data = 0;
            const MarkedInput::Step step = marks.Take(raw[i], data);
            if (step == MarkedInput::Step::kData) {
                buffer[got++] = data;
            } else if (step == MarkedInput::Step::kLineError) {
                // One damaged byte spoils the whole reply; the rest of this chunk is dropped and
                // the tail still in the driver is flushed below.
                damaged = true;
                outcome = Outcome::kFailed;
                break;
            }
        }
    }
    // Damage is tested before the count, because the first byte may be the bad one and `got` == 0
    // would then wrongly read as silence.
    if (outcome == Outcome::kDone)
        failureReason_.clear();
    else if (damaged)
        failureReason_ =
            QStringLiteral("the unit answered on %1 with damaged bytes (parity or framing errors)")
                .arg(DevicePath());
    else if (got == 0)
        failureReason_ =
            QCoreApplication::translate("Rs232Port", "%1: блок не отвечает").arg(DevicePath());
    else
        failureReason_ =
            QCoreApplication::translate("Rs232Port", "%1: ответ блока оборвался").arg(DevicePath());
    switch (outcome) {
        case Outcome::kDone:
            return true;
        case Outcome::kHangUp:
            // The device is gone and the descriptor stays dead; the next
            // exchange opens the device again.
            Close();
            return false;
        case Outcome::kFailed:
            // Late bytes of this reply would otherwise be taken for the start of the next one. The
            // port stays open, since the device itself still works.
            tcflush(fd_, TCIFLUSH);
            return false;
    }
    return false;
}
