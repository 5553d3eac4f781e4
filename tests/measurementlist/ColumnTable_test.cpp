/*
 * Checks how the table of list columns is turned into bytes, kept in the settings store and read
 * back. The byte tests compare Store() with a fixed layout of 68 bytes per slot; the others save
 * or plant a value, load it with LoadColumns and look at the table, the returned status and what
 * the store holds afterwards. A missing, wrongly sized or partly unusable value is repaired in the
 * store during the load, so the two must agree when it returns.
 */
#include "measurementlist/ColumnTable.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

namespace k = keys::settings;

QByteArray Hex(const char* hex) {
    return QByteArray::fromHex(hex);
}

// Reads the raw value past LoadColumns, so a test sees what was really written. The result is
// empty when there is no such value.
std::optional<QByteArray> StoredColumns(SettingsStore& store) {
    return store.ReadBinary(k::kSection, k::kColumns);
}

// Bytes of one stored column, fields placed at their offsets.
QByteArray ColumnBytes(std::uint8_t show, std::uint8_t param, const QByteArray& name,
                       const QByteArray& format, std::uint16_t width) {
    // One byte each for show and param, 32 for the name, 32 for the format and two for the width
    // make 68. Filling with zeros first pads short texts and ends them.
    QByteArray b(68, '\0');
    b[0] = static_cast<char>(show);
    b[1] = static_cast<char>(param);
    // Stops at 32 rather than 31, so a test can fill the field completely and leave no terminating
    // zero, which Store() does not do.
    for (int i = 0; i < name.size() && i < 32; ++i)
        b[2 + i] = name[i];
    for (int i = 0; i < format.size() && i < 32; ++i)
        b[34 + i] = format[i];
    // The low byte goes first: 0x07BE is stored as BE 07.
    b[66] = static_cast<char>(width & 0xFF);
    b[67] = static_cast<char>(width >> 8);
    return b;
}

TEST(ColumnTable, DefaultTable) {
    struct Expected {
        int show;
        const char* name;
        const char* format;
    };
    const Expected expected[ColumnTable::kSlotCount] = {
        {1, "Время", "%5d"},    {1, "Тбак", "%7.2f"},    {1, "Тдеф", "%7.2f"},
        {1, "Ткол", "%7.2f"},   {1, "Трез", "%7.2f"},    {1, "Ткол-Тдеф", "%7.2f"},
        {1, "Дбак", "%7.1f"},   {1, "АЦП_рез", "%7.2f"}, {0, "ШИМ_бак", "%3d"},
        {0, "ШИМ_Клап", "%3d"}, {0, "ШИМ_Рез3", "%3d"},  {0, "ШИМ_Рез4", "%3d"},
    };
    const ColumnTable table;
    // By default a slot shows the parameter with its own number, so i serves as the expected Param
    // too.
    for (int i = 0; i < ColumnTable::kSlotCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table[i].Show, expected[i].show);
        EXPECT_EQ(table[i].Param, i);
        EXPECT_EQ(table[i].Name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(table[i].Format, QString::fromLatin1(expected[i].format));
        EXPECT_EQ(table[i].Width, 80);
    }
}

TEST(ColumnTable, StoredFormIsFieldByFieldCp1251LittleEndian) {
    const QByteArray bytes = ColumnTable().Store();
    // Twelve slots of 68 bytes, with no header and no padding between them.
    ASSERT_EQ(bytes.size(), 816);
    // Slot 1: shown, parameter 1, "Тбак", "%7.2f", width 80.
    EXPECT_EQ(bytes.mid(68, 68).toHex(), (Hex("0101") + Hex("d2e1e0ea") + QByteArray(28, '\0') +
                                          QByteArray("%7.2f") + QByteArray(27, '\0') + Hex("5000"))
                                             .toHex());
    // Slot 11 starts at 748: hidden, parameter 11.
    EXPECT_EQ(bytes.mid(748, 2).toHex(), QByteArray("000b"));

    ColumnTable table;
    // The two bytes of 0x1234 differ, so a swapped order shows. The width of slot 3 lies at 3 * 68
    // + 66 = 270.
    table[3].Width = 0x1234;
    EXPECT_EQ(table.Store().mid(3 * 68 + 66, 2).toHex(), QByteArray("3412"));
}

TEST(ColumnTable, MissingValueBuildsAndStoresDefaults) {
    SettingsStore store;
    ColumnTable table;
    // Makes the table differ from the defaults, so the comparison below proves that loading
    // overwrote it.
    table[0].Name = QStringLiteral("changed");
    EXPECT_EQ(LoadColumns(store, table), TableLoad::Missing);
    EXPECT_EQ(table, ColumnTable::Defaults());
    EXPECT_EQ(StoredColumns(store), ColumnTable::Defaults().Store());
}

TEST(ColumnTable, RoundTripThroughTheStore) {
    ColumnTable table;
    table[0].Show = 0;
    table[1].Param = 200;  // outside 0..15 is kept as stored
    table[2].Name = QStringLiteral("Температура куба °");
    table[3].Name = QString(31, QLatin1Char('x'));  // longest that keeps its terminator
    table[4].Format = QStringLiteral("t=%6.3f");
    // An empty format is a legal value and comes back empty; it is not replaced by the slot's
    // default.
    table[5].Format = QString();
    table[6].Width = 2000;  // the widest taken
    table[7].Width = 0;
    {
        // The table is saved through one store object and loaded through another, so what comes
        // back has passed through the storage behind them and not through the state of one object.
        SettingsStore store;
        EXPECT_TRUE(SaveColumns(store, table));
        EXPECT_EQ(StoredColumns(store)->size(), 816);
    }
    SettingsStore store;
    ColumnTable loaded;
    EXPECT_EQ(LoadColumns(store, loaded), TableLoad::Stored);
    EXPECT_EQ(loaded, table);
}

