/*
 * These tests drive LogFilePageLogic against a ParamTable: Items reads the table into names and
 * check marks, Apply writes check marks back into the Log flags, and Remember does the same and
 * also saves the table to a SettingsStore. The 16 entries are matched by position throughout.
 */
#include "pagelogic/LogFilePageLogic.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

TEST(LogFilePageLogic, ItemsAreTheParametersInTableOrderCheckedWhenLogged) {
    ParamTable table;
    table[3].Name = "Куб";
    table[12].Log = 1;
    table[1].Log = 2;  // only 1 means logged
    const std::vector<LogFilePageLogic::Item> items = LogFilePageLogic::Items(table);
    ASSERT_EQ(items.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(items[i].name, table[i].Name);
        // Entries 0 and 2 to 7 are untouched here, so their marks come from the default table;
        // entry 1 loses its mark to the value 2.
        EXPECT_EQ(items[i].checked, (i == 0 || (i >= 2 && i <= 7) || i == 12));
    }
}

TEST(LogFilePageLogic, ApplySetsOnlyTheLogFlags) {
    ParamTable table;
    table[5].Max = 123.5;
    table[5].Name = "Разность";
    std::vector<bool> checks(16, false);
    checks[15] = true;
    checks[0] = true;
    // Copied after Max and Name are changed, so the comparison also catches Apply touching any
    // other field.
    ParamTable expected = table;
    for (int i = 0; i < 16; ++i)
        expected[i].Log = (i == 0 || i == 15) ? 1 : 0;
    LogFilePageLogic::Apply(checks, table);
    EXPECT_EQ(table, expected);

    // A short list leaves the rest alone; a long one is cut.
    LogFilePageLogic::Apply({false}, table);
    EXPECT_EQ(table[0].Log, 0);
    EXPECT_EQ(table[15].Log, 1);
    LogFilePageLogic::Apply(std::vector<bool>(40, true), table);
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(table[i].Log, 1);
}

TEST(LogFilePageLogic, RememberStoresTheTable) {
    SettingsStore store;
    ParamTable table;
    std::vector<bool> checks(16, false);
    checks[8] = true;
    LogFilePageLogic::Remember(checks, table, store);
    ParamTable loaded;
    ASSERT_EQ(LoadParams(store, loaded), TableLoad::Stored);
    EXPECT_EQ(loaded, table);
    // A default table has entry 0 logged and entry 8 not, so loading defaults by mistake would
    // fail here.
    EXPECT_EQ(loaded[8].Log, 1);
    EXPECT_EQ(loaded[0].Log, 0);
}

}  // namespace
