/*
 * Turns received bytes into replies: the framer cuts them into requests, and each request goes
 * through the plant logic, the fault source and the protocol, which share one unit memory. The
 * caller supplies the time, and the logic is advanced to it before a request or a control line is
 * carried out. Hang-ups and operator messages are not acted on here; they wait until the caller
 * takes them.
 */
#include "sim/SimResponder.h"

#include "sim/SimControl.h"
#include "sim/SimEepromFile.h"
#include "sim/SimProtocol.h"

#include <algorithm>

namespace {
// Clamps because a bare cast would wrap: 300 becomes 255 here, not 44, and -1 becomes 0, not 255.
std::uint8_t VersionByte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}
}  // namespace

SimResponder::SimResponder(const SimOptions& options, std::int64_t nowMs)
    : eepromFile_(options.eepromFile),
      memory_(VersionByte(options.fwMajor), VersionByte(options.fwMinor)),
      logic_(options.seed, nowMs),
      faults_(options.seed) {
    // The stored settings go in before the logic first runs, so that its first step already works
    // on them.
    LoadEeprom();
    eeprom_ = memory_.EepromImage();
    logic_.AdvanceTo(nowMs, memory_);
}

void SimResponder::LoadEeprom() {
    if (eepromFile_.isEmpty())
        return;
    QString error;
    bool missing = false;
    const auto image =
        SimEepromFile::Load(eepromFile_, SimMemory::kEepromImageSize, &error, &missing);
    if (image && memory_.LoadEepromImage(*image))
        return;
    if (missing) {
        messages_
            << QStringLiteral("%1: not there yet, starting from factory settings").arg(eepromFile_);
    } else {
        messages_ << QStringLiteral("%1; starting from factory settings").arg(error);
    }
}

std::vector<SimDelivery> SimResponder::Receive(std::span<const std::uint8_t> bytes,
                                               std::int64_t nowMs) {
    std::vector<SimDelivery> out;
    for (const SimFramer::Frame& frame : framer_.Push(bytes, nowMs)) {
        out.push_back(Handle(frame, nowMs));
    }
    return out;
}

std::vector<SimDelivery> SimResponder::Expire(std::int64_t nowMs) {
    std::vector<SimDelivery> out;
    for (const SimFramer::Frame& frame : framer_.Expire(nowMs))
        out.push_back(Handle(frame, nowMs));
    return out;
}

SimDelivery SimResponder::Handle(const SimFramer::Frame& frame, std::int64_t nowMs) {
    // Counted before the fault is drawn, so a request that the fault loses counts too.
    ++requests_;
    logic_.AdvanceTo(nowMs, memory_);
    const std::optional<SimFaultKind> fault = faults_.Next();
    if (SimFaults::LosesRequest(fault))
        return faults_.Shape(fault, {});

    // A lost request never gets this far: the logic is not told of it and its command is not
    // carried out.
    logic_.NoteRequest(nowMs);
    SimAnswer answer = SimProtocol::Answer(frame, memory_);
    if (answer.action == SimAnswer::Action::Commit && !Commit()) {
        answer.reply = SimProtocol::Refusal(frame[0]);
    }
    // What the request changed shows in the live blocks at once.
    logic_.AdvanceTo(nowMs, memory_);
    return faults_.Shape(fault, std::move(answer.reply));
}

// Without a file path the commit succeeds in memory alone. With one, the file is written first,
// and a failed save leaves eeprom_ as it was.
bool SimResponder::Commit() {
    std::vector<std::uint8_t> image = memory_.EepromImage();
    if (!eepromFile_.isEmpty()) {
        QString error;
        if (!SimEepromFile::Save(eepromFile_, image, &error)) {
            messages_ << QStringLiteral("EEPROM not stored: %1").arg(error);
            return false;
        }
    }
    eeprom_ = std::move(image);
    return true;
}

QString SimResponder::Control(const QString& line, std::int64_t nowMs) {
    // Brings the plant up to nowMs before the command reads or sets anything; the second call lets
    // the logic take up what the command changed.
    logic_.AdvanceTo(nowMs, memory_);
    SimControl control(
        {logic_, memory_, faults_, requests_, [this](int ms) { RequestHangup(ms); }});
    const QString answer = control.Execute(line);
    logic_.AdvanceTo(nowMs, memory_);
    return answer;
}

std::optional<int> SimResponder::TakeHangupRequest() {
    // Taking the request clears it, so one hang-up is carried out once. A newer request made
    // before that replaces the older one.
    std::optional<int> request = hangupRequest_;
    hangupRequest_.reset();
    return request;
}

QStringList SimResponder::TakeMessages() {
    QStringList messages;
    messages.swap(messages_);
    return messages;
}
