/*
 * Carries three flags of each logic input between the page's boxes and the upper half of three
 * settings bytes, and leaves the exchange of those bytes with the unit to the shared page helpers.
 */
#include "pagelogic/LogInputsPageLogic.h"

using Field = SettingId;

namespace {

const page_exchange::Fields kFields{Field::SignalFlags, Field::AlarmFlags, Field::InvertFlags};

// Input index i sits at bit 4 + i, so index 3 reaches bit 7, the top of the byte; a fifth input
// would not fit.
constexpr int kFirstInputBit = 4;

bool Bit(std::uint8_t byte, int bit) {
    return (byte >> bit) & 1;
}

void SetBit(std::uint8_t& byte, int bit, bool on) {
    // Shifts and masks work in int, hence the cast back to a byte.
    byte = static_cast<std::uint8_t>(on ? byte | (1 << bit) : byte & ~(1 << bit));
}

}  // namespace

void LogInputsPageLogic::Show(const BlockSettings& s, Values& v) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const int bit = kFirstInputBit + static_cast<int>(i);
        v.inputs[i] = {Bit(s.SignalFlags, bit), Bit(s.InvertFlags, bit), Bit(s.AlarmFlags, bit)};
    }
}

void LogInputsPageLogic::Apply(const Values& v, BlockSettings& s) {
    for (std::size_t i = 0; i < kInputCount; ++i) {
        const int bit = kFirstInputBit + static_cast<int>(i);
        SetBit(s.SignalFlags, bit, v.inputs[i].signal);
        SetBit(s.InvertFlags, bit, v.inputs[i].invert);
        SetBit(s.AlarmFlags, bit, v.inputs[i].switchOff);
    }
}

CommandResult LogInputsPageLogic::Write(BlockLink& link, const BlockSettings& applied) {
    return page_exchange::WriteOverUnit(link, applied, kFields);
}

page_exchange::PageRead LogInputsPageLogic::Read(BlockLink& link) {
    return page_exchange::ReadFields(link, kFields);
}
