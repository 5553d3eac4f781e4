#pragma once

#include "parameters/ParamValue.h"
#include "platform/TableLoad.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

class SettingsStore;

// One parameter description. Stored as 50 bytes: Log, Name[32] (Windows-1251,
// zero-terminated within the field), Kind, Max and Min (LE 64-bit floats).
struct ParamStr {
    static constexpr std::size_t kStoredSize = 50;
    static constexpr std::size_t kNameSize = 32;

    std::uint8_t Log = 0;  // 1 = written to the data log
    QString Name;
    std::uint8_t Kind = 0;  // kept with the table, not interpreted
    double Max = 0.0;       // value range, for the graph scales
    double Min = 0.0;

    bool operator==(const ParamStr&) const = default;
};

// The sixteen parameters, indexed by parameter number.
class ParamTable {
public:
    static constexpr int kCount = kParamCount;
    static constexpr std::size_t kStoredSize = ParamStr::kStoredSize * kCount;  // 800

    ParamTable();  // the default table

    static ParamTable Defaults() { return ParamTable(); }

    // The name of entry `param` as the interface shows it: its default in the
    // interface's language while it is untouched, else as stored.
    QString ShownName(int param) const;

    ParamStr& operator[](int param) { return params_[static_cast<std::size_t>(param)]; }
    const ParamStr& operator[](int param) const { return params_[static_cast<std::size_t>(param)]; }

    QByteArray Store() const;
    // Only a value of exactly kStoredSize bytes is accepted.
    static std::optional<ParamTable> Load(const QByteArray& bytes);

    bool operator==(const ParamTable&) const = default;

private:
    explicit ParamTable(std::array<ParamStr, kCount> params) : params_(std::move(params)) {}

    std::array<ParamStr, kCount> params_;
};

// The message the caller shows for TableLoad::WrongSize.
inline constexpr char kParamsWrongSizeMessage[] =
    "Sizeof ParamStr in registry not equal current size";

// Fills `table` from "Params" or with the defaults, which are then written back.
// A stored value range the graph scales cannot take (not finite numbers, or
// a minimum not below the maximum) takes its parameter's default range, is
// written back and is named in `problems`.
TableLoad LoadParams(SettingsStore& store, ParamTable& table, QStringList* problems = nullptr);
// Writes the 800-byte "Params" value; false when the store could not be written.
bool SaveParams(SettingsStore& store, const ParamTable& table);
