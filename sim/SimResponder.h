#pragma once

#include "sim/SimFaults.h"
#include "sim/SimFramer.h"
#include "sim/SimMemory.h"
#include "sim/SimOptions.h"
#include "sim/SimUnitLogic.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

// The simulated unit without its line: bytes in, replies out, at times the
// caller gives. Not thread-safe; SimUnit serialises the calls.
class SimResponder {
public:
    SimResponder(const SimOptions& options, std::int64_t nowMs);

    // Bytes received at `nowMs`; the replies to the requests they complete.
    std::vector<SimDelivery> Receive(std::span<const std::uint8_t> bytes, std::int64_t nowMs);
    // No bytes arrived until `nowMs`: a stalled partial request is dropped.
    std::vector<SimDelivery> Expire(std::int64_t nowMs);
    // When Expire has something to do.
    std::optional<std::int64_t> Deadline() const { return framer_.Deadline(); }

    // The line went away: a partial request is forgotten.
    void LineReset() { framer_.Clear(); }

    // One line of the control channel; returns the answer text.
    QString Control(const QString& line, std::int64_t nowMs);

    // A hang-up asked for by the control channel, in milliseconds.
    std::optional<int> TakeHangupRequest();
    void RequestHangup(int ms) { hangupRequest_ = ms; }
    // Messages for the operator (EEPROM file problems).
    QStringList TakeMessages();

    SimMemory& Memory() { return memory_; }
    SimUnitLogic& Logic() { return logic_; }
    SimFaults& Faults() { return faults_; }
    std::uint64_t Requests() const { return requests_; }
    std::uint64_t DroppedBytes() const { return framer_.DroppedBytes(); }
    // Runs the plant up to `nowMs`.
    void AdvanceTo(std::int64_t nowMs) { logic_.AdvanceTo(nowMs, memory_); }

private:
    SimDelivery Handle(const SimFramer::Frame& frame, std::int64_t nowMs);
    bool Commit();
    void LoadEeprom();

    QString eepromFile_;
    SimMemory memory_;
    std::vector<std::uint8_t> eeprom_;
    SimUnitLogic logic_;
    SimFramer framer_;
    SimFaults faults_;
    std::uint64_t requests_ = 0;
    std::optional<int> hangupRequest_;
    QStringList messages_;
};
