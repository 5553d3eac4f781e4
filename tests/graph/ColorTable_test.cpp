/*
 * Checks the table of 17 colours, its conversion to and from ARGB, and its storage as one integer
 * per entry. LoadColors has two ways to deal with bad data: a missing or unreadable entry, or one
 * with all bits set, resets the whole table and returns false, while a value merely out of range
 * costs only its own entry. In both cases the defaults are written back to the store.
 */
#include "graph/ColorTable.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <QSettings>

namespace {

namespace k = keys::settings;

QByteArray Name(int entry) {
    // Two digits with a leading zero: entry 3 is Color03 and entry 16 is Color16.
    return QByteArray("Color") + QByteArray::number(entry).rightJustified(2, '0');
}

void ExpectStoredDefaults(SettingsStore& store) {
    const ColorTable defaults;
    for (int i = 0; i < ColorTable::kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store.ReadInt(k::kSection, Name(i).constData()), static_cast<int>(defaults[i]));
    }
}

ColorTable Custom() {
    ColorTable table;
    // Runs from 0x010203 to 0x112233, so each entry is a valid colour within 24 bits and differs
    // from its default.
    for (int i = 0; i < ColorTable::kCount; ++i)
        table[i] = static_cast<std::uint32_t>(0x010203 * (i + 1));
    return table;
}

TEST(ColorTable, DefaultsAsStoredIntegers) {
    const int expected[ColorTable::kCount] = {
        65280, 0, 255, 16711680, 16711935, 16776960, 8421504, 0, 0, 0, 0, 0, 65280, 0, 0, 0, 0};
    const ColorTable table;
    for (int i = 0; i < ColorTable::kCount; ++i)
        EXPECT_EQ(table[i], static_cast<std::uint32_t>(expected[i])) << i;
}

TEST(ColorTable, RedIsTheLowByte) {
    EXPECT_EQ(ColorTable::ToArgb(255), 0xFFFF0000u);
    EXPECT_EQ(ColorTable::ToArgb(16711680), 0xFF0000FFu);
    // The low byte 0x78 becomes red, 0x56 green and 0x34 blue, under an alpha of 0xFF.
    EXPECT_EQ(ColorTable::ToArgb(0x02345678), 0xFF785634u);  // top byte ignored
    EXPECT_EQ(ColorTable::FromArgb(0xFF785634u), 0x345678u);
}

TEST(ColorTable, FirstStartStoresAllSeventeen) {
    SettingsStore store;
    // Filled with other colours first, so the defaults found afterwards must come from LoadColors.
    ColorTable table = Custom();
    EXPECT_FALSE(LoadColors(store, table));
    EXPECT_EQ(table, ColorTable::Defaults());
    ExpectStoredDefaults(store);
}

// A stored value with bits above red, green and blue is no colour: that
// entry takes its default, written back, and is named.
TEST(ColorTable, AValueThatIsNoColourTakesItsDefaultAndIsNamed) {
    SettingsStore store;
    EXPECT_TRUE(SaveColors(store, Custom()));
    // 0x12345678 is 305419896, the number quoted in the message. Its top byte 0x12 lies above the
    // three colour bytes.
    store.WriteInt(keys::settings::kSection, "Color03", 0x12345678);
    ColorTable table;
    QStringList problems;
    EXPECT_TRUE(LoadColors(store, table, &problems));
    ColorTable expected = Custom();
    expected[3] = ColorTable::Defaults()[3];
    EXPECT_EQ(table, expected);
    ASSERT_EQ(problems.size(), 1);
    EXPECT_TRUE(
        problems[0].startsWith(QStringLiteral("В настройках Color03=305419896 вне пределов")))
        << problems[0].toStdString();
    EXPECT_EQ(store.ReadInt(keys::settings::kSection, "Color03"),
              static_cast<int>(ColorTable::Defaults()[3]));
}

TEST(ColorTable, AllStoredAreUsed) {
    SettingsStore store;
    EXPECT_TRUE(SaveColors(store, Custom()));
    ColorTable table;
    EXPECT_TRUE(LoadColors(store, table));
    EXPECT_EQ(table, Custom());
}

TEST(ColorTable, OneBadValueResetsAll) {
    struct Case {
        const char* what;
        int entry;
        QVariant value;  // invalid = removed
    };
    const Case cases[] = {
        {"first missing", 0, QVariant()},
        {"last missing", 16, QVariant()},
        {"all bits set", 7, QVariant(-1)},
        {"all bits set, unsigned", 12, QVariant(QStringLiteral("4294967295"))},
        {"not a number", 3, QVariant(QStringLiteral("red"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SettingsStore store;
        ASSERT_TRUE(SaveColors(store, Custom()));
        {
            // The inner block matters: QSettings writes its pending changes to the file when it is
            // destroyed, before the second store opens it.
            QSettings raw(store.FilePath(), QSettings::IniFormat);
            const QString key = QStringLiteral("Settings/") + QString::fromLatin1(Name(c.entry));
            if (c.value.isValid())
                raw.setValue(key, c.value);
            else
                raw.remove(key);
        }
        SettingsStore reread(store.FilePath());
        ColorTable table = Custom();
        EXPECT_FALSE(LoadColors(reread, table));
        EXPECT_EQ(table, ColorTable::Defaults());
        ExpectStoredDefaults(reread);
    }
}

}  // namespace
