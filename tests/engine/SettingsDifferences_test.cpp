/*
 * Checks how two BlockSettings, the stored record and what the unit holds, are compared and how
 * the outcome is put to the user. Compare turns the pair into a list of differences, Lines
 * flattens that list into strings so that a whole result is matched at once, and QuestionText
 * builds the question from the same kind of list. The comparison cases start from equal copies and
 * then change single fields, so an expected line can be traced to one assignment.
 */
#include "engine/SettingsDifferences.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using settings_differences::Compare;

std::vector<QString> Lines(const std::vector<settings_differences::Difference>& differences) {
    std::vector<QString> lines;
    for (const auto& d : differences)
        lines.push_back(d.label + QStringLiteral(": ") + d.record + QStringLiteral(" / ") + d.unit);
    return lines;
}

TEST(SettingsDifferences, NamesEachDifferingSettingByItsLabelWithBothValues) {
    BlockSettings record;
    record.TankMode = 3;
    record.TankTempSet = 1240;  // 77.5 °C
    record.ValveMode = 2;
    record.UnitState = 0x10;
    BlockSettings unit = record;
    EXPECT_TRUE(Compare(record, unit).empty());

    // The unit's own state bits and what a write of all blocks does not send.
    unit.UnitState = 0x13;
    unit.FwVersionMinor = 9;
    unit.DisplayContrast = 80;
    unit.ResPwm3Set = 40;
    EXPECT_TRUE(Compare(record, unit).empty());

    unit.TankMode = 1;
    unit.TankPwmSet = 100;
    unit.TankTempSet = 1600;
    unit.TankThermIndex = 2;
    unit.UnitState = 0x00;
    // The list has Compare's own order, not that of the assignments: the thermometer number comes
    // before the mode. Temperatures are kept in sixteenths of a degree (1600 / 16 = 100), and a
    // thermometer index is shown one higher, so 0 and 2 read as 1 and 3.
    EXPECT_EQ((std::vector<QString>{
                  "Номер термометра бака: 1 / 3",
                  "Режим бака: Стаб. Тбака / Мощн. (%ШИМ)",
                  "Бак: ШИМ(%): " + QString::number(record.TankPwmSet) + " / 100",
                  "Тбака: 77.5 °C / 100 °C",
                  "Разрешение останова по аварии: вкл / выкл",
              }),
              Lines(Compare(record, unit)));
}

TEST(SettingsDifferences, CoefficientsCompareByTheirBytes) {
    BlockSettings record;
    record.ValveKp = 0.1f;
    BlockSettings unit = record;
    // One float step above 0.1f, which a comparison with a tolerance would miss.
    unit.ValveKp = std::nextafter(0.1f, 1.0f);
    EXPECT_EQ(1u, Compare(record, unit).size());
    record.ValveKp = unit.ValveKp = 0.5f;
    EXPECT_TRUE(Compare(record, unit).empty());
}

// A stored record of the right length with garbage inside: what its fields
// cannot hold is marked, listed first, and the record is not offered.
TEST(SettingsDifferences, ValuesOutOfRangeAreMarkedAndTheRecordIsNotOffered) {
    BlockSettings unit;
    BlockSettings record = unit;
    record.TankThermIndex = 111;
    record.ValvePwmPeriod = 34623;  // garbage too, but one the field takes
    record.ValveKp = std::numeric_limits<float>::quiet_NaN();
    // Both sides hold the same NaN, so this entry gets into the list by the range check and not by
    // a difference.
    unit.ValveKp = record.ValveKp;
    const auto differences = Compare(record, unit);
    EXPECT_EQ((std::vector<QString>{
                  "Период ШИМ (тики 100 мс): 34623 / 100",
                  "Номер термометра бака: 112 — недопустимо / 1",
                  "Клапан: Кпроп: nan — недопустимо / nan",
              }),
              Lines(differences));
    ASSERT_TRUE(settings_differences::AnyOutOfRange(differences));
    const QString text = settings_differences::QuestionText(differences);
    // Compare put the valve period first; the question moves the marked entries ahead of it, so
    // the thermometer number leads.
    EXPECT_TRUE(text.startsWith(
        QStringLiteral("Установки в контроллере отличаются от сохранённых в программе:\n\n"
                       "Номер термометра бака: сохранено 112 — недопустимо, в контроллере 1\n")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Записать сохранённые установки")));
    EXPECT_TRUE(text.contains(QStringLiteral("не будут записаны в контроллер")));
}

TEST(SettingsDifferences, TheQuestionListsTenAndCountsTheRest) {
    // Twelve entries: ten are written out and the other 12 - 10 = 2 are counted.
    std::vector<settings_differences::Difference> many(12, {"Тбака", "1", "2"});
    const QString text = settings_differences::QuestionText(many);
    EXPECT_EQ(10, text.count(QStringLiteral("Тбака: сохранено 1, в контроллере 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("и ещё 2")));
}

}  // namespace
