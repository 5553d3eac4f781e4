/*
 * Runs the unit's control loop against a simulated plant in fixed steps of 100 ms. AdvanceTo is
 * the way in: for each step that is due it turns the last measured words and the regulator records
 * in memory into PWM percentages, moves the plant on, draws noise, measures again and checks the
 * limits. It ends with one more measurement and check and then copies the results into the live
 * blocks. The stop bit in the memory's state ties the parts together: the limit check sets it,
 * regulation and publishing obey it. The regulators work from the rounded words, not from the
 * plant's exact values.
 */
#include "sim/SimUnitLogic.h"

#include "model/LittleEndian.h"
#include "sim/SimBlockLayout.h"
#include "sim/SimMemory.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
using L = SimBlockLayout;
using Q = SimPlant::Quantity;

// Fills only bits from 32 up, while the seed fills only the low 32, so the XOR in the constructor
// keeps different seeds different.
constexpr std::uint64_t kNoiseStream = 0x9A1A7ull << 32;

std::uint8_t Byte(const SimMemory& m, L::Place p) {
    return m.ReadBlock(p.block)[p.offset];
}
std::int16_t I16(const SimMemory& m, L::Place p) {
    return LittleEndian::GetI16(m.ReadBlock(p.block), p.offset);
}
float F32(const SimMemory& m, L::Place p) {
    return LittleEndian::GetF32(m.ReadBlock(p.block), p.offset);
}

// Rounds and saturates, so 40000 becomes 32767 instead of wrapping to a negative reading. NaN and
// infinity give 0, because converting them to an integer is undefined.
std::int16_t ToWord(double value) {
    if (!std::isfinite(value))
        return 0;
    const double limited = std::clamp(std::round(value), -32768.0, 32767.0);
    return static_cast<std::int16_t>(limited);
}

// A reading in 1/32 of an ADC count that the host shows as `value`.
double AdcWord(double value, std::int16_t offset, float scale) {
    // A scale near zero or not finite cannot be divided by; the word then stands for the bare
    // offset.
    if (!std::isfinite(scale) || std::fabs(scale) < 1e-9)
        return offset * 32.0;
    // Inverts (word / 32 - offset) * scale: value 10 with offset 4 and scale 0.5 gives (20 + 4) *
    // 32 = 768.
    return (value / scale + offset) * 32.0;
}

struct Regulator {
    std::uint8_t mode;
    std::int16_t setpoint;
    float kp, ki, kd;
};

Regulator ReadRegulator(const SimMemory& m, std::uint8_t block) {
    std::span<const std::uint8_t> b = m.ReadBlock(block);
    return Regulator{b[L::kRegMode], LittleEndian::GetI16(b, L::kRegSetpoint),
                     LittleEndian::GetF32(b, L::kRegKp), LittleEndian::GetF32(b, L::kRegKi),
                     LittleEndian::GetF32(b, L::kRegKd)};
}

// Only the low byte counts, capped at 100: 0x0132 gives 50, and -1, whose low byte is 255, gives
// 100.
double Percent(std::int16_t setpoint) {
    return std::min(100, setpoint & 0xFF);
}

double Pid(SimPid& pid, const Regulator& r, double error, double dt) {
    return pid.Update(error, r.kp, r.ki, r.kd, dt);
}
}  // namespace

SimUnitLogic::SimUnitLogic(std::uint32_t seed, std::int64_t startMs)
    : random_(kNoiseStream ^ seed), simMs_(startMs), lastRequestMs_(startMs) {}

void SimUnitLogic::SetInput(int index, bool active) {
    if (index < 0 || index > 3)
        return;
    // Inputs take bits 4..7, above the four temperature bits that Supervise adds: index 2 is 0x40.
    const auto bit = static_cast<std::uint8_t>(0x10 << index);
    inputs_ = static_cast<std::uint8_t>(active ? (inputs_ | bit) : (inputs_ & ~bit));
}

void SimUnitLogic::AdvanceTo(std::int64_t nowMs, SimMemory& memory) {
    // Caps the loop below at 6000 steps.
    if (nowMs - simMs_ > kMaxCatchUpMs)
        simMs_ = nowMs - kMaxCatchUpMs;
    // A remainder under one step waits for the next call: starting at 0, a call at 250 runs the
    // steps 100 and 200 and leaves simMs_ at 200.
    while (simMs_ + kStepMs <= nowMs) {
        simMs_ += kStepMs;
        Step(memory, simMs_);
    }
    // Values set from the control channel and new calibrations read at once.
    Measure(memory);
    // Takes nowMs rather than the last step's time, so a link timeout is noticed between steps
    // too.
    Supervise(memory, nowMs);
    Publish(memory);
}

// Regulate comes first, so each step acts on the words of the step before. Noise is drawn once a
// step and kept, so the extra Measure in AdvanceTo does not draw a new one.
void SimUnitLogic::Step(SimMemory& memory, std::int64_t atMs) {
    constexpr double dt = kStepMs / 1000.0;
    Regulate(memory, dt);
    plant_.Step(dt, tankPwm_, valvePwm_, resPwm_);
    DrawNoise();
    Measure(memory);
    Supervise(memory, atMs);
}

