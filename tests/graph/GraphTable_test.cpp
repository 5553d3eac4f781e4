/*
 * Checks how the table of twelve graph settings turns into bytes and back, and how it is kept in
 * the settings store. A stored table is 552 bytes, twelve records of 46: shown flag, parameter, 32
 * name bytes in cp1251, then three little-endian 32-bit spares. Loading reports whether the bytes
 * were there, missing or of the wrong size, and in the last two cases resets the caller's table
 * and writes the defaults back. The final test follows the maximum time through the same store.
 */
#include "graph/GraphTable.h"

#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

namespace k = keys::settings;

// Reads the raw bytes past LoadGraphs, so a test sees what was written and not what loading makes
// of it. An entry that is not there compares unequal to any byte array.
std::optional<QByteArray> StoredGraphs(SettingsStore& store) {
    return store.ReadBinary(k::kSection, k::kGraphs);
}

TEST(GraphTable, DefaultTable) {
    // The position in this list is both the graph's index and its default parameter; the first
    // eight graphs start out shown.
    const char* names[GraphTable::kGraphCount] = {
        "Время", "Тбак",    "Тдеф",    "Ткол",     "Трез",     "Ткол-Тдеф",
        "Дбак",  "АЦП_рез", "ШИМ_бак", "ШИМ_Клап", "ШИМ_Рез3", "ШИМ_Рез4",
    };
    const GraphTable table;
    for (int i = 0; i < GraphTable::kGraphCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].Show, i < 8 ? 1 : 0);
        EXPECT_EQ(table[i].Param, i);
        EXPECT_EQ(table[i].Name, QString::fromUtf8(names[i]));
        EXPECT_EQ(table[i].Spare1, 5);
        EXPECT_EQ(table[i].Spare2, 5);
    }
}

TEST(GraphTable, StoredFormIsFieldByFieldCp1251LittleEndian) {
    GraphTable table;
    // Four different bytes give the byte order away: 04 03 02 01 means the lowest byte comes
    // first. The negative value and the largest positive one check the sign as well.
    table[2].Spare1 = 0x01020304;
    table[2].Spare2 = -2;
    table[2].Spare3 = 0x7FFFFFFF;
    const QByteArray bytes = table.Store();
    ASSERT_EQ(bytes.size(), 552);
    // Graph 1 at 46: shown, parameter 1, "Тбак", spares 5, 5, 0.
    EXPECT_EQ(bytes.mid(46, 46).toHex(),
              (QByteArray::fromHex("0101d2e1e0ea") + QByteArray(28, '\0') +
               QByteArray::fromHex("05000000"
                                   "05000000"
                                   "00000000"))
                  .toHex());
    // Record 2 starts at 2 * 46 = 92 and its spares 34 bytes further on, at 126, after two single
    // bytes and the 32 of the name.
    EXPECT_EQ(bytes.mid(2 * 46 + 34, 12).toHex(), QByteArray("04030201"
                                                             "feffffff"
                                                             "ffffff7f"));
    // Graph 11 starts at 506: hidden, parameter 11.
    EXPECT_EQ(bytes.mid(506, 2).toHex(), QByteArray("000b"));
}

TEST(GraphTable, FirstStartStoresTheDefaults) {
    SettingsStore store;
    GraphTable table;
    // Differs from the defaults on purpose, so the comparison below fails if loading leaves the
    // caller's table as it was.
    table[0].Show = 0;
    EXPECT_EQ(LoadGraphs(store, table), TableLoad::Missing);
    EXPECT_EQ(table, GraphTable::Defaults());
    EXPECT_EQ(StoredGraphs(store), GraphTable::Defaults().Store());
}

TEST(GraphTable, RoundTripThroughTheStore) {
    GraphTable table;
    table[0].Show = 0;
    table[8].Show = 1;
    table[1].Param = 200;  // kept as stored; the view draws nothing for it
    table[2].Name = QStringLiteral("Температура куба");
    // 31 characters are the longest name that survives a round trip, as the last of the 32 bytes
    // holds the terminator.
    table[3].Name = QString(31, QLatin1Char('x'));
    table[4].Name = QString();
    table[5].Spare3 = -123456;
    {
        // This store object is gone before the next one is made, so the values have to come from
        // what was saved and not from the object that saved them.
        SettingsStore store;
        EXPECT_TRUE(SaveGraphs(store, table));
    }
    SettingsStore store;
    GraphTable loaded;
    EXPECT_EQ(LoadGraphs(store, loaded), TableLoad::Stored);
    EXPECT_EQ(loaded, table);
}

