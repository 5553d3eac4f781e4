// The remote view with 64 open streams on loopback.
//
// BM_ServeSampleFanout: the time from a sample's hand-over to the server
// (RemoteServer::Publish, as the monitoring calls it) until the last of the
// 64 stream clients has read its event: median_publish_us and
// slowest_publish_us over the iterations.
// BM_ServePublisherGap: the thread that hands the samples over (the window's
// GUI thread in the program) runs a 5 ms timer, as bench_gui_stall does, and
// publishes a sample every 50 ms to 64 streams, one of whose clients never
// reads; longest_gap_ms is the longest gap between two timer events.
// BM_ServePollHostTime/0 and /1: the host time of one monitoring poll over a
// pty to the simulated unit (as bench_poll measures it), without the server
// and with it handing each poll's sample to 64 reading streams.
// BM_ServeRequestWhileTrickled: an authorised GET /api/v1/state from
// 127.0.0.2 while 256 trickling connections from 127.0.0.1 are held (each
// sends one byte of a request head every 200 ms, and one the server closes
// is opened again at once): median_request_ms and slowest_request_ms, from
// connect to the answer's last byte. The goal is under 100 ms.
#include "bench/BenchStreams.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "platform/SettingsStore.h"
#include "remote/RemoteServer.h"
#include "sim/SimUnit.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace {

// BM_ServePublisherGap reaches this number with 63 reading clients and one that is left unread, so
// WaitForViewers() can wait for the same total there.
constexpr int kStreams = 64;

// Builds a made-up sample whose number StreamClients later finds again in the event's text.
// TankTemp takes the number modulo 1000 to stay within 16 bits, so sample 1234 gives 234.
RemoteState Sample(long long number) {
    RemoteState state;
    state.sample = number;
    state.hasSample = true;
    state.time = QDateTime::currentDateTime();
    state.seconds = static_cast<int>(number);
    state.raw.Time = static_cast<int>(number);
    state.raw.TankTemp = static_cast<std::int16_t>(number % 1000);
    state.link = QStringLiteral("ok");
    state.state = QStringLiteral("Норма");
    for (int p = 0; p < 8; ++p)
        state.values.push_back({p, QStringLiteral("Параметр %1").arg(p), QStringLiteral("#000000"),
                                static_cast<double>(number + p), QStringLiteral("°C")});
    return state;
}

// 64 stream clients read on a thread of their own; each counts the sample
// number the benchmark waits for when its event has arrived.
class StreamClients {
public:
    // The reader starts only after the last stream is opened, because Read() copies fds_ once and
    // would miss later ones. A stream that failed to open stays in the list as a negative number,
    // which poll() ignores and Ok() reports.
    StreamClients(quint16 port, int count) : buffers_(static_cast<std::size_t>(count)) {
        for (int k = 0; k < count; ++k)
            fds_.push_back(OpenStream(port, k));
        reader_ = std::thread([this] { Read(); });
    }
    // The reader is joined before the descriptors are closed, so it cannot read from a number that
    // has been closed or given to another socket.
    ~StreamClients() {
        stop_ = true;
        reader_.join();
        for (int fd : fds_)
            ::close(fd);
    }
    bool Ok() const {
        return std::none_of(fds_.begin(), fds_.end(), [](int fd) { return fd < 0; });
    }
    // Call this before publishing the sample: an event read while an older number is awaited is
    // dropped uncounted. The count is cleared first, since in the other order an event for the new
    // number could be counted and then wiped.
    void Expect(long long number) {
        arrived_ = 0;
        awaited_ = number;
    }
    int Arrived() const { return arrived_.load(); }

private:
    void Read() {
        std::vector<pollfd> polls;
        for (int fd : fds_)
            polls.push_back({fd, POLLIN, 0});
        char chunk[65536];
        while (!stop_) {
            // A timeout brings the loop back to stop_, so on quiet streams the destructor waits
            // about 50 ms at most.
            if (::poll(polls.data(), polls.size(), 50) <= 0)
                continue;
            for (std::size_t k = 0; k < polls.size(); ++k) {
                if (!(polls[k].revents & POLLIN))
                    continue;
                // One read for each ready stream in a round. What does not fit in the chunk makes
                // the next poll() return at once.
                const ssize_t n = ::read(polls[k].fd, chunk, sizeof chunk);
                if (n > 0)
                    Take(buffers_[k], chunk, static_cast<std::size_t>(n));
            }
        }
    }
    // A blank line ends an event. One read may hold part of an event or several: a part stays in
    // the buffer until the rest arrives, and the loop takes whole events off the front.
    void Take(std::string& buffer, const char* data, std::size_t size) {
        buffer.append(data, size);
        std::size_t end;
        while ((end = buffer.find("\n\n")) != std::string::npos) {
            // The search runs over the whole buffer, so a hit past `end` belongs to a later event
            // and must not count for this one.
            const std::size_t at = buffer.find("\"sample\":");
            // The key with its quotes and colon is 9 characters long, so atoll starts at the
            // digits: in "sample":42, it reads 42 and stops at the comma.
            if (at != std::string::npos && at < end &&
                std::atoll(buffer.c_str() + at + 9) == awaited_.load())
                ++arrived_;
            buffer.erase(0, end + 2);
        }
    }

