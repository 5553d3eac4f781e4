/*
 * Checks the editor behind the columns page, which works on its own copy of the column table.
 * Edits go into that copy through SelectSlot or Store, and the caller's table changes when Apply
 * or Remember is called. The tests cover how typed texts become stored widths, titles, formats and
 * parameters. They also require that a refused text leaves both the copy and the table as they
 * were.
 */
#include "pagelogic/ColumnsPageLogic.h"

#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

using Fields = ColumnsPageLogic::Fields;

// Builds the fields with the name first, so a test spells out only what it cares about; the
// returned order is that of Fields, not of the arguments.
Fields Typed(const QString& name, const QString& width = "80", const QString& format = "%7.2f",
             int param = 1, bool show = true) {
    return {show, param, name, width, format};
}

TEST(ColumnsPageLogic, ShowsTheSlotsOfItsCopy) {
    ColumnTable table;
    table[2].Param = 200;  // no parameter: the list selects none
    ColumnsPageLogic editor(table);
    EXPECT_EQ(editor.CurrentSlot(), 0);
    EXPECT_EQ(editor.SlotNames().size(), 12);
    EXPECT_EQ(editor.SlotNames()[5], "Ткол-Тдеф");
    EXPECT_EQ(editor.FieldsOf(0), (Fields{true, 0, "Время", "80", "%5d"}));
    EXPECT_EQ(editor.FieldsOf(2).param, -1);
    EXPECT_EQ(editor.FieldsOf(9), (Fields{false, 9, "ШИМ_Клап", "80", "%3d"}));
}

TEST(ColumnsPageLogic, ChangingSlotsKeepsEveryEditInTheCopyUntilApply) {
    ColumnTable table;
    ColumnsPageLogic editor(table);
    // The typed fields belong to the slot being left, 0, and not to slot 3, which is being chosen.
    ASSERT_EQ(editor.SelectSlot(3, Typed("t", "50", "%6.1f", 2, false)), std::nullopt);
    EXPECT_EQ(editor.CurrentSlot(), 3);
    EXPECT_EQ(editor.SlotNames()[0], "t");
    EXPECT_EQ(editor.FieldsOf(0), (Fields{false, 2, "t", "50", "%6.1f"}));
    EXPECT_EQ(table, ColumnTable());

    // "Применить" with slot 3 chosen takes slot 0's earlier edit as well.
    ASSERT_EQ(editor.Apply(3, Typed("Куб"), table), std::nullopt);
    EXPECT_EQ(table[0].Name, "t");
    EXPECT_EQ(table[0].Show, 0);
    EXPECT_EQ(table[3].Name, "Куб");
    EXPECT_EQ(table, editor.Copy());
}

TEST(ColumnsPageLogic, WidthIsTheLeadingIntegersLowSixteenBits) {
    const struct {
        const char* text;
        std::uint16_t width;
    } cases[] = {
        {"120", 120},  {"  +75px", 75}, {"", 0},         {"abc", 0},
        {"-1", 65535}, {"65536", 0},    {"70000", 4464}, {"99999999999999999999", 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ColumnsPageLogic editor{ColumnTable()};
        ASSERT_EQ(editor.Store(4, Typed("x", c.text)), std::nullopt);
        EXPECT_EQ(editor.Copy()[4].Width, c.width);
    }
}

TEST(ColumnsPageLogic, TitlesAndFormatsAreCutAtThirtyCharacters) {
    ColumnsPageLogic editor{ColumnTable()};
    const QString forty(40, QChar(u'Щ'));
    ASSERT_EQ(editor.Store(1, Typed(forty, "80", QString(35, QChar('x')))), std::nullopt);
    EXPECT_EQ(editor.Copy()[1].Name, QString(30, QChar(u'Щ')));
    EXPECT_EQ(editor.Copy()[1].Format, QString(30, QChar('x')));
    // The stored form round-trips what was kept.
    EXPECT_EQ((*ColumnTable::Load(editor.Copy().Store()))[1].Name, QString(30, QChar(u'Щ')));
}

TEST(ColumnsPageLogic, AnUnstorableCharacterIsRefusedAndNothingChanges) {
    ColumnTable table;
    ColumnsPageLogic editor(table);
    const auto name = editor.SelectSlot(1, Typed("Тбак ✓"));
    ASSERT_TRUE(name.has_value());
    EXPECT_EQ(name->field, ColumnsPageLogic::kName);
    EXPECT_TRUE(name->message.contains("«Новое название кол.»"));
    EXPECT_TRUE(name->message.contains("«✓»"));
    EXPECT_EQ(editor.CurrentSlot(), 0);
    EXPECT_EQ(editor.Copy(), table);

    // The degree sign and the Cyrillic letter exist in Windows-1251, so only the check mark causes
    // this refusal. The valid name beside it must not reach the table either.
    const auto format = editor.Apply(0, Typed("ok", "80", "%5d °С ✓"), table);
    ASSERT_TRUE(format.has_value());
    EXPECT_EQ(format->field, ColumnsPageLogic::kFormat);
    EXPECT_EQ(table, ColumnTable());
}

TEST(ColumnsPageLogic, NoParameterSelectedKeepsTheSlotsParameter) {
    ColumnTable table;
    table[6].Param = 77;
    ColumnsPageLogic editor(table);
    // -1 stands for no selection in the parameter list; storing it over the 77 would lose a
    // parameter the page cannot show.
    ASSERT_EQ(editor.Store(6, Typed("x", "80", "%d", -1)), std::nullopt);
    EXPECT_EQ(editor.Copy()[6].Param, 77);
    ASSERT_EQ(editor.Store(6, Typed("x", "80", "%d", 15)), std::nullopt);
    EXPECT_EQ(editor.Copy()[6].Param, 15);
}

TEST(ColumnsPageLogic, RememberStoresTheAppliedTable) {
    SettingsStore store;
    ColumnTable table;
    ColumnsPageLogic editor(table);
    ASSERT_EQ(editor.Remember(0, Typed("Секунды", "60", "%6d", 0), table, store), std::nullopt);
    // Loading into a fresh table proves that the values came from the store and not from the
    // editor's copy.
    ColumnTable loaded;
    ASSERT_EQ(LoadColumns(store, loaded), TableLoad::Stored);
    EXPECT_EQ(loaded, table);
    EXPECT_EQ(loaded[0].Name, "Секунды");
    EXPECT_EQ(loaded[0].Width, 60);
}

}  // namespace
