/*
 * Checks that what was written to the unit is confirmed by reading it back. The fixture runs a
 * simulated unit on a pseudo-terminal and drives the port and link code against it, so writes,
 * read-backs and request counts come from a real exchange. The table cases compare images or
 * single bytes in memory, where one byte can be changed at will. The compare functions yield
 * Difference values, and DifferenceText turns those into the message for the user.
 */
#include "engine/WriteCheck.h"

#include "engine/UnitCommands.h"
#include "link/BlockImage.h"
#include "link/BlockImageLayout.h"
#include "link/BlockLink.h"
#include "link/Rs232Port.h"
#include "model/BlockSettings.h"
#include "platform/SettingsStore.h"
#include "sim/SimUnit.h"

#include <gtest/gtest.h>

namespace {

SimOptions Quiet() {
    SimOptions options;
    options.quiet = true;
    return options;
}

// Limits above anything the simulated plant reaches, so that no alarm
// changes the state byte under the test; the tank on a PWM of 55 %.
BlockSettings Written() {
    BlockSettings s;
    s.TankTempMax = s.DephTempMax = s.ColTempMax = s.ResTempMax = 1600;
    s.TankPressMax = s.ResAdcMax = 30000;
    s.TankMode = 1;
    s.TankPwmSet = 55;
    s.ValveMode = 3;
    // 1234 is 0x04D2, so its two bytes differ and a mix-up of high and low would show; the table
    // of places below expects 0x04 for the high byte.
    s.ValveDephSet = 1234;
    s.UnitState = 0x30;
    s.StopEnable = 0x30;
    s.LinkLossTimeout = 200;
    return s;
}

// Members are built in the order they are declared: the port takes the store and the link takes
// the port, so those three must keep this order.
class ReadBack : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.StartPty()) << sim.ErrorText().toStdString();
        // The simulated unit's device path is asked for after StartPty has succeeded, so the port
        // is pointed at it here and not where it is constructed.
        port.DeviceOverride = sim.DevicePath();
    }

    SettingsStore store;
    SimUnit sim{Quiet()};
    Rs232Port port{store};
    BlockLink link{port};
};

TEST_F(ReadBack, AUnitThatKeepsWhatWasWrittenPassesAndEachWriteIsReadOnce) {
    const CommandResult result =
        unit_commands::WriteAllSettings(link, Written(), nullptr, /*verify=*/true);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(QStringList{}, result.messages);
    // Eight blocks and the state, then eight blocks and the state read back.
    EXPECT_EQ(18u, sim.Requests());
}

TEST_F(ReadBack, AUnitThatStoresAnotherValueIsNamedByBlockByteAndBothValues) {
    // From now on the unit keeps 99 in block 4, byte 0, whatever is sent there. The quirk stays in
    // force for both passes of the loop and for the unchecked write at the end.
    ASSERT_EQ("ok", sim.Control("quirk store-different 4 0 99").toStdString());
    // Writing the form and writing all settings must report the same mismatch in the same words.
    for (bool formWrite : {false, true}) {
        SCOPED_TRACE(formWrite);
        const CommandResult result =
            formWrite ? unit_commands::WriteFormSettings(link, Written(), nullptr, true)
                      : unit_commands::WriteAllSettings(link, Written(), nullptr, true);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(QStringList{QStringLiteral("Запись не подтвердилась чтением из блока:\n"
                                             "блок 4, байт 0 (Бак: ШИМ(%)): записано 55 (0x37), в "
                                             "контроллере 99 (0x63)")},
                  result.messages);
    }
    // Without the check the write alone goes out and reports nothing.
    const std::uint64_t before = sim.Requests();
    // With the verify argument left out nothing is read back, so the same wrong byte goes
    // unnoticed and the cost is nine requests: eight blocks and the state.
    const CommandResult unchecked = unit_commands::WriteAllSettings(link, Written(), nullptr);
    EXPECT_TRUE(unchecked.ok);
    EXPECT_EQ(before + 9, sim.Requests());
}

