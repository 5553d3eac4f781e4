/*
 * Typed mark texts and a rate window go through MarksPageLogic, which either takes both or names
 * the refused field and keeps its old values. Remember takes the fields the same way and writes
 * the result to a SettingsStore, from which OverlaySettings::Read loads it again. The last test
 * skips the page and checks how Read replaces stored values that do not fit.
 */
#include "pagelogic/MarksPageLogic.h"

#include "overlay/OverlaySettings.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace {

TEST(MarksPageLogic, TakesTrimmedTextsAndAWindowOrRefusesTheFieldThatFails) {
    struct Case {
        QString marks;
        QString window;
        std::optional<int> refused;
        QStringList texts;
        int seconds;
    };
    const QStringList defaults = OverlaySettings::DefaultMarkTexts();
    // The first case trims each line, drops the blank one and keeps a repeated text once. In the
    // last three the marks are good, yet the defaults stay because the window is refused: the
    // fields are taken together or not at all.
    const Case cases[] = {
        {" Головы \n\nТело\nТело\n Отбор ", "90", std::nullopt, {"Головы", "Тело", "Отбор"}, 90},
        {"\n  \n", "60", std::nullopt, defaults, 60},  // none left: the defaults
        {"Головы\n☃", "60", MarksPageLogic::kMarkTexts, defaults, 60},
        {"Головы", "0", MarksPageLogic::kRateWindow, defaults, 60},
        {"Головы", "3601", MarksPageLogic::kRateWindow, defaults, 60},
        {"Головы", "1.5", MarksPageLogic::kRateWindow, defaults, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.marks.toStdString() + " / " + c.window.toStdString());
        // A new page for each case, so the values after a refusal are the starting ones and not
        // those of the case before.
        MarksPageLogic logic{OverlaySettings{}};
        const auto refusal = logic.Take({c.marks, c.window});
        ASSERT_EQ(refusal.has_value(), c.refused.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->field, *c.refused);
            EXPECT_FALSE(refusal->message.isEmpty());
        }
        EXPECT_EQ(logic.Values().markTexts, c.texts);
        EXPECT_EQ(logic.Values().rateWindow, c.seconds);
    }
}

TEST(MarksPageLogic, RememberStoresItsValuesAndLeavesTheReferenceAlone) {
    SettingsStore store;
    OverlaySettings stored;
    // The reference file and shift are not typed on this page; they must pass from Read through
    // Remember unchanged.
    stored.referenceFile = QStringLiteral("/data/good.txt");
    stored.shiftSeconds = -300;
    stored.Write(store);

    MarksPageLogic logic(OverlaySettings::Read(store));
    EXPECT_EQ(logic.Shown()[MarksPageLogic::kMarkTexts], "Головы\nТело\nХвосты");
    EXPECT_FALSE(logic.Remember({"Отбор\nКонец", "120"}, store).has_value());
    const OverlaySettings read = OverlaySettings::Read(store);
    EXPECT_EQ(read.markTexts, (QStringList{"Отбор", "Конец"}));
    EXPECT_EQ(read.rateWindow, 120);
    EXPECT_EQ(read.referenceFile, "/data/good.txt");
    EXPECT_EQ(read.shiftSeconds, -300);
}

TEST(OverlaySettings, StoredValuesThatDoNotFitTakeTheirDefaults) {
    SettingsStore store;
    namespace k = keys::settings;
    // Each value is replaced on its own while reading: an unusable window, shift or run does not
    // stop the others from being looked at.
    store.WriteInt(k::kSection, k::kRateWindow, 0);
    store.WriteInt(k::kSection, k::kReferenceShift, 2000000000);
    store.WriteInt(k::kSection, k::kReferenceRun, -7);
    store.WriteString(k::kSection, k::kMarkTexts, QStringLiteral("\n \n"));
    const OverlaySettings read = OverlaySettings::Read(store);
    EXPECT_EQ(read.rateWindow, OverlaySettings::kDefaultRateWindow);
    EXPECT_EQ(read.shiftSeconds, 0);
    EXPECT_EQ(read.referenceRun, -1);
    EXPECT_EQ(read.markTexts, OverlaySettings::DefaultMarkTexts());
    EXPECT_FALSE(read.showRate);
}

}  // namespace
