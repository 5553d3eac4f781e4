#pragma once

#include "sim/SimRandom.h"

#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

enum class SimFaultKind {
    Silent,    // no reply at all
    Garbage,   // random bytes of the reply's length, never starting right
    Checksum,  // the last byte off by one
    Length,    // a wrong first (length) byte, the checksum still right
    Gap,       // a pause after the first byte, longer than the host waits
    Cut,       // only the first half of the reply
    Hangup,    // the line goes away, and comes back after a delay
};

// How a reply leaves the unit.
struct SimDelivery {
    std::vector<std::uint8_t> bytes;
    // With a gap, the bytes from this index on follow after gapMs.
    std::size_t gapAfter = 0;
    int gapMs = 0;
    // >= 0: after this reply the line hangs up for that many milliseconds.
    int hangupMs = -1;
    std::optional<SimFaultKind> fault;
};

// The faults the unit shows, each for the next N requests or at a rate. Every
// decision and every garbage byte comes from one generator seeded at
// construction, so the same seed and the same requests give the same faults.
class SimFaults {
public:
    static constexpr int kDefaultGapMs = 700;
    static constexpr int kDefaultHangupMs = 1000;
    static constexpr std::size_t kKindCount = 7;

    explicit SimFaults(std::uint32_t seed);

    // The next `count` requests get this fault.
    void SetCount(SimFaultKind kind, int count, int ms = 0);
    // Each request gets it with probability `rate` (0..1).
    void SetRate(SimFaultKind kind, double rate, int ms = 0);
    void Clear(SimFaultKind kind);
    void ClearAll();
    bool Any() const;

    // Decides the fault of the next request.
    std::optional<SimFaultKind> Next();
    // Shapes a reply by a fault from Next(). An empty reply stays empty unless
    // the fault is a hang-up.
    SimDelivery Shape(std::optional<SimFaultKind> fault, std::vector<std::uint8_t> reply);
    // Next() and Shape() in one.
    SimDelivery Apply(std::vector<std::uint8_t> reply) { return Shape(Next(), std::move(reply)); }
    // Silence and a hang-up mean the unit never heard the request.
    static bool LosesRequest(std::optional<SimFaultKind> fault);

    QString Describe() const;
    static std::optional<SimFaultKind> KindFromName(const QString& name);
    static const char* Name(SimFaultKind kind);

private:
    struct Rule {
        int count = 0;
        double rate = 0.0;
        int ms = 0;
    };
    void Mangle(SimFaultKind kind, const Rule& rule, SimDelivery& delivery);

    std::array<Rule, kKindCount> rules_{};
    SimRandom random_;
};
