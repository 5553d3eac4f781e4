/*
 * Decides which fault the next request gets and reshapes the reply to show it. Next() walks the
 * rule table in the order of the kinds, spending counted rules before it tries rates, and Shape()
 * passes the reply to Mangle() with that kind's rule. Rate decisions and garbage bytes draw from
 * the same generator, so the order of Next() and Shape() calls is part of what a seed reproduces.
 */
#include "sim/SimFaults.h"

#include <QStringList>

#include <algorithm>

namespace {
// Indexed by the value of SimFaultKind, so the order here must follow the enum. Describe() prints
// these words and KindFromName() accepts them in either case.
constexpr std::array<const char*, SimFaults::kKindCount> kNames{
    "silent", "garbage", "checksum", "length", "gap", "cut", "hangup"};
// Seeds the fault generator apart from the plant's noise.
constexpr std::uint64_t kFaultStream = 0xFA017ull << 32;

std::size_t Index(SimFaultKind kind) {
    return static_cast<std::size_t>(kind);
}
}  // namespace

SimFaults::SimFaults(std::uint32_t seed) : random_(kFaultStream ^ seed) {}

// Replaces the kind's whole rule, so a count also ends a rate set before, and a count of 0 or less
// switches the fault off.
void SimFaults::SetCount(SimFaultKind kind, int count, int ms) {
    rules_[Index(kind)] = Rule{std::max(count, 0), 0.0, std::max(ms, 0)};
}

void SimFaults::SetRate(SimFaultKind kind, double rate, int ms) {
    rules_[Index(kind)] = Rule{0, std::clamp(rate, 0.0, 1.0), std::max(ms, 0)};
}

void SimFaults::Clear(SimFaultKind kind) {
    rules_[Index(kind)] = Rule{};
}

void SimFaults::ClearAll() {
    rules_.fill(Rule{});
}

bool SimFaults::Any() const {
    return std::any_of(rules_.begin(), rules_.end(),
                       [](const Rule& r) { return r.count > 0 || r.rate > 0.0; });
}

// Counted faults run out one kind after another: silent 2 and cut 1 give silent, silent, cut. No
// random number is drawn while a count is left.
std::optional<SimFaultKind> SimFaults::Next() {
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (rules_[i].count > 0) {
            --rules_[i].count;
            return static_cast<SimFaultKind>(i);
        }
    }
    // One draw for every rule with a rate, whichever fires, so that the
    // sequence of draws does not depend on the outcome.
    std::optional<SimFaultKind> chosen;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (rules_[i].rate <= 0.0)
            continue;
        const bool fires = random_.NextUnit() < rules_[i].rate;
        // The first kind that fires wins, so a later kind shows less often than its own rate: with
        // silent and cut both at 0.5, cut is chosen for about a quarter of the requests.
        if (fires && !chosen)
            chosen = static_cast<SimFaultKind>(i);
    }
    return chosen;
}

SimDelivery SimFaults::Shape(std::optional<SimFaultKind> fault, std::vector<std::uint8_t> reply) {
    SimDelivery delivery;
    delivery.bytes = std::move(reply);
    if (!fault)
        return delivery;
    delivery.fault = fault;
    // Next() lowers only the count, so a rule that has just spent its last one still holds its ms
    // here.
    Mangle(*fault, rules_[Index(*fault)], delivery);
    return delivery;
}

bool SimFaults::LosesRequest(std::optional<SimFaultKind> fault) {
    return fault == SimFaultKind::Silent || fault == SimFaultKind::Hangup;
}

void SimFaults::Mangle(SimFaultKind kind, const Rule& rule, SimDelivery& d) {
    std::vector<std::uint8_t>& b = d.bytes;
    // Comes before the test for an empty reply because the line must drop even when there was
    // nothing to send.
    if (kind == SimFaultKind::Hangup) {
        b.clear();
        d.hangupMs = rule.ms > 0 ? rule.ms : kDefaultHangupMs;
        return;
    }
    if (b.empty())
        return;
    switch (kind) {
        case SimFaultKind::Silent:
            b.clear();
            break;
        case SimFaultKind::Garbage: {
            const std::uint8_t right = b.front();
            for (std::uint8_t& byte : b)
                byte = random_.NextByte();
            // The draw can hit the right first byte by chance; XOR with a nonzero value is certain
            // to change it.
            if (b.front() == right)
                b.front() = static_cast<std::uint8_t>(right ^ 0x5A);
            break;
        }
        case SimFaultKind::Checksum:
            b.back() = static_cast<std::uint8_t>(b.back() + 1);
            break;
        case SimFaultKind::Length: {
            // A block reply's length byte, or an acknowledgement's first byte;
            // the last byte keeps the sum at 0xFF.
            const std::uint8_t delta = b.size() > 2 ? 0x01 : 0x10;
            // With more than two bytes, a first byte 0x0F and a last byte 0x30 become 0x10 and
            // 0x2F, and their sum stays 0x3F.
            b.front() = static_cast<std::uint8_t>(b.front() + delta);
            b.back() = static_cast<std::uint8_t>(b.back() - delta);
            break;
        }
        case SimFaultKind::Gap:
            d.gapAfter = 1;
            d.gapMs = rule.ms > 0 ? rule.ms : kDefaultGapMs;
            break;
        case SimFaultKind::Cut:
            // Nine bytes are cut to 4; a single byte is kept, so this fault never turns into
            // silence.
            b.resize(std::max<std::size_t>(1, b.size() / 2));
            break;
        case SimFaultKind::Hangup:
            break;
    }
}

// Lists the active rules, for example "silent 2, gap rate 0.1 900ms". A duration left at 0 is not
// printed, even where a default applies.
QString SimFaults::Describe() const {
    QStringList parts;
    for (std::size_t i = 0; i < kKindCount; ++i) {
        const Rule& r = rules_[i];
        QString ms = r.ms > 0 ? QStringLiteral(" %1ms").arg(r.ms) : QString();
        if (r.count > 0)
            parts << QStringLiteral("%1 %2%3").arg(kNames[i]).arg(r.count).arg(ms);
        if (r.rate > 0.0) {
            parts << QStringLiteral("%1 rate %2%3").arg(kNames[i]).arg(r.rate).arg(ms);
        }
    }
    return parts.isEmpty() ? QStringLiteral("none") : parts.join(QStringLiteral(", "));
}

std::optional<SimFaultKind> SimFaults::KindFromName(const QString& name) {
    for (std::size_t i = 0; i < kKindCount; ++i) {
        if (name.compare(QLatin1String(kNames[i]), Qt::CaseInsensitive) == 0) {
            return static_cast<SimFaultKind>(i);
        }
    }
    return std::nullopt;
}

const char* SimFaults::Name(SimFaultKind kind) {
    return kNames[Index(kind)];
}
