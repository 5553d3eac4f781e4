#pragma once

#include "sim/SimPid.h"
#include "sim/SimPlant.h"
#include "sim/SimRandom.h"

#include <array>
#include <cstdint>

class SimMemory;

// The unit's own logic in real time: it measures the plant, runs the tank,
// reserve and valve regulators by their modes, checks the limits, raises the
// alarms, stops on an alarm or a lost computer when permitted, and keeps the
// live blocks 7, 8 and bytes 4..5 of block 10 up to date.
//
// Time advances in fixed steps, so the same seed and the same times give the
// same readings.
class SimUnitLogic {
public:
    static constexpr std::int64_t kStepMs = 100;
    // After a longer pause the plant jumps ahead instead of catching up.
    static constexpr std::int64_t kMaxCatchUpMs = 10 * 60 * 1000;
    static constexpr std::size_t kWordCount = 7;

    SimUnitLogic(std::uint32_t seed, std::int64_t startMs);

    // Runs the unit up to `nowMs` and writes the live bytes into `memory`.
    void AdvanceTo(std::int64_t nowMs, SimMemory& memory);
    // A request came from the computer.
    void NoteRequest(std::int64_t nowMs) { lastRequestMs_ = nowMs; }

    // Logic inputs 0..3.
    void SetInput(int index, bool active);
    // Bits 4..7: inputs 0..3.
    std::uint8_t Inputs() const { return inputs_; }

    SimPlant& Plant() { return plant_; }
    const SimPlant& Plant() const { return plant_; }
    const std::array<std::int16_t, kWordCount>& Words() const { return words_; }

private:
    void Step(SimMemory& memory, std::int64_t atMs);
    void Regulate(const SimMemory& memory, double dt);
    void DrawNoise();
    void Measure(const SimMemory& memory);
    void Supervise(SimMemory& memory, std::int64_t atMs);
    void Publish(SimMemory& memory) const;
    double Word(std::size_t index) const;

    SimPlant plant_;
    SimRandom random_;
    SimPid tankPid_;
    SimPid resPid_;
    SimPid valvePid_;
    std::array<std::uint8_t, 3> lastModes_{};
    std::array<std::int16_t, kWordCount> words_{};
    std::array<double, kWordCount> noise_{};
    double tankPwm_ = 0.0;
    double valvePwm_ = 0.0;
    double resPwm_ = 0.0;
    std::uint8_t inputs_ = 0;
    std::uint8_t limits_ = 0;
    std::uint8_t alarms_ = 0;
    std::uint8_t adcLimits_ = 0;
    std::uint8_t adcAlarms_ = 0;
    std::int64_t simMs_;
    std::int64_t lastRequestMs_;
};
