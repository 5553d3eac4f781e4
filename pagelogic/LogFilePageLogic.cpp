/*
 * Lists the parameters with their log flags as checks and writes edited checks back into the same
 * table, saving it only in Remember.
 */
#include "pagelogic/LogFilePageLogic.h"

#include <algorithm>

std::vector<LogFilePageLogic::Item> LogFilePageLogic::Items(const ParamTable& table) {
    std::vector<Item> items;
    // Only a Log of exactly 1 shows as checked; Apply writes nothing but 0 or 1.
    for (int i = 0; i < ParamTable::kCount; ++i)
        items.push_back({table.ShownName(i), table[i].Log == 1});
    return items;
}

void LogFilePageLogic::Apply(const std::vector<bool>& checks, ParamTable& table) {
    const int count = std::min<int>(static_cast<int>(checks.size()), ParamTable::kCount);
    for (int i = 0; i < count; ++i)
        table[i].Log = checks[static_cast<std::size_t>(i)] ? 1 : 0;
}

void LogFilePageLogic::Remember(const std::vector<bool>& checks, ParamTable& table,
                                SettingsStore& store) {
    Apply(checks, table);
    SaveParams(store, table);
}
