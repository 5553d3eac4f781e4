#pragma once

// Value names of the settings store's "RS-232" section. No other file spells them.
namespace keys::rs232 {
inline constexpr char kSection[] = "RS-232";

inline constexpr char kComPortNumber[] = "ComPortNumber";
inline constexpr char kBaudRate[] = "BaudRate";
inline constexpr char kParityCheck[] = "bParityCheck";
inline constexpr char kParityType[] = "ParityType";
inline constexpr char kNumStopBits[] = "NumStopBits";
inline constexpr char kEnbMsg[] = "EnbMsg";
// Linux addition: the device path; empty means "COM%d" mapped to /dev/ttyS(n-1).
inline constexpr char kDeviceName[] = "DeviceName";
}  // namespace keys::rs232
