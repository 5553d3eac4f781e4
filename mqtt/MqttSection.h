#pragma once

// Value names of the settings store's "MQTT" section, the window's publishing
// on an MQTT broker. No other file spells them. The password is no value of
// the store: it lives in a file of its own that only its owner can read.
namespace keys::mqtt {
inline constexpr char kSection[] = "MQTT";

inline constexpr char kEnabled[] = "bEnabled";
inline constexpr char kBroker[] = "Broker";
inline constexpr char kUser[] = "User";
inline constexpr char kCaFile[] = "CaFile";
inline constexpr char kUnitId[] = "UnitId";
}  // namespace keys::mqtt
