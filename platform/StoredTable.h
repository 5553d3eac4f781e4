#pragma once

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"
#include "platform/TableLoad.h"

#include <QByteArray>

#include <optional>

namespace stored_table {

// Writes `table` as the binary value `name`; false when the store could not be written.
template <class Table>
bool Save(SettingsStore& store, const char* name, const Table& table) {
    return store.WriteBinary(keys::settings::kSection, name, table.Store());
}

// Fills `table` from the binary value `name`, or with Table::Defaults(), which
// are then written back. `fit` mends a loaded table in place and says whether
// it changed anything; a mended table is written back too.
template <class Table, class Fit>
TableLoad Load(SettingsStore& store, const char* name, Table& table, Fit fit) {
    const std::optional<QByteArray> stored = store.ReadBinary(keys::settings::kSection, name);
    if (stored) {
        if (std::optional<Table> loaded = Table::Load(*stored)) {
            table = std::move(*loaded);
            if (fit(table))
                Save(store, name, table);
            return TableLoad::Stored;
        }
    }
    table = Table::Defaults();
    Save(store, name, table);
    return stored ? TableLoad::WrongSize : TableLoad::Missing;
}

template <class Table>
TableLoad Load(SettingsStore& store, const char* name, Table& table) {
    return Load(store, name, table, [](Table&) { return false; });
}

}  // namespace stored_table