// The index mostly comes from a byte in memory that can hold any value; past the last word the
// reading is 0.
double SimUnitLogic::Word(std::size_t index) const {
    return index < words_.size() ? words_[index] : 0.0;
}

void SimUnitLogic::Regulate(const SimMemory& memory, double dt) {
    const Regulator tank = ReadRegulator(memory, L::kTankRegulator);
    const Regulator res = ReadRegulator(memory, L::kResRegulator);
    const Regulator valve = ReadRegulator(memory, L::kValveRegulator);
    const bool stopped = (memory.State() & L::kStopBit) != 0;
    const std::array<std::uint8_t, 3> modes{tank.mode, res.mode, valve.mode};
    // A regulator is reset on a mode change and at every stopped step, so that it does not resume
    // with what it gathered before.
    if (stopped || modes[0] != lastModes_[0])
        tankPid_.Reset();
    if (stopped || modes[1] != lastModes_[1])
        resPid_.Reset();
    if (stopped || modes[2] != lastModes_[2])
        valvePid_.Reset();
    lastModes_ = modes;
    if (stopped) {
        tankPwm_ = valvePwm_ = resPwm_ = 0.0;
        return;
    }

    const double tankTemp = Word(Byte(memory, L::kTankThermIndex)) / 16.0;
    const double dephTemp = Word(Byte(memory, L::kDephThermIndex)) / 16.0;
    const double colTemp = Word(Byte(memory, L::kColThermIndex)) / 16.0;
    const double resTemp = Word(Byte(memory, L::kResThermIndex)) / 16.0;
    const double pressRaw = words_[L::kPressWord] / 32.0;
    const double resAdcRaw = words_[L::kResAdcWord] / 32.0;

    switch (tank.mode) {
        case 1:
            tankPwm_ = Percent(tank.setpoint);
            break;
        case 2:
            // Mode 2 compares raw ADC counts; mode 3 compares degrees, with the setpoint held in
            // 1/16 °C.
            tankPwm_ = Pid(tankPid_, tank, tank.setpoint - pressRaw, dt);
            break;
        case 3:
            tankPwm_ = Pid(tankPid_, tank, tank.setpoint / 16.0 - tankTemp, dt);
            break;
        default:
            tankPwm_ = 0.0;
            break;
    }
    switch (res.mode) {
        case 1:
            resPwm_ = Percent(res.setpoint);
            break;
        case 2:
            resPwm_ = Pid(resPid_, res, res.setpoint - resAdcRaw, dt);
            break;
        case 3:
            resPwm_ = Pid(resPid_, res, res.setpoint / 16.0 - resTemp, dt);
            break;
        default:
            resPwm_ = 0.0;
            break;
    }
    // Opening the valve cools the dephlegmator.
    switch (valve.mode) {
        case 1:
            valvePwm_ = 100.0;
            break;
        case 2:
            valvePwm_ = Percent(valve.setpoint);
            break;
        case 3:
            // The error is reading minus setpoint, the reverse of the tank's mode 3, because a
            // warmer reading must open the valve further.
            valvePwm_ = Pid(valvePid_, valve, dephTemp - valve.setpoint / 16.0, dt);
            break;
        case 4:
            valvePwm_ = Pid(valvePid_, valve, colTemp - valve.setpoint / 16.0, dt);
            break;
        case 5:
            // Cooling lowers dephTemp and so widens the difference; a difference below the
            // setpoint therefore opens the valve.
            valvePwm_ = Pid(valvePid_, valve, valve.setpoint / 16.0 - (colTemp - dephTemp), dt);
            break;
        default:
            valvePwm_ = 0.0;
            break;
    }
}

void SimUnitLogic::DrawNoise() {
    // In counts of the words: 1/16 °C for thermometers, 1/32 count for the ADCs.
    const bool noisy = !plant_.Frozen();
    for (std::size_t i = 0; i < noise_.size(); ++i) {
        // Spread 1 gives -1..1 as a remainder of 3, spread 8 gives -8..8 as a remainder of 17.
        // Nothing is drawn while the plant is frozen, so the sequence resumes where it stood.
        const int spread = i < 4 ? 1 : 8;
        noise_[i] =
            noisy
                ? static_cast<double>(static_cast<int>(random_.Next() % (2 * spread + 1)) - spread)
                : 0.0;
    }
}