    std::vector<int> fds_;
    std::vector<std::string> buffers_;
    std::thread reader_;
    std::atomic<bool> stop_{false};
    // Where Expect() is not called, this stays at -1, which no published sample carries, and the
    // clients merely drain their streams.
    std::atomic<long long> awaited_{-1};
    std::atomic<int> arrived_{0};
};

// Asks the server for its own count every millisecond, for 10 seconds at most. The streams must be
// counted before the first Publish(), as the fan-out benchmark then waits until every client has
// that sample.
bool WaitForViewers(const RemoteServer& server, int count) {
    QElapsedTimer timer;
    timer.start();
    while (server.Viewers() < count && timer.elapsed() < 10000)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server.Viewers() >= count;
}

void BM_ServeSampleFanout(benchmark::State& state) {
    RemoteServer server(RemoteConfig{});
    QString error;
    if (!server.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Declared after the server, so that on return the clients stop reading and close their
    // streams before the server is destroyed.
    StreamClients clients(server.Port(), kStreams);
    if (!clients.Ok() || !WaitForViewers(server, kStreams)) {
        state.SkipWithError("the streams did not open");
        return;
    }
    std::vector<double> micros;
    long long number = 1;
    for (auto _ : state) {
        ++number;
        // Built before the clock is read, so the two counters leave out the making of its strings;
        // the iteration time of the benchmark includes it.
        const RemoteState sample = Sample(number);
        clients.Expect(number);
        const auto start = std::chrono::steady_clock::now();
        server.Publish(sample);
        // Yields instead of sleeping, because a sleep would round the measured time up to its own
        // length.
        while (clients.Arrived() < kStreams)
            std::this_thread::yield();
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                .count());
    }
    // With 500 values the median taken is index 250, the upper of the two middle ones.
    std::sort(micros.begin(), micros.end());
    state.counters["median_publish_us"] = micros[micros.size() / 2];
    state.counters["slowest_publish_us"] = micros.back();
}
// Wall time is what counts here, since reading the events happens on another thread.
BENCHMARK(BM_ServeSampleFanout)->Unit(benchmark::kMicrosecond)->Iterations(500)->UseRealTime();

