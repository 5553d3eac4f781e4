/*
 * Drives a simulated unit in memory, with no port and no real clock, and checks its replies byte
 * by byte. A test writes settings as framed blocks, moves nowMs forward and reads state blocks
 * back; the unit is told the time with each Receive or Control call, so Advance has no effect
 * until the next one. Text commands set temperatures, pressure, inputs and faults without going
 * through the protocol. Tests that compare exact temperatures freeze the plant before they set
 * them.
 */
#include "sim/SimResponder.h"
#include "model/LittleEndian.h"
#include "sim/SimProtocol.h"
#include "tests/support/Hex.h"

#include <QString>

#include <gtest/gtest.h>

namespace {

// A unit at a time the test sets, spoken to in frames.
class SimResponderTest : public testing::Test {
protected:
    // Returns the first piece of the answer, or an empty vector when the unit stays silent.
    std::vector<std::uint8_t> Exchange(const std::vector<std::uint8_t>& request) {
        const auto out = responder.Receive(request, nowMs);
        if (out.empty())
            return {};
        return out.front().bytes;
    }
    // Strips the reply's first byte and its checksum, so index 0 is the block's first data byte. A
    // reply too short to hold those two gives an empty vector.
    std::vector<std::uint8_t> Read(std::uint8_t code) {
        const auto reply = Exchange(Frame({0x01, code}));
        if (reply.size() < 2)
            return {};
        return std::vector<std::uint8_t>(reply.begin() + 1, reply.end() - 1);
    }
    static std::vector<std::uint8_t> Frame(std::vector<std::uint8_t> bytes) {
        // The sum is taken before the byte is appended, so it covers just the bytes in front. For
        // 01 08 it is F6, and 01 + 08 + F6 = FF.
        bytes.push_back(SimProtocol::Checksum(bytes));
        return bytes;
    }
    void WriteBlock(std::uint8_t code, const std::vector<std::uint8_t>& data) {
        // The low four bits count the bytes between this one and the checksum, which are the code
        // and the data. Ten data bytes give 0xF1 + 10 = 0xFB, so 11 follow. More than 14 would not
        // fit.
        std::vector<std::uint8_t> f{static_cast<std::uint8_t>(0xF1 + data.size()), code};
        f.insert(f.end(), data.begin(), data.end());
        ASSERT_EQ(ToHex(Exchange(Frame(f))), "F0 0F");
    }
    void Control(const char* command) {
        ASSERT_EQ(responder.Control(QString::fromLatin1(command), nowMs), "ok") << command;
    }
    void Advance(std::int64_t ms) { nowMs += ms; }
    // Words are signed, two bytes each: word 5 sits in bytes 10 and 11 of block 8.
    std::int16_t Word(std::size_t i) { return LittleEndian::GetI16(Read(8), 2 * i); }

