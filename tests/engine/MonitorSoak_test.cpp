// The monitoring cycle for 10 000 polls against a simulated unit that spoils
// its replies in every way it knows. The unit's plant is frozen and stopped,
// so that every value it sends is known: the tank temperature changes every
// hundred polls, everything else stays as it was before the faults began.
#include "engine/MonitorCycle.h"
#include "engine/MonitorSink.h"
#include "files/DataLog.h"
#include "files/DocumentLog.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/Document.h"
#include "model/LogState.h"
#include "model/MonitoringState.h"
#include "model/UnitSettings.h"
#include "parameters/ParamTable.h"
#include "platform/Cp1251.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"
#include "tests/support/FileBytes.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <span>
#include <string>
#include <vector>

namespace {

constexpr int kPolls = 10000;
constexpr int kWarmUpPolls = 1000;
constexpr int kPollsPerTankValue = 100;
constexpr int kPollsWhileDown = 5;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kUnderAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kUnderAddressSanitizer = true;
#else
constexpr bool kUnderAddressSanitizer = false;
#endif
#else
constexpr bool kUnderAddressSanitizer = false;
#endif

// Resident memory of this process, in bytes.
long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The tank temperature the unit shows during the k-th stretch of polls, in °C:
// steps of 1/16 °C stay exact in the unit's words. Kept below the unit's
// limits so that no limit flag changes with it.
double TankValue(int k) {
    return 20.0 + (k % 64) / 16.0;
}

// The simulated unit's control channel reads numbers with a point.
std::string PointNumber(double value) {
    return QByteArray::number(value, 'f', 6).toStdString();
}

class FailureCount : public MonitorSink {
public:
    void SetStatusMessage(const QString&) override { ++failedPolls; }
    void OnLogWriteFailed(const QString&) override { ++logFailures; }
    int failedPolls = 0;
    int logFailures = 0;
};

// The live flags that come with a sample; a spoiled reply that got through
// would change them too.
struct Flags {
    std::uint8_t unitState, limit, alarm, adc, adcAlarm;
    bool operator==(const Flags&) const = default;
};
Flags FlagsOf(const Document& doc) {
    return {doc.Unit().Settings.UnitState, doc.Monitoring().LiveLimitFlags,
            doc.Monitoring().LiveAlarmFlags, doc.Monitoring().LiveAdcFlags,
            doc.Monitoring().LiveAdcAlarmFlags};
}

// A folder in memory when there is one: every log line is synced to disk, and
// ten thousand syncs on a real disk would measure the disk, not the cycle.
QString LogFolderBase() {
    return QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm")
                                                     : QDir::tempPath();
}

std::vector<std::string> DataLines(const QString& path) {
    const QString text = cp1251::Decode(FileBytes(path));
    std::vector<std::string> lines;
    for (const QString& line : text.split(QLatin1Char('\n')))
        lines.push_back(line.toStdString());
    // Start line and header first, then the data lines, then the stop line
    // and an empty line.
    EXPECT_GE(lines.size(), 5u);
    if (lines.size() < 5)
        return {};
    EXPECT_EQ(0u, lines[0].rfind("Start: ", 0));
    EXPECT_EQ(0u, lines[lines.size() - 3].rfind("Stop: ", 0));
    EXPECT_EQ("", lines[lines.size() - 2]);
    EXPECT_EQ("", lines.back());
    return {lines.begin() + 2, lines.end() - 3};
}

TEST(MonitorSoak, FaultyUnitForTenThousandPolls) {
    QTemporaryDir folder(LogFolderBase() + QStringLiteral("/korvel-soak-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString linkPath = folder.filePath(QStringLiteral("unit"));

    SimOptions options;
    options.quiet = true;
    options.seed = 20261222;
    SimUnit sim(options);
    ASSERT_TRUE(sim.StartPty(linkPath)) << sim.ErrorText().toStdString();
    auto control = [&sim](const std::string& command) {
        const QString reply = sim.Control(QString::fromStdString(command));
        ASSERT_TRUE(reply.startsWith(QLatin1String("ok")))
            << command << ": " << reply.toStdString();
    };
    // Stopped, the unit's outputs are zero whatever its regulators say.
    control("freeze on");
    control("statebits 0x01 0x01");
    control("set tank " + PointNumber(TankValue(0)));

    SettingsStore store;
    Rs232Port port(store);
    port.DeviceOverride = linkPath;
    BlockLink link(port);
    Document doc(store);
    doc.Monitoring().TimerPeriod = 1;
    doc.Monitoring().MonRetryNum = 3;
    doc.Monitoring().MonRetryPauseNum = 2;
    doc.Monitoring().bMonitoring = 1;
    FailureCount sink;
    MonitorCycle cycle(doc, &link, sink);

    // What the unit sends while nothing is spoiled.
    ASSERT_TRUE(WaitFor([&] {
        cycle.PollUnit();
        const DataSample& s = cycle.LastSample();
        return doc.Monitoring().bLinkOk == 1 && s.TankPwm == 0 && s.ValvePwm == 0 &&
               s.ResPwm3 == 0 && s.ResPwm4 == 0;
    })) << "the unit never answered with its outputs stopped";
    const DataSample reference = cycle.LastSample();
    const Flags referenceFlags = FlagsOf(doc);

    const ParamTable table;
    DataLog log;
    const QString logPath = folder.filePath(QStringLiteral("soak.log"));
    ASSERT_TRUE(log.Open(logPath, table)) << log.LastError().toStdString();
    document_log::Attach(doc.Log(), log);
    doc.Log().bLogOutput = 1;

    // The document keeps every accepted sample: its history is what the soak
    // checks, and the only memory that may grow.
    // The samples accepted since the soak began.
    struct Accepted {
        const SampleHistory& history;
        std::size_t first;
        std::size_t size() const { return history.size() - first; }
        const DataSample& operator[](std::size_t i) const { return history[first + i]; }
    };
    const std::size_t first = doc.Samples.size();
    auto accepted = [&doc, first] { return Accepted{doc.Samples, first}; };

    // Replies spoiled at once cost nothing; the ones the port has to wait
    // for cost it up to half a second each, so they come by count.
    // A reply that starts wrong costs the port a drain that waits its 500 ms;
    // a cut, gap or silent reply a timeout. Those are kept to a few dozen so
    // that the run stays within its time; a bad checksum costs nothing.
    control("fault checksum rate 0.03");
    control("fault garbage rate 0.0003");
    control("fault length rate 0.0003");
    control("fault cut rate 0.0005");

    const auto start = std::chrono::steady_clock::now();
    const std::uint64_t requestsBefore = sim.Requests();
    long residentAfterWarmUp = 0;
    std::size_t acceptedAtWarmUp = 0;
    int wrongValues = 0;
    int hangUps = 0;
    int pollsWhileDown = 0;
    double tankValue = TankValue(0);
    std::size_t checked = 0;
    for (int poll = 0; poll < kPolls; ++poll) {
        if (poll % kPollsPerTankValue == 0) {
            tankValue = TankValue(poll / kPollsPerTankValue);
            control("set tank " + PointNumber(tankValue));
        }
        if (poll % 1000 == 100)
            control("fault gap 1 600");
        if (poll % 1000 == 400)
            control("fault silent 1");
        if (poll % 2000 == 700)
            control("fault hangup 1 300");
        if (poll == kWarmUpPolls) {
            residentAfterWarmUp = ResidentBytes();
            acceptedAtWarmUp = accepted().size();
        }

        // A fast tick would spend thousands of polls inside one hang-up: a
        // few polls meet the missing line, then the tick waits for it.
        if (!sim.IsLineUp()) {
            if (pollsWhileDown == 0)
                ++hangUps;
            if (++pollsWhileDown > kPollsWhileDown) {
                ASSERT_TRUE(WaitFor([&] { return sim.IsLineUp(); }, std::chrono::seconds(5)))
                    << "the unit's line did not come back";
            }
        } else {
            pollsWhileDown = 0;
        }
        const Flags flagsBefore = FlagsOf(doc);
        cycle.Tick();

        for (; checked < accepted().size(); ++checked) {
            DataSample expected = reference;
            expected.Time = accepted()[checked].Time;
            expected.TankTemp = static_cast<std::int16_t>(std::lround(tankValue * 16));
            if (!(accepted()[checked] == expected) || !(FlagsOf(doc) == referenceFlags)) {
                ++wrongValues;
                ADD_FAILURE() << "poll " << poll << ": a sample the unit did not send, tank "
                              << accepted()[checked].TankTemp << " expected " << expected.TankTemp;
            }
        }
        if (doc.Monitoring().bLinkOk == 0) {
            // A failed poll leaves what the last good one brought.
            EXPECT_TRUE(FlagsOf(doc) == flagsBefore) << "poll " << poll;
        }
        if (wrongValues > 5)
            break;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long residentAtEnd = ResidentBytes();
    ASSERT_TRUE(document_log::Finish(doc.Log(), log));

    // Every accepted sample once, in order, and nothing else.
    const std::vector<std::string> lines = DataLines(logPath);
    ASSERT_EQ(accepted().size(), lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        ASSERT_EQ(FormatLogLine(accepted()[i], table).toStdString(), lines[i]) << "log line " << i;
        if (i > 0) {
            ASSERT_LT(accepted()[i - 1].Time, accepted()[i].Time);
        }
    }
    EXPECT_EQ(0, sink.logFailures);

    const int acceptedCount = static_cast<int>(accepted().size());
    // The reserved history takes up memory as it fills.
    const long historyGrowth =
        static_cast<long>((accepted().size() - acceptedAtWarmUp) * sizeof(DataSample));
    const long growth = residentAtEnd - residentAfterWarmUp - historyGrowth;
    std::printf(
        "soak: %d polls in %.1f s, %d samples accepted, %d polls failed, %d hang-ups, %llu "
        "requests served; resident memory %ld KiB after warm-up, %ld KiB at the end, of which "
        "%ld KiB the history\n",
        kPolls, seconds, acceptedCount, sink.failedPolls, hangUps,
        static_cast<unsigned long long>(sim.Requests() - requestsBefore),
        residentAfterWarmUp / 1024, residentAtEnd / 1024, historyGrowth / 1024);
    RecordProperty("polls", kPolls);
    RecordProperty("accepted", acceptedCount);
    RecordProperty("failed_polls", sink.failedPolls);
    RecordProperty("resident_growth_kib", static_cast<int>(growth / 1024));

    // The faults did happen, and most polls still went through.
    EXPECT_GT(sink.failedPolls, 100);
    EXPECT_GT(acceptedCount, kPolls / 2);
    EXPECT_GT(hangUps, 0);
    // The address sanitizer keeps freed memory aside on purpose; it checks
    // for leaks itself.
    if (!kUnderAddressSanitizer) {
        EXPECT_LT(growth, 256L * 1024)
            << "resident memory grew by " << growth / 1024 << " KiB besides the history";
    }
}

}  // namespace