TEST(GraphTable, WrongSizeGivesDefaultsStoredSoTheMessageComesOnce) {
    // 551 and 553 lie one byte to either side of the right size, and 46 is exactly one whole
    // record.
    for (const int size : {0, 46, 551, 553, 816}) {
        SCOPED_TRACE(size);
        SettingsStore store;
        GraphTable custom;
        custom[0].Name = QStringLiteral("mine");
        QByteArray bytes = custom.Store();
        // Cuts the bytes short or pads them with 01. At 553 and 816 the first 552 bytes are still
        // a whole custom table, so a loader that read only the front would return the name "mine"
        // instead of the defaults.
        bytes.resize(size, '\x01');
        store.WriteBinary(k::kSection, k::kGraphs, bytes);

        GraphTable table;
        table[3].Show = 0;
        EXPECT_EQ(LoadGraphs(store, table), TableLoad::WrongSize);
        EXPECT_EQ(table, GraphTable::Defaults());
        EXPECT_EQ(StoredGraphs(store), GraphTable::Defaults().Store());
        // The first load replaced the bad bytes with defaults of the right size, so a second one
        // finds nothing to report.
        EXPECT_EQ(LoadGraphs(store, table), TableLoad::Stored);
    }
    EXPECT_STREQ(kGraphsWrongSizeMessage, "Sizeof GrafStr in registry not equal current size");
}

TEST(GraphTable, NamesAreReadWithinTheirField) {
    struct Case {
        const char* what;
        QByteArray field;  // the 32 name bytes
        QString expect;
    };
    const std::vector<Case> cases = {
        {"no terminator: all 32 bytes", QByteArray(32, 'N'), QString(32, QLatin1Char('N'))},
        {"bytes after the zero are ignored", QByteArray("ab\0garbage", 10) + QByteArray(22, 'z'),
         QStringLiteral("ab")},
        {"cp1251", QByteArray::fromHex("c4e1e0ea") + QByteArray(28, '\0'), QStringLiteral("Дбак")},
        {"empty", QByteArray(32, '\0'), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = GraphTable().Store();
        // Bytes 2 to 33 are the name of graph 0. The new field is as long as the old one, so the
        // table keeps its 552 bytes and the size check lets it through.
        bytes.replace(2, 32, c.field);
        // The next field starts right after the name: an unterminated name
        // must not run into it.
        bytes[34] = 'S';
        const std::optional<GraphTable> table = GraphTable::Load(bytes);
        ASSERT_TRUE(table);
        EXPECT_EQ((*table)[0].Name, c.expect);
        EXPECT_EQ((*table)[0].Spare1, 0x53);  // 'S', 0, 0, 0
        // The next record is untouched, so reading the name moved no later offset.
        EXPECT_EQ((*table)[1], GraphTable::Defaults()[1]);
    }
}

TEST(GraphTable, OverlongNameIsCutToKeepItsTerminator) {
    GraphTable table;
    // 40 characters do not fit: 31 are kept and byte 33 stays zero, so the spare at 34 still reads
    // 5.
    table[0].Name = QString(40, QLatin1Char('n'));
    const QByteArray bytes = table.Store();
    EXPECT_EQ(bytes.mid(2, 32), QByteArray(31, 'n') + QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(34, 4).toHex(), QByteArray("05000000"));
}

// 0 and 11 are the first and last valid indexes; -1 and 12, just outside, give an empty optional
// rather than a name.
TEST(GraphTable, GraphNameOnlyForGraphsThatExist) {
    const GraphTable table;
    EXPECT_EQ(table.GetGraphName(0), QStringLiteral("Время"));
    EXPECT_EQ(table.GetGraphName(11), QStringLiteral("ШИМ_Рез4"));
    EXPECT_FALSE(table.GetGraphName(-1));
    EXPECT_FALSE(table.GetGraphName(12));
}

TEST(MaxTime, MissingTakesTheDefaultAndStoresIt) {
    SettingsStore store;
    // Each check builds a new Document, so the value comes from the store each time. Building the
    // first one also writes the default, which the next line reads back.
    EXPECT_EQ(Document(store).GraphView().iMaxTime, 50000);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMaxTime), 50000);
    EXPECT_TRUE(SaveMaxTime(store, 0));
    EXPECT_EQ(Document(store).GraphView().iMaxTime, 0);  // taken as it is; the view copes
    EXPECT_TRUE(SaveMaxTime(store, 86400));
    EXPECT_EQ(Document(store).GraphView().iMaxTime, 86400);
}

}  // namespace