TEST_F(ReadBack, ASilentUnitAfterTheWriteSaysTheWriteWasNotChecked) {
    // The write is done step by step here, because the unit has to fall silent between the write
    // and the read-back. PackSettings fills the link's write image, WriteAllBlocks sends it, and
    // the copy kept in sent is what the read-back compares with.
    block_image::PackSettings(link, Written());
    ASSERT_TRUE(block_image::WriteAllBlocks(link));
    const BlockLink::WriteImage sent = link.writeImage();
    ASSERT_EQ("ok", sim.Control("fault silent 1").toStdString());
    // A failed read gives its own message: the write may have gone in, so it is called unchecked
    // and not unconfirmed.
    const CommandResult result = write_check::ReadBack(link, sent, std::nullopt, nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(QStringList{QStringLiteral("Запись не проверена: ошибка чтения из блока")},
              result.messages);
}

// Which bytes of the unit's blocks the comparison looks at: every place that
// carries a written byte, a regulator mode in both of its places, and none of
// the live bytes or the bytes the blocks do not write.
TEST_F(ReadBack, ComparesTheWrittenSettingsAndLeavesTheUnitsOwnBytesAlone) {
    block_image::PackSettings(link, Written());
    ASSERT_TRUE(block_image::WriteAllBlocks(link));
    const BlockLink::WriteImage sent = link.writeImage();
    ASSERT_TRUE(block_image::ReadAllBlocks(link));
    const BlockLink::ReadImage unit = link.readImage();
    // The untouched pair has to match first; otherwise a difference found below could not be put
    // down to the one changed byte.
    ASSERT_EQ(std::vector<write_check::Difference>{}, write_check::CompareBlocks(sent, unit));

    struct Case {
        const char* what;
        // The place counts in read blocks, while the reported difference counts in write blocks.
        // The link-loss timeout, for one, is read at block 10, byte 9 and written at block 7, byte
        // 7; the tank mode is read at two places that both lead to write block 3, byte 0.
        block_image::BlockPlace place;
        std::optional<write_check::Difference> reported;
    };
    const Case cases[] = {
        {"firmware version", {0, 0}, std::nullopt},
        {"tank mode, block 0's copy",
         {0, 5},
         write_check::Difference{3, 0, 1, 0x41, write_check::Carrier::WriteBlock, "Режим бака"}},
        {"tank mode, regulator block",
         {4, 0},
         write_check::Difference{3, 0, 1, 0x41, write_check::Carrier::WriteBlock, "Режим бака"}},
        {"display contrast", {1, 5}, std::nullopt},
        {"display backlight", {1, 6}, std::nullopt},
        {"tank setpoint",
         {4, 1},
         write_check::Difference{4, 0, 55, 0x41, write_check::Carrier::WriteBlock, "Бак: ШИМ(%)"}},
        {"valve setpoint high byte",
         {6, 2},
         write_check::Difference{6, 1, 0x04, 0x41, write_check::Carrier::WriteBlock,
                                 "Клапан: Стаб. Тдефлегм"}},
        {"live ADC limit bits", {10, 4}, std::nullopt},
        {"live ADC alarm bits", {10, 5}, std::nullopt},
        {"link-loss timeout",
         {10, 9},
         write_check::Difference{7, 7, 200, 0x41, write_check::Carrier::WriteBlock,
                                 "Максим. время отсутствия связи (сек)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that changes do not add up from one case to the next.
        BlockLink::ReadImage changed = unit;
        // 0x41 is unlike every written byte the table expects to see reported (1, 55, 0x04 and
        // 200), so the change cannot pass for a match.
        changed[block_image::ReadImageOffset(c.place)] = 0x41;
        const auto differences = write_check::CompareBlocks(sent, changed);
        if (c.reported) {
            // Exactly one entry, also for the tank mode, where one of its two copies is wrong and
            // the other still agrees.
            ASSERT_EQ(1u, differences.size());
            EXPECT_EQ(*c.reported, differences.front());
        } else {
            EXPECT_TRUE(differences.empty());
        }
    }
}

TEST(StateReadBack, OnlyTheStopPermissionsUnderTheMaskAreCompared) {
    struct Case {
        std::uint8_t value, mask, read;
        bool differs;
    };
    // The compared bits are those of the mask that lie within 0x30. For 0x30 under 0xFF read as
    // 0x10, bit 0x20 is lost and the case differs; for 0x20 under 0x30 read as 0xE0, the read byte
    // cut to 0x30 is 0x20 again and the case agrees. Mask 0x01 leaves no bit to compare.
    const Case cases[] = {
        {0x30, 0xFF, 0x30, false},
        {0x30, 0xFF, 0x33, false},  // stopped and in alarm: the unit's own state
        {0x30, 0xFF, 0x10, true},
        {0x00, 0xF0, 0x20, true},
        {0x20, 0x30, 0xE0, false},  // bits outside the permissions are not compared
        {0x00, 0x01, 0x31, false},  // leaving the stop touches no permission
        {0x11, 0x11, 0x00, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.value) << "/" << int(c.mask) << " read " << int(c.read));
        const auto d = write_check::CompareState({c.value, c.mask}, c.read);
        EXPECT_EQ(c.differs, d.has_value());
    }
    EXPECT_EQ(QStringLiteral("Запись не подтвердилась чтением из блока:\n"
                             "байт состояния (блок 7, байт 0): записано 48 (0x30), в "
                             "контроллере 16 (0x10)"),
              write_check::DifferenceText({*write_check::CompareState({0x30, 0xFF}, 0x10)}));
}

TEST(DisplayReadBack, ComparesWindowsContrastBacklightAndTheUserWindow) {
    BlockSettings sent;
    sent.DisplayWindows = 0x0F;
    sent.DisplayContrast = 50;
    sent.DisplayBacklight = 60;
    sent.UserWindowParams = {1, 2, 3, 4};
    // Read block 1: four thermometer numbers, then the display's bytes.
    std::vector<std::uint8_t> block1{0, 1, 2, 3, 0x0F, 50, 60, 1, 2, 3, 4};
    EXPECT_TRUE(write_check::CompareDisplay(sent, block1).empty());

    block1[0] = 3;  // a thermometer number: not the display command's
    block1[5] = 49;
    // Byte 9 is the third user window value, as these start at byte 7; it was sent as 3.
    block1[9] = 0;
    const auto differences = write_check::CompareDisplay(sent, block1);
    // For the display command the block and byte are those of the read block, unlike the
    // write-block entries above.
    EXPECT_EQ((std::vector<write_check::Difference>{
                  {1, 5, 50, 49, write_check::Carrier::Display, "Контраст (%)"},
                  {1, 9, 3, 0, write_check::Carrier::Display, "Окно пользователя"},
              }),
              differences);
    EXPECT_TRUE(write_check::DifferenceText(differences)
                    .contains("команда дисплея (блок 1, байт 5) (Контраст (%)): записано 50"));
}

TEST(DifferenceText, ListsTenBytesAndCountsTheRest) {
    std::vector<write_check::Difference> many(
        13, write_check::Difference{2, 1, 3, 4, write_check::Carrier::WriteBlock, {}});
    const QString text = write_check::DifferenceText(many);
    // One line end after the heading and one after each of the ten entries make 11; the closing
    // count of 13 - 10 = 3 has none.
    EXPECT_EQ(11, text.count(QLatin1Char('\n')));
    EXPECT_TRUE(text.endsWith(QStringLiteral("и ещё 3 байт"))) << text.toStdString();
}

}  // namespace
