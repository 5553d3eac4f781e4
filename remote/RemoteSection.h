#pragma once

// Value names of the settings store's "Remote" section, the window's remote
// view. No other file spells them. The access token is no value of the store:
// it lives in a file of its own that only its owner can read.
namespace keys::remote {
inline constexpr char kSection[] = "Remote";

inline constexpr char kEnabled[] = "bEnabled";
inline constexpr char kAddress[] = "Address";
inline constexpr char kPort[] = "Port";
inline constexpr char kTlsCert[] = "TlsCert";
inline constexpr char kTlsKey[] = "TlsKey";
// The names besides its address that the server answers to, separated by blanks.
inline constexpr char kAllowedHosts[] = "AllowedHosts";
}  // namespace keys::remote
