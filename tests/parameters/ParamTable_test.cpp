/*
 * Checks how the parameter table is turned into its fixed-size stored form and back, and what a
 * load does when the stored value is absent, has the wrong size or holds unusable ranges. A
 * default-constructed table serves as the reference, and StoredParams looks at the raw bytes
 * behind the table's back. Loading also writes: when LoadParams falls back on defaults or repairs
 * a range, the corrected bytes must be in the store afterwards, so the tests compare both the
 * table and the stored value.
 */
#include "parameters/ParamTable.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

namespace k = keys::settings;

// Opens its own store, so it sees what was really saved and not the state of the test's object.
std::optional<QByteArray> StoredParams() {
    SettingsStore store;
    return store.ReadBinary(k::kSection, k::kParams);
}

QByteArray Record(const QByteArray& all, int index) {
    return all.mid(index * static_cast<int>(ParamStr::kStoredSize), ParamStr::kStoredSize);
}

TEST(ParamTable, DefaultsInTheirStoredForm) {
    const QByteArray stored = ParamTable::Defaults().Store();
    // 16 records of 50 bytes: 1 for Log, 32 for the name, 1 for Kind and two doubles of 8.
    ASSERT_EQ(stored.size(), 800);
    const struct {
        int index;
        const char* hex;
    } cases[] = {
        {0,
         "01 c2f0e5ecff 000000000000000000000000000000000000000000000000000000 01"
         " 00000000 0088d340 0000000000000000"},
        {5,
         "01 d2ea2dd2e4 000000000000000000000000000000000000000000000000000000 02"
         " 00000000 00805b40 0000000000805bc0"},
        {15,
         "00 cbe2f533 00000000000000000000000000000000000000000000000000000000 03"
         " 9a99999999 99f13f 9a99999999 99b9bf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Record(stored, c.index).toHex(), QByteArray::fromHex(c.hex).toHex()) << c.index;
    }
}

TEST(ParamTable, AbsentValueBuildsAndStoresTheDefaults) {
    SettingsStore store;
    ParamTable table;
    // A leftover that must vanish, showing that LoadParams replaces the table it is given.
    table[3].Name = "changed";
    EXPECT_EQ(LoadParams(store, table), TableLoad::Missing);
    EXPECT_EQ(table, ParamTable::Defaults());
    EXPECT_EQ(StoredParams(), ParamTable::Defaults().Store());
}

TEST(ParamTable, RoundTripThroughTheStore) {
    ParamTable edited;
    edited[0].Log = 0;
    edited[8].Log = 1;
    edited[4].Name = QString::fromUtf16(u"Т_вода");
    edited[4].Kind = 7;
    edited[4].Max = 98.765;
    // Tiny enough to be lost by any rounding, so the doubles must be stored exactly.
    edited[4].Min = -1e-300;
    edited[15].Name = QString(31, QLatin1Char('Z'));  // the longest name that fits
    {
        SettingsStore store;
        ASSERT_TRUE(SaveParams(store, edited));
    }
    ASSERT_EQ(StoredParams()->size(), 800);
    SettingsStore store;
    ParamTable loaded;
    EXPECT_EQ(LoadParams(store, loaded), TableLoad::Stored);
    EXPECT_EQ(loaded, edited);
}

// A stored range the graph scales cannot take gets its default back, named.
TEST(ParamTable, RangesTheScalesCannotTakeGetTheirDefaults) {
    ParamTable stored;
    stored[1].Min = std::numeric_limits<double>::quiet_NaN();
    stored[2].Max = std::numeric_limits<double>::infinity();
    // Each value is finite, but the range has no width.
    stored[3].Min = stored[3].Max = 5.0;
    stored[4].Min = -3.0;  // a range of its own, kept
    {
        SettingsStore store;
        ASSERT_TRUE(SaveParams(store, stored));
    }
    SettingsStore store;
    ParamTable loaded;
    QStringList problems;
    EXPECT_EQ(LoadParams(store, loaded, &problems), TableLoad::Stored);
    const ParamTable defaults;
    for (int i : {1, 2, 3}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(loaded[i].Min, defaults[i].Min);
        EXPECT_EQ(loaded[i].Max, defaults[i].Max);
    }
    EXPECT_EQ(loaded[4].Min, -3.0);
    ASSERT_EQ(problems.size(), 3);
    EXPECT_TRUE(problems[0].startsWith(QStringLiteral("В настройках Params[1] диапазон nan…")))
        << problems[0].toStdString();
    // The repair must also reach the store, not just the loaded table.
    EXPECT_EQ(*StoredParams(), loaded.Store());
}

TEST(ParamTable, WrongSizeIsReportedAndReplacedByTheDefaults) {
    // Nothing at all, a single record, and one byte to either side of 800. An empty value counts
    // as the wrong size, not as missing.
    for (int size : {0, 50, 799, 801}) {
        SCOPED_TRACE(size);
        SettingsStore store;
        ASSERT_TRUE(store.WriteBinary(k::kSection, k::kParams, QByteArray(size, '\x01')));
        ParamTable table;
        table[0].Name = "changed";
        EXPECT_EQ(LoadParams(store, table), TableLoad::WrongSize);
        EXPECT_EQ(table, ParamTable::Defaults());
        EXPECT_EQ(StoredParams(), ParamTable::Defaults().Store());
    }
}

TEST(ParamTable, NamesEndAtTheirTerminatorOrTheirField) {
    QByteArray bytes = ParamTable::Defaults().Store();
    const int at = 3 * static_cast<int>(ParamStr::kStoredSize);
    // Record 3: 32 name bytes with no terminator, then Kind 0x09.
    for (int i = 0; i < 32; ++i)
        bytes[at + 1 + i] = '\xC0';  // "А"
    bytes[at + 33] = '\x09';
    // Record 4: "AB", a terminator, then bytes that mean nothing.
    const int at4 = 4 * static_cast<int>(ParamStr::kStoredSize);
    // The explicit 8 keeps the bytes after the embedded zero. As many bytes go in as come out, so
    // the later records do not shift.
    bytes.replace(at4 + 1, 8, QByteArray("AB\0junk!", 8));

    const std::optional<ParamTable> table = ParamTable::Load(bytes);
    ASSERT_TRUE(table.has_value());
    EXPECT_EQ((*table)[3].Name, QString(32, QChar(u'А')));
    EXPECT_EQ((*table)[3].Kind, 9);
    // The range behind the full name field is untouched, so reading the name must stop after 32
    // bytes.
    EXPECT_EQ((*table)[3].Max, 110.0);
    EXPECT_EQ((*table)[4].Name, "AB");
    EXPECT_EQ((*table)[5], ParamTable::Defaults()[5]);
}

}  // namespace