void SimUnitLogic::Measure(const SimMemory& memory) {
    // Asks Frozen again, since noise_ still holds the last step's draw when the plant is frozen
    // between steps.
    auto noise = [&](std::size_t word) { return plant_.Frozen() ? 0.0 : noise_[word]; };
    const double ambient = plant_.Get(Q::Ambient);
    std::array<double, 4> therm{ambient, ambient, ambient, ambient};
    // Where two roles name the same thermometer, the tank wins.
    const std::pair<L::Place, Q> roles[] = {{L::kResThermIndex, Q::Res},
                                            {L::kColThermIndex, Q::Col},
                                            {L::kDephThermIndex, Q::Deph},
                                            {L::kTankThermIndex, Q::Tank}};
    for (const auto& [place, quantity] : roles) {
        // An index above 3 is skipped here; a thermometer without a role reads ambient.
        const std::uint8_t index = Byte(memory, place);
        if (index < therm.size())
            therm[index] = plant_.Get(quantity);
    }
    for (std::size_t i = 0; i < therm.size(); ++i)
        words_[i] = ToWord(therm[i] * 16.0 + noise(i));
    words_[4] = 0;
    words_[L::kPressWord] = ToWord(AdcWord(plant_.Get(Q::Pressure), I16(memory, L::kPressAdcOffset),
                                           F32(memory, L::kPressAdcScale)) +
                                   noise(L::kPressWord));
    words_[L::kResAdcWord] = ToWord(AdcWord(plant_.Get(Q::ResAdc), I16(memory, L::kResAdcOffset),
                                            F32(memory, L::kResAdcScale)) +
                                    noise(L::kResAdcWord));
}

void SimUnitLogic::Supervise(SimMemory& memory, std::int64_t atMs) {
    const std::pair<L::Place, L::Place> temps[] = {{L::kTankThermIndex, L::kTankTempMax},
                                                   {L::kDephThermIndex, L::kDephTempMax},
                                                   {L::kColThermIndex, L::kColTempMax},
                                                   {L::kResThermIndex, L::kResTempMax}};
    std::uint8_t limits = inputs_;
    for (std::size_t bit = 0; bit < 4; ++bit) {
        // Reading and maximum are both in 1/16 °C, and a reading equal to its maximum is still
        // within the limit.
        const double value = Word(Byte(memory, temps[bit].first));
        if (value > I16(memory, temps[bit].second))
            limits |= static_cast<std::uint8_t>(1u << bit);
    }
    // Inversion comes before the alarm selection: limits 0x01 with invert flags 0x10 give 0x11,
    // and alarm flags 0x10 then leave 0x10.
    limits_ = static_cast<std::uint8_t>(limits ^ Byte(memory, L::kInvertFlags));
    alarms_ = static_cast<std::uint8_t>(limits_ & Byte(memory, L::kAlarmFlags));

    std::uint8_t adc = 0;
    // The maxima are whole ADC counts, the words 1/32 of a count.
    if (words_[L::kPressWord] > I16(memory, L::kTankPressMax) * 32)
        adc |= 0x01;
    if (words_[L::kResAdcWord] > I16(memory, L::kResAdcMax) * 32)
        adc |= 0x02;
    // The mask keeps the inversion from raising the six bits that stand for no limit.
    adcLimits_ = static_cast<std::uint8_t>((adc ^ Byte(memory, L::kAdcInvertFlags)) & 0x03);
    adcAlarms_ = static_cast<std::uint8_t>(adcLimits_ & Byte(memory, L::kAdcAlarmFlags));

    std::uint8_t state = memory.State();
    const bool alarm = alarms_ != 0 || adcAlarms_ != 0;
    // The alarm bit follows the present condition, while the stop bit is only set here and not
    // cleared, so a stop outlasts its cause.
    state = static_cast<std::uint8_t>(alarm ? (state | L::kAlarmBit) : (state & ~L::kAlarmBit));
    if (alarm && (state & L::kStopOnAlarmBit))
        state |= L::kStopBit;
    const int timeout = Byte(memory, L::kLinkLossTimeout);
    // The timeout is in seconds and 0 switches the check off; 5 stops the unit 5000 ms after
    // lastRequestMs_.
    if ((state & L::kStopOnLinkLossBit) && timeout > 0 &&
        atMs - lastRequestMs_ >= static_cast<std::int64_t>(timeout) * 1000) {
        state |= L::kStopBit;
    }
    memory.SetState(state);
}

void SimUnitLogic::Publish(SimMemory& memory) const {
    const bool stopped = (memory.State() & L::kStopBit) != 0;
    // Supervise can set the stop bit after Regulate has worked out new percentages; testing it
    // here publishes zeros at once.
    auto out = [&](double percent) {
        return stopped ? std::uint8_t{0}
                       : static_cast<std::uint8_t>(std::clamp(std::lround(percent), 0l, 100l));
    };
    std::span<std::uint8_t> state = memory.ReadBlock(L::kStateBlock);
    state[L::kStateByte] = memory.State();
    state[L::kStateLimits] = limits_;
    state[L::kStateAlarms] = alarms_;
    state[3] = 0;
    state[L::kStateInputs] = inputs_;
    state[L::kStateTankPwm] = out(tankPwm_);
    state[L::kStateValvePwm] = out(valvePwm_);
    state[L::kStateResPwm] = out(resPwm_);
    state[L::kStateResPwm3] = out(memory.ResPwm3());

    std::span<std::uint8_t> measure = memory.ReadBlock(L::kMeasureBlock);
    for (std::size_t i = 0; i < words_.size(); ++i)
        LittleEndian::PutI16(measure, 2 * i, words_[i]);

    std::span<std::uint8_t> adc = memory.ReadBlock(L::kLiveAdcLimits.block);
    adc[L::kLiveAdcLimits.offset] = adcLimits_;
    adc[L::kLiveAdcAlarms.offset] = adcAlarms_;
}