    // Must stay above responder, which is built from it: members are initialised in order of
    // declaration.
    std::int64_t nowMs = 1000000;
    SimResponder responder{SimOptions{}, nowMs};
};

// Write block 3: tank, reserve, valve modes, inversions, pulse, period, length.
std::vector<std::uint8_t> Modes(std::uint8_t tank, std::uint8_t res, std::uint8_t valve) {
    return {tank, res, valve, 0, 0, 0, 0, 100, 0, 100};
}

std::vector<std::uint8_t> Regulator(std::int16_t setpoint, float kp, float ki, float kd) {
    std::vector<std::uint8_t> b(14);
    LittleEndian::PutI16(b, 0, setpoint);
    LittleEndian::PutF32(b, 2, kp);
    LittleEndian::PutF32(b, 6, ki);
    LittleEndian::PutF32(b, 10, kd);
    return b;
}

TEST_F(SimResponderTest, FixedPwmHeatsTheTankAndPressureFollows) {
    WriteBlock(3, Modes(1, 0, 2));
    WriteBlock(4, Regulator(60, 0, 0, 0));
    WriteBlock(6, Regulator(25, 0, 0, 0));
    const std::int16_t start = Word(0);
    Advance(1000);
    const auto state = Read(7);
    EXPECT_EQ(state[5], 60);  // tank output
    EXPECT_EQ(state[6], 25);  // valve output
    Advance(10 * 60 * 1000);
    // Temperatures travel in sixteenths of a degree, so 40 °C is a difference of 640.
    EXPECT_GT(Word(0), start + 40 * 16) << "ten minutes at 60 % warm the tank by more than 40 °C";
    // The host's decoding, (word5 - offset*32) * scale / 32, shows a pressure.
    const double pressure = (Word(5) - 41 * 32) * 0.081 / 32;
    EXPECT_GT(pressure, 5.0);
    EXPECT_LT(pressure, 60.0);
}

TEST_F(SimResponderTest, TemperatureRegulatorHoldsItsSetpoint) {
    WriteBlock(3, Modes(3, 0, 0));
    WriteBlock(4, Regulator(50 * 16, 10.0f, 0.1f, 10.0f));
    Advance(30 * 60 * 1000);
    EXPECT_NEAR(Word(0) / 16.0, 50.0, 2.0);
    EXPECT_GT(Read(7)[5], 0);
}

TEST_F(SimResponderTest, ThermometerIndexesPlaceTheReadings) {
    Control("freeze on");
    Control("set tank 50");
    Control("set deph 40");
    Control("set col 45");
    Control("set res 30");
    // Write block 0: flags, windows, then the indexes tank, deph, col, res.
    WriteBlock(0, {0, 0, 0, 0xFF, 3, 2, 1, 0, 0, 0, 0, 0});
    // The indexes 3, 2, 1, 0 reverse the order the other tests use: tank index 3 puts 50 °C, sent
    // as 800, in word 3.
    EXPECT_EQ(Word(3), 50 * 16);
    EXPECT_EQ(Word(2), 40 * 16);
    EXPECT_EQ(Word(1), 45 * 16);
    EXPECT_EQ(Word(0), 30 * 16);
}

TEST_F(SimResponderTest, LimitsInversionAlarmAndStop) {
    Control("freeze on");
    Control("set tank 40");  // above the factory limit of 31.25 °C
    Control("set deph 20");
    // The low bits of byte 1 mark passed limits, bit 0 being the tank. Byte 2 holds those that
    // raise an alarm, and so far none is chosen.
    EXPECT_EQ(Read(7)[1] & 0x0F, 0x01);
    EXPECT_EQ(Read(7)[2], 0);
    // Invert the dephlegmator bit, alarm on the tank limit.
    WriteBlock(0, {0, 0x01, 0x02, 0xFF, 0, 1, 2, 3, 0, 0, 0, 0});
    auto state = Read(7);
    // The tank bit 0x01 and the inverted dephlegmator bit 0x02 make 0x03; the alarm flags 0x01
    // then let the tank bit alone through to byte 2.
    EXPECT_EQ(state[1] & 0x0F, 0x03);
    EXPECT_EQ(state[2], 0x01);
    EXPECT_EQ(state[0] & 0x03, 0x02) << "alarm, no stop without permission";
    WriteBlock(3, Modes(1, 0, 1));
    WriteBlock(4, Regulator(70, 0, 0, 0));
    ASSERT_EQ(ToHex(Exchange(FromHex("32 10 10 AD"))), "30 CF");  // stop on alarm permitted
    state = Read(7);
    // 0x10 is the permission, 0x02 the alarm and 0x01 the stop.
    EXPECT_EQ(state[0], 0x13);
    EXPECT_EQ(state[5], 0) << "a stopped unit drives its outputs to 0";
    EXPECT_EQ(state[6], 0);
    // The stop holds after the alarm has gone until the computer clears it.
    Control("set tank 20");
    EXPECT_EQ(Read(7)[0], 0x11);
    // The command carries a value, then a mask: 00 under mask 01 clears the stop bit and leaves
    // the permission 0x10 alone.
    ASSERT_EQ(ToHex(Exchange(FromHex("32 00 01 CC"))), "30 CF");
    Advance(200);
    state = Read(7);
    EXPECT_EQ(state[0], 0x10);
    EXPECT_EQ(state[5], 70);
    EXPECT_EQ(state[6], 100);
}

TEST_F(SimResponderTest, PressureLimitInBlock10) {
    Control("freeze on");
    Control("set pressure 10");
    EXPECT_EQ(Read(10)[4], 0x00);
    Control("set pressure 40");  // factory limit (500 - 41) * 0.081 = 37.18
    EXPECT_EQ(Read(10)[4], 0x01);
    // One step of the word is 0.081 / 32, about 0.0025, so rounding to a whole word stays within
    // the tolerance.
    EXPECT_NEAR((Word(5) - 41 * 32) * 0.081 / 32, 40.0, 0.01);
    // Write block 7: limits, then signal, alarm, invert flags, link-loss timeout.
    WriteBlock(7, {0xF4, 0x01, 0xFE, 0x01, 0, 0x01, 0, 10});
    EXPECT_EQ(Read(10)[5], 0x01);
    EXPECT_EQ(Read(7)[0] & 0x02, 0x02);
}

TEST_F(SimResponderTest, LogicInputsAndTheirAlarm) {
    Control("input 2 1");
    auto state = Read(7);
    // Input n is bit n + 3, so input 2 is 0x20. Byte 4 shows the inputs as they are, the upper
    // half of byte 1 shows them after inversion.
    EXPECT_EQ(state[4], 0x20);
    EXPECT_EQ(state[1] & 0xF0, 0x20);
    // Inversion of input 2, "Отключение" of input 1.
    WriteBlock(0, {0, 0x10, 0x20, 0xFF, 0, 1, 2, 3, 0, 0, 0, 0});
    state = Read(7);
    EXPECT_EQ(state[1] & 0xF0, 0x00);
    EXPECT_EQ(state[2], 0x00);
    Control("input 1 1");
    EXPECT_EQ(Read(7)[2], 0x10);
    EXPECT_EQ(responder.Control("input 5 1", nowMs).left(5), "error");
}

TEST_F(SimResponderTest, StopsAfterLinkLossTimeoutOnlyWhenPermitted) {
    WriteBlock(7, {0xF4, 0x01, 0xFE, 0x01, 0, 0, 0, 3});  // 3 s
    Advance(5000);
    EXPECT_EQ(Read(7)[0] & 0x01, 0) << "not permitted";
    ASSERT_EQ(ToHex(Exchange(FromHex("32 20 20 8D"))), "30 CF");
    // Five gaps of 2.5 s make 12.5 s, well past the 3 s timeout, so the unit has to count from the
    // latest request.
    for (int i = 0; i < 5; ++i) {
        Advance(2500);
        EXPECT_EQ(Read(7)[0] & 0x01, 0) << "requests keep coming";
    }
    // A gap of exactly 3 s already counts, and the request that ends the silence must still report
    // the stop.
    Advance(3000);
    EXPECT_EQ(Read(7)[0] & 0x01, 0x01);
}

TEST_F(SimResponderTest, SilentRequestIsNotCarriedOut) {
    Control("fault silent 1");
    EXPECT_TRUE(Exchange(FromHex("32 11 11 AB")).empty());
    EXPECT_EQ(Read(7)[0], 0x00);
    Control("fault checksum 1");
    // The right checksum would be CF; the spoiled one is higher by 1.
    EXPECT_EQ(ToHex(Exchange(FromHex("32 11 11 AB"))), "30 D0");
    EXPECT_EQ(Read(7)[0], 0x11) << "a spoiled reply still means the request was done";
}

TEST_F(SimResponderTest, SameSeedSameReadings) {
    SimOptions options;
    options.seed = 42;
    SimResponder a(options, 0);
    SimResponder b(options, 0);
    options.seed = 43;
    SimResponder c(options, 0);
    bool differs = false;
    // All three units get the same requests at the same times, so only the seed can tell them
    // apart. One differing reply out of 30 is enough.
    for (std::int64_t t = 100; t <= 3000; t += 100) {
        const auto ra = a.Receive(FromHex("01 08 F6"), t);
        const auto rb = b.Receive(FromHex("01 08 F6"), t);
        const auto rc = c.Receive(FromHex("01 08 F6"), t);
        ASSERT_EQ(ra.size(), 1u);
        EXPECT_EQ(ra.front().bytes, rb.front().bytes);
        differs = differs || ra.front().bytes != rc.front().bytes;
    }
    EXPECT_TRUE(differs) << "the noise depends on the seed";
}

TEST_F(SimResponderTest, ReservePwmOutputReadsBack) {
    ASSERT_EQ(ToHex(Exchange(FromHex("92 02 28 43"))), "90 6F");
    EXPECT_EQ(Read(7)[8], 40);
}

struct ControlCase {
    const char* command;
    bool ok;
};

// The commands run in turn on one unit. An answer that does not begin with "error" counts as
// accepted, because some commands answer with text other than "ok".
TEST_F(SimResponderTest, ControlCommandsCheckTheirArguments) {
    const ControlCase cases[] = {
        {"state", true},
        {"help", true},
        {"set tank 85.5", true},
        {"set TANK -3", true},
        {"set tank", false},
        {"set tank hot", false},
        {"set boiler 1", false},
        {"set tank nan", false},
        {"freeze on", true},
        {"freeze maybe", false},
        {"input 4 0", true},
        {"input 0 1", false},
        {"input 1 2", false},
        {"statebits 0x11 0x11", true},
        {"statebits 256 1", false},
        {"fault silent 3", true},
        {"fault gap 1 800", true},
        {"fault garbage rate 0.1", true},
        {"fault cut rate 1.5", false},
        {"fault hangup rate 0.01 2000", true},
        {"fault silent -1", false},
        {"fault bogus 1", false},
        {"fault silent off", true},
        {"fault off", true},
        {"fault", true},
        {"hangup 2000", true},
        {"hangup -5", false},
        {"hangup", false},
        {"", false},
        {"launch", false},
    };
    for (const ControlCase& c : cases) {
        const QString answer = responder.Control(QString::fromLatin1(c.command), nowMs);
        EXPECT_EQ(!answer.startsWith("error"), c.ok) << c.command << " -> " << answer.toStdString();
    }
}

TEST_F(SimResponderTest, StateLineReportsThePlant) {
    Control("freeze on");
    Control("set tank 85.5");
    Control("input 3 1");
    const QString state = responder.Control("state", nowMs);
    EXPECT_TRUE(state.contains("tank=85.50")) << state.toStdString();
    EXPECT_TRUE(state.contains("inputs=0x40")) << state.toStdString();
    EXPECT_TRUE(state.contains("frozen=1")) << state.toStdString();
}

TEST_F(SimResponderTest, HangupCommandIsHandedToTheLine) {
    Control("hangup 1500");
    EXPECT_EQ(responder.TakeHangupRequest(), 1500);
    // Taking the request clears it, so one command causes one hang-up.
    EXPECT_FALSE(responder.TakeHangupRequest());
}

}  // namespace