void BM_ServePublisherGap(benchmark::State& state) {
    RemoteServer server(RemoteConfig{});
    QString error;
    if (!server.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    StreamClients clients(server.Port(), kStreams - 1);
    // Takes index 63, the one after the 0 to 62 that StreamClients passes.
    const int idle = OpenStream(server.Port(), kStreams - 1);  // never read
    if (!clients.Ok() || idle < 0 || !WaitForViewers(server, kStreams)) {
        state.SkipWithError("the streams did not open");
        return;
    }
    for (auto _ : state) {
        // One iteration is a fixed 3 seconds of event loop, room for about 60 samples and 600
        // ticks.
        QEventLoop loop;
        QElapsedTimer sinceLast;
        qint64 longest = 0;
        long long number = 1;
        QTimer tick;
        // A precise timer keeps to the millisecond, so a long gap comes from a held-up thread and
        // not from timer slack.
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout,
                         [&] { longest = std::max(longest, sinceLast.restart()); });
        QTimer publish;
        // Runs on the same thread as the tick, so any time spent building or publishing a sample
        // delays the next tick and shows in `longest`.
        QObject::connect(&publish, &QTimer::timeout, [&] { server.Publish(Sample(++number)); });
        QTimer::singleShot(3000, &loop, &QEventLoop::quit);
        // Must run before the first tick, as restart() is undefined on a timer that was never
        // started.
        sinceLast.start();
        tick.start(5);
        publish.start(50);
        loop.exec();
        state.counters["longest_gap_ms"] = static_cast<double>(longest);
    }
    ::close(idle);
}
BENCHMARK(BM_ServePublisherGap)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_ServePollHostTime(benchmark::State& state) {
    const bool serving = state.range(0) != 0;
    // The settings live in a temporary folder, declared before the store so that it is removed
    // after the store is gone.
    QTemporaryDir dir;
    SettingsStore store(dir.filePath("Korvel.conf"));
    SimOptions options;
    options.quiet = true;
    SimUnit unit(options);
    if (!unit.StartPty()) {
        state.SkipWithError("no pty");
        return;
    }
    // Left empty for argument 0, so that run has no server at all. The clients are declared after
    // the server and so are destroyed first.
    std::optional<RemoteServer> server;
    std::unique_ptr<StreamClients> clients;
    if (serving) {
        server.emplace(RemoteConfig{});
        QString error;
        if (!server->Start(error)) {
            state.SkipWithError(error.toStdString().c_str());
            return;
        }
        clients = std::make_unique<StreamClients>(server->Port(), kStreams);
        if (!clients->Ok() || !WaitForViewers(*server, kStreams)) {
            state.SkipWithError("the streams did not open");
            return;
        }
    }
    // Held by pointer so that it can be closed ahead of the unit at the end.
    auto port = std::make_unique<Rs232Port>(store);
    port->DeviceOverride = unit.DevicePath();
    BlockLink link(*port);
    // The array sizes are also the lengths asked for in ReadBlock, 33 bytes a poll in all, so
    // changing one changes the request.
    std::array<std::uint8_t, 9> status{};
    std::array<std::uint8_t, 14> measures{};
    std::array<std::uint8_t, 10> adc{};
    long long number = 1;
    for (auto _ : state) {
        // The first block that fails ends the poll; the blocks after it are not asked for.
        const bool ok = link.ReadBlock(7, status.size(), status.data()) &&
                        link.ReadBlock(8, measures.size(), measures.data()) &&
                        link.ReadBlock(10, adc.size(), adc.data());
        if (!ok) {
            // Leaves the loop instead of returning, so that the port and the unit are still shut
            // down below.
            state.SkipWithError("a poll failed");
            break;
        }
        // Inside the timed loop on purpose: the difference between /1 and /0 is what serving adds
        // to a poll.
        if (server)
            server->Publish(Sample(++number));
    }
    // The port goes before the unit whose pty it uses. The link was built on this port and must
    // not be used from here on.
    port.reset();
    unit.Stop();
}
BENCHMARK(BM_ServePollHostTime)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->UseRealTime();

// 256 connections from 127.0.0.1 that never finish their request: a thread
// sends each one byte every 200 ms and opens again those the server closed.
class Tricklers {
public:
    // Each slot starts at -1, so the first round of Run() opens all the connections.
    explicit Tricklers(quint16 port) : port_(port), fds_(kCount, -1) {
        thread_ = std::thread([this] { Run(); });
    }
    ~Tricklers() {
        stop_ = true;
        thread_.join();
        for (int fd : fds_)
            ::close(fd);
    }

private:
    static constexpr int kCount = 256;

