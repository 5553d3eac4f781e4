/*
 * Serves a simulated unit on a pty or a serial port from one background thread. Each round of that
 * thread applies a requested hang-up, reopens a line that is due, expires a stalled request,
 * writes the reply bytes that are due, and then sleeps in ppoll until the line, a deadline or the
 * wake descriptor stirs. What it reads goes to the responder, and the resulting deliveries go to
 * the transmitter or hang the line up. The public methods share this state under one mutex, which
 * is released during the sleep, and Control writes to the wake descriptor to end that sleep early.
 */
#include "sim/SimUnit.h"

#include "sim/SimPty.h"
#include "sim/SimResponder.h"
#include "sim/SimSerialDevice.h"
#include "sim/SimSymlink.h"
#include "sim/SimTransmitter.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>
#include <thread>

namespace {
constexpr std::int64_t kNsPerMs = 1000000;
// After the line fails on its own (a real port unplugged), the next try.
constexpr int kRetryMs = 1000;
constexpr int kMinBaud = 50;
constexpr int kMaxBaud = 4000000;

std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

struct SimUnit::Impl {
    // The byte time allows 12 bits a byte: at 9600 baud 12 * 1000000000 / 9600 gives 1250000 ns,
    // or 1.25 ms. Without pacing it is 0 and replies leave at once. The responder counts in
    // milliseconds, the transmitter in nanoseconds, both from the same steady clock.
    explicit Impl(const SimOptions& o)
        : options(o),
          responder(o, NowNs() / kNsPerMs),
          transmitter(o.emulateBaud && o.baud > 0 ? 12 * 1000000000ll / o.baud : 0),
          wakeFd(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Impl() {
        if (wakeFd >= 0)
            ::close(wakeFd);
    }

    bool Start();
    void Serve();
    bool OpenLine();
    void CloseLine();
    void HangUp(int ms, std::int64_t nowNs);
    void Queue(const std::vector<SimDelivery>& deliveries, std::int64_t nowNs);
    void ReadLine(std::int64_t nowNs);
    void WriteDue(std::int64_t nowNs);
    void Report(const QString& text) const;
    void ReportMessages();
    // -1 while the line is closed.
    int LineFd() const { return usePty ? pty.Fd() : deviceFd; }

    const SimOptions options;
    mutable std::mutex mutex;  // guards everything below but the wake descriptor
    SimResponder responder;
    SimTransmitter transmitter;
    bool usePty = true;
    QString linkPath;
    QString serialPath;
    SimPty pty;
    int deviceFd = -1;
    QString slavePath;
    bool lineUp = false;
    // The last write took fewer bytes than were due; Serve then waits for POLLOUT instead of a due
    // time.
    bool blockedOnWrite = false;
    // Steady-clock time from which Serve may open the line again; it matters only while lineUp is
    // false.
    std::int64_t reopenAtNs = 0;
    QString error;

    int wakeFd;
    std::thread thread;
    // Atomic because Serve tests it without holding the mutex.
    std::atomic<bool> stopping{false};
};

void SimUnit::Impl::Report(const QString& text) const {
    if (options.quiet)
        return;
    std::fprintf(stderr, "korvel-unit-sim: %s\n", text.toLocal8Bit().constData());
}

void SimUnit::Impl::ReportMessages() {
    for (const QString& m : responder.TakeMessages())
        Report(m);
}

// The link is placed after the pty is open, since only then is the slave's path known. If that
// fails the pty is closed again, so a false return leaves no line half open.
bool SimUnit::Impl::OpenLine() {
    QString why;
    if (usePty) {
        if (!pty.Open(&why)) {
            error = why;
            return false;
        }
        if (!linkPath.isEmpty() && !SimSymlink::Place(linkPath, pty.SlavePath(), &why)) {
            pty.Close();
            error = why;
            return false;
        }
        slavePath = pty.SlavePath();
    } else {
        deviceFd =
            SimSerialDevice::Open(serialPath, options.baud, options.parity, options.stopBits, &why);
        if (deviceFd < 0) {
            error = why;
            return false;
        }
    }
    lineUp = true;
    blockedOnWrite = false;
    return true;
}

void SimUnit::Impl::CloseLine() {
    if (usePty) {
        // Has to come before pty.Close, which empties the slave path that Remove compares with the
        // link.
        SimSymlink::Remove(linkPath, pty.SlavePath());
        pty.Close();
        slavePath.clear();
    } else if (deviceFd >= 0) {
        ::close(deviceFd);
        deviceFd = -1;
    }
    lineUp = false;
    // Unsent reply bytes and a partial request belong to the old connection; kept, they would mix
    // with the first bytes of the next one.
    transmitter.Clear();
    responder.LineReset();
}

void SimUnit::Impl::HangUp(int ms, std::int64_t nowNs) {
    CloseLine();
    reopenAtNs = nowNs + std::int64_t{ms} * kNsPerMs;
    Report(QStringLiteral("line hung up for %1 ms").arg(ms));
}

void SimUnit::Impl::Queue(const std::vector<SimDelivery>& deliveries, std::int64_t nowNs) {
    for (const SimDelivery& d : deliveries) {
        // A negative hangupMs means no hang-up; 0 hangs up and lets the line reopen in the next
        // round. The deliveries after it are dropped, and so are replies still queued, because
        // CloseLine clears the transmitter.
        if (d.hangupMs >= 0) {
            HangUp(d.hangupMs, nowNs);
            return;
        }
        transmitter.Queue(d, nowNs);
    }
}

void SimUnit::Impl::ReadLine(std::int64_t nowNs) {
    // Input beyond 512 bytes is not lost: ppoll reports the descriptor readable again in the next
    // round.
    std::uint8_t buffer[512];
    const ssize_t n = ::read(LineFd(), buffer, sizeof buffer);
    if (n > 0) {
        Queue(responder.Receive(std::span<const std::uint8_t>(buffer, static_cast<std::size_t>(n)),
                                nowNs / kNsPerMs),
              nowNs);
        // The program may have marked the slave for exclusive use; see SimPty.
        if (usePty && lineUp)
            pty.ReleaseExclusive();
        return;
    }
    // Nothing to read at the moment, or a signal came in between; the line itself is still good.
    if (n < 0 && (errno == EAGAIN || errno == EINTR))
        return;
    // End of file or an error: the line is gone (an unplugged adapter).
    Report(QStringLiteral("line lost, trying again"));
    HangUp(kRetryMs, nowNs);
}

void SimUnit::Impl::WriteDue(std::int64_t nowNs) {
    const std::vector<std::uint8_t> due = transmitter.Due(nowNs);
    if (due.empty())
        return;
    const ssize_t n = ::write(LineFd(), due.data(), due.size());
    if (n < 0 && errno != EAGAIN && errno != EINTR) {
        Report(QStringLiteral("line lost, trying again"));
        HangUp(kRetryMs, nowNs);
        return;
    }
    // Only what the descriptor took leaves the queue. If 10 bytes are due and 4 are written, 6
    // stay queued and blockedOnWrite is set until a later write takes all that is due.
    if (n > 0)
        transmitter.Consume(static_cast<std::size_t>(n));
    blockedOnWrite = n < 0 || static_cast<std::size_t>(n) < due.size();
}

// The thread's loop. lineUp is tested again before each step because the step before may have hung
// the line up.
void SimUnit::Impl::Serve() {
    while (!stopping.load()) {
        pollfd fds[2] = {{wakeFd, POLLIN, 0}, {-1, 0, 0}};
        std::optional<std::int64_t> wakeAtNs;
        {
            std::lock_guard lock(mutex);
            const std::int64_t now = NowNs();
            // While the line is already down, a request only moves the time of reopening.
            if (const auto ms = responder.TakeHangupRequest()) {
                if (lineUp)
                    HangUp(*ms, now);
                else
                    reopenAtNs = now + std::int64_t{*ms} * kNsPerMs;
            }
            if (!lineUp && now >= reopenAtNs) {
                if (OpenLine()) {
                    Report(QStringLiteral("line back at %1").arg(usePty ? slavePath : serialPath));
                } else {
                    Report(error);
                    reopenAtNs = now + std::int64_t{kRetryMs} * kNsPerMs;
                }
            }
            if (lineUp) {
                Queue(responder.Expire(now / kNsPerMs), now);
            }
            if (lineUp) {
                WriteDue(now);
            }
            if (lineUp) {
                fds[1].fd = LineFd();
                // POLLOUT is asked for only after a short write. An idle line is nearly always
                // writable, so asking each time would end every wait at once.
                fds[1].events = POLLIN | (blockedOnWrite ? POLLOUT : 0);
                // While blocked, the next due time already lies in the past and would turn the
                // wait into a busy loop.
                if (!blockedOnWrite)
                    wakeAtNs = transmitter.NextDue();
                if (const auto deadline = responder.Deadline()) {
                    // Expire gets its time rounded down to whole milliseconds, and waking at the
                    // exact multiple still satisfies it: a last byte at 5 ms gives a deadline of
                    // 105 ms, and 105000000 ns converts back to 105.
                    const std::int64_t at = *deadline * kNsPerMs;
                    wakeAtNs = wakeAtNs ? std::min(*wakeAtNs, at) : at;
                }
            } else {
                wakeAtNs = reopenAtNs;
            }
            ReportMessages();
        }

        timespec timeout{};
        // A null timeout sleeps without limit, which is right when no byte, deadline or reopening
        // is pending.
        timespec* timeoutPtr = nullptr;
        if (wakeAtNs) {
            // A time already past gives 0, so ppoll only polls. A wait of 1250000000 ns splits
            // into 1 s and 250000000 ns.
            const std::int64_t wait = std::max<std::int64_t>(0, *wakeAtNs - NowNs());
            timeout.tv_sec = static_cast<time_t>(wait / 1000000000);
            timeout.tv_nsec = static_cast<long>(wait % 1000000000);
            timeoutPtr = &timeout;
        }
        const int ready = ppoll(fds, fds[1].fd >= 0 ? 2 : 1, timeoutPtr, nullptr);
        // After a failure such as an interrupting signal, revents says nothing useful, so the
        // round starts over.
        if (ready < 0)
            continue;
        // Reading resets the eventfd counter; left alone, it would stay readable and keep ppoll
        // from sleeping.
        if (fds[0].revents & POLLIN) {
            std::uint64_t count = 0;
            [[maybe_unused]] const ssize_t r = ::read(wakeFd, &count, sizeof count);
        }
        if (fds[1].fd >= 0 && fds[1].revents != 0) {
            std::lock_guard lock(mutex);
            const std::int64_t now = NowNs();
            if (lineUp && (fds[1].revents & POLLOUT))
                WriteDue(now);
            // POLLHUP and POLLERR go through ReadLine as well, whose read finds the end of file or
            // the error and schedules the retry.
            if (lineUp && (fds[1].revents & (POLLIN | POLLHUP | POLLERR)))
                ReadLine(now);
        }
    }
}

bool SimUnit::Impl::Start() {
    if (thread.joinable()) {
        error = QStringLiteral("already serving");
        return false;
    }
    if (wakeFd < 0) {
        error = QStringLiteral("eventfd failed");
        return false;
    }
    if (options.emulateBaud && (options.baud < kMinBaud || options.baud > kMaxBaud)) {
        error =
            QStringLiteral("rate %1 outside %2..%3").arg(options.baud).arg(kMinBaud).arg(kMaxBaud);
        return false;
    }
    {
        std::lock_guard lock(mutex);
        // Messages left by the responder's constructor, such as a missing EEPROM file, come out
        // even if the line then fails to open.
        ReportMessages();
        // The first opening runs on the caller's thread, so its failure is returned and no thread
        // starts. Later failures are retried by Serve.
        if (!OpenLine())
            return false;
    }
    // Lets the unit start again after a Stop, which leaves the flag set.
    stopping = false;
    thread = std::thread([this] { Serve(); });
    return true;
}

SimUnit::SimUnit(const SimOptions& options) : d_(std::make_unique<Impl>(options)) {}

SimUnit::~SimUnit() {
    Stop();
}

bool SimUnit::StartPty(const QString& linkPath) {
    std::unique_lock lock(d_->mutex);
    d_->usePty = true;
    d_->linkPath = linkPath;
    // Start locks the same mutex, which is not recursive.
    lock.unlock();
    return d_->Start();
}

bool SimUnit::StartDevice(const QString& devicePath) {
    std::unique_lock lock(d_->mutex);
    d_->usePty = false;
    d_->serialPath = devicePath;
    lock.unlock();
    return d_->Start();
}

void SimUnit::Stop() {
    if (d_->thread.joinable()) {
        // The flag is set before the wake-up, so that the woken loop sees it. The mutex is not
        // held during the join, because Serve may need it to finish its round.
        d_->stopping = true;
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(d_->wakeFd, &one, sizeof one);
        d_->thread.join();
    }
    std::lock_guard lock(d_->mutex);
    if (d_->lineUp)
        d_->CloseLine();
}

QString SimUnit::DevicePath() const {
    std::lock_guard lock(d_->mutex);
    if (!d_->usePty)
        return d_->serialPath;
    // The link keeps its name across hang-ups, while the slave path can change with each reopening
    // and is empty while the line is down.
    return d_->linkPath.isEmpty() ? d_->slavePath : d_->linkPath;
}

QString SimUnit::SlavePath() const {
    std::lock_guard lock(d_->mutex);
    return d_->slavePath;
}

bool SimUnit::IsLineUp() const {
    std::lock_guard lock(d_->mutex);
    return d_->lineUp;
}

QString SimUnit::Control(const QString& command) {
    QString answer;
    {
        std::lock_guard lock(d_->mutex);
        answer = d_->responder.Control(command, NowNs() / kNsPerMs);
    }
    // Serve may be asleep without a time limit; waking it lets a hang-up requested by the command
    // start at once.
    if (d_->wakeFd >= 0) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t w = ::write(d_->wakeFd, &one, sizeof one);
    }
    return answer;
}

std::uint64_t SimUnit::Requests() const {
    std::lock_guard lock(d_->mutex);
    return d_->responder.Requests();
}

QString SimUnit::ErrorText() const {
    std::lock_guard lock(d_->mutex);
    return d_->error;
}