// A column wider than any window would push the others out of sight: it
// takes the default width, written back, and is named.
TEST(ColumnTable, AColumnTooWideTakesTheDefaultWidthAndIsNamed) {
    ColumnTable custom;
    // Slot 2 is far over the limit and slot 4 sits exactly on it, so the single message expected
    // below also shows that 2000 is still accepted.
    custom[2].Width = 65535;
    custom[4].Width = 2000;
    {
        SettingsStore store;
        ASSERT_TRUE(SaveColumns(store, custom));
    }
    SettingsStore store;
    ColumnTable table;
    QStringList problems;
    // One bad width does not reject the whole value: the status stays Stored and the other columns
    // keep their settings.
    EXPECT_EQ(LoadColumns(store, table, &problems), TableLoad::Stored);
    EXPECT_EQ(table[2].Width, ColumnTable::Defaults()[2].Width);
    EXPECT_EQ(table[4].Width, 2000);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(
        problems[0].startsWith(QStringLiteral("В настройках Columns[2].Width=65535 вне пределов")))
        << problems[0].toStdString();
    // The corrected width has been written back, so the stored bytes match the table in memory.
    EXPECT_EQ(StoredColumns(store), table.Store());
}

TEST(ColumnTable, WrongSizeGivesDefaultsAndReplacesTheValueOnce) {
    // Nothing at all, a single slot, one byte short, one byte over and twice the full size. Just
    // 816 bytes are accepted, so a longer value is refused even though it begins with a valid
    // table.
    for (const int size : {0, 68, 815, 817, 1632}) {
        SCOPED_TRACE(size);
        SettingsStore store;
        ColumnTable custom;
        custom[0].Name = QStringLiteral("mine");
        QByteArray bytes = custom.Store();
        // Shrinking cuts the valid bytes, while growing appends bytes of 1.
        bytes.resize(size, '\x01');
        store.WriteBinary(k::kSection, k::kColumns, bytes);

        ColumnTable table;
        table[5].Show = 0;
        EXPECT_EQ(LoadColumns(store, table), TableLoad::WrongSize);
        EXPECT_EQ(table, ColumnTable::Defaults());
        EXPECT_EQ(StoredColumns(store), ColumnTable::Defaults().Store());
        // The replaced value is good now, so the next start has nothing to report.
        EXPECT_EQ(LoadColumns(store, table), TableLoad::Stored);
    }
}

TEST(ColumnTable, TextFieldsAreReadWithinTheirBytes) {
    struct Case {
        const char* what;
        QByteArray name;
        QByteArray format;
        QString expectName;
        QString expectFormat;
    };
    // Byte arrays with a zero inside are given their length explicitly; otherwise they would end
    // at that zero and the bytes after it would not be tested.
    const std::vector<Case> cases = {
        {"unterminated fill the field", QByteArray(32, 'N'), QByteArray(32, 'F'),
         QString(32, QLatin1Char('N')), QString(32, QLatin1Char('F'))},
        {"bytes after the zero are ignored", QByteArray("ab\0garbage", 10),
         QByteArray("%3d\0%n%n", 8), QStringLiteral("ab"), QStringLiteral("%3d")},
        {"cp1251 name", Hex("c4e1e0ea"), QByteArray("%7.1f"), QStringLiteral("Дбак"),
         QStringLiteral("%7.1f")},
        {"empty", QByteArray(), QByteArray(), QString(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray bytes = ColumnTable().Store();
        // Replaces slot 0 and leaves the other slots at their defaults, so the check of slot 1
        // below catches a text read beyond its field. The width 0x07BE is 1982, inside the limit
        // of 2000; with its bytes swapped it would be 48647.
        bytes.replace(0, 68, ColumnBytes(1, 7, c.name, c.format, 0x07BE));
        SettingsStore store;
        store.WriteBinary(k::kSection, k::kColumns, bytes);

        ColumnTable table;
        ASSERT_EQ(LoadColumns(store, table), TableLoad::Stored);
        EXPECT_EQ(table[0].Show, 1);
        EXPECT_EQ(table[0].Param, 7);
        EXPECT_EQ(table[0].Name, c.expectName);
        EXPECT_EQ(table[0].Format, c.expectFormat);
        EXPECT_EQ(table[0].Width, 0x07BE);
        EXPECT_EQ(table[1], ColumnTable::Defaults()[1]);
    }
}

// Both texts are 40 characters long and keep 31, followed by a zero in the last byte of the field.
// The name must not run into the format at 34, nor the format into the width at 66.
TEST(ColumnTable, OverlongTextIsCutToKeepItsTerminator) {
    ColumnTable table;
    table[0].Name = QString(40, QLatin1Char('n'));
    table[0].Format = QString(40, QLatin1Char('f'));
    const QByteArray bytes = table.Store();
    EXPECT_EQ(bytes.mid(2, 32), QByteArray(31, 'n') + QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(34, 32), QByteArray(31, 'f') + QByteArray(1, '\0'));
    EXPECT_EQ(bytes.mid(66, 2).toHex(), QByteArray("5000"));
}

}  // namespace