    void Run() {
        while (!stop_) {
            // Taken by reference, so that a new connection replaces the old one in its slot. A
            // failed Connect() leaves -1 there and is tried again in the next round.
            for (int& fd : fds_) {
                if (fd < 0 || !StillOpen(fd)) {
                    ::close(fd);
                    fd = Connect();
                }
                // MSG_NOSIGNAL keeps a connection the server has closed from ending the process
                // with SIGPIPE, and MSG_DONTWAIT keeps a full one from holding up the others.
                if (fd >= 0)
                    ::send(fd, "G", 1, MSG_NOSIGNAL | MSG_DONTWAIT);
            }
            // The 200 ms are slept in 20 slices of 10 ms, so the destructor need not wait out the
            // whole pause.
            for (int k = 0; k < 20 && !stop_; ++k)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // With nothing to read the connection counts as open. Otherwise recv() tells an answer (above
    // 0, thrown away) from a close (0) or an error (-1). An answer followed by a close is
    // therefore noticed one round later.
    static bool StillOpen(int fd) {
        pollfd poll{fd, POLLIN, 0};
        if (::poll(&poll, 1, 0) <= 0)
            return true;
        char chunk[512];
        return ::recv(fd, chunk, sizeof chunk, MSG_DONTWAIT) > 0;
    }
    int Connect() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port_);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    quint16 port_;
    std::vector<int> fds_;
    std::thread thread_;
    std::atomic<bool> stop_{false};
};

// GET /api/v1/state with the token from 127.0.0.2, to the answer's end; false
// when it failed.
bool AuthorisedRequest(quint16 port, const std::string& token) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in from{};
    from.sin_family = AF_INET;
    from.sin_addr.s_addr = htonl(0x7f000002);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // "Connection: close" matters: the reading loop below knows the end of the answer only by the
    // server closing the connection.
    const std::string request =
        "GET /api/v1/state HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port) +
        "\r\nAuthorization: Bearer " + token + "\r\nConnection: close\r\n\r\n";
    // Each step runs only if the one before it succeeded, and a request sent only in part counts
    // as failed.
    bool ok = ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof(from)) == 0 &&
              ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof(to)) == 0 &&
              ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                  static_cast<ssize_t>(request.size());
    std::string reply;
    char chunk[16384];
    ssize_t n = 0;
    while (ok && (n = ::recv(fd, chunk, sizeof chunk, 0)) > 0)
        reply.append(chunk, static_cast<std::size_t>(n));
    ::close(fd);
    // rfind from position 0 tests only the start of the reply. A 200 answer without a sample in it
    // is a failure too.
    return ok && reply.rfind("HTTP/1.1 200", 0) == 0 &&
           reply.find("\"sample\"") != std::string::npos;
}

void BM_ServeRequestWhileTrickled(benchmark::State& state) {
    RemoteConfig config;
    config.token = "00112233445566778899aabbccddeeff";
    RemoteServer server(config);
    QString error;
    if (!server.Start(error)) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    // Gives the server a state to report, since AuthorisedRequest() fails an answer that has no
    // sample.
    server.Publish(Sample(1));
    Tricklers tricklers(server.Port());
    // Let them take what the server gives them.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::vector<double> millis;
    for (auto _ : state) {
        // The time covers a whole connection, from creating the socket to closing it, as each
        // request opens its own.
        const auto start = std::chrono::steady_clock::now();
        if (!AuthorisedRequest(server.Port(), config.token.toStdString())) {
            state.SkipWithError("the authorised request was not answered");
            return;
        }
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_request_ms"] = millis[millis.size() / 2];
    state.counters["slowest_request_ms"] = millis.back();
}
BENCHMARK(BM_ServeRequestWhileTrickled)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200)
    ->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // The timers and the event loop of BM_ServePublisherGap need the application object, so it is
    // created before any benchmark runs.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
