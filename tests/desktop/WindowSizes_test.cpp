/*
 * Checks how the main window's sizes are loaded, repaired, stored and split into panes. Load
 * replaces missing or impossible values with defaults and writes those back to the store.
 * FitToScreen then limits the result to the screen, and InitialColumns and InitialRows derive the
 * first panes from it. For a given client size FitPanes works out ideal and minimum widths, and
 * LayOut turns such pairs into actual ones.
 */
#include "desktop/WindowSizes.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

namespace ks = keys::settings;

namespace {

struct StoredValue {
    const char* name;
    int value;
};
constexpr StoredValue kDefaults[] = {
    {ks::kStrtWndWidth, 590},  {ks::kStrtWndHeight, 510}, {ks::kFrmViewWidth, 210},
    {ks::kSaveWindowSizes, 1}, {ks::kFixFV, 1},
};

TEST(WindowSizesStore, EmptyStoreGetsEveryDefaultWrittenBack) {
    SettingsStore store;
    WindowSizes sizes;
    sizes.iStrtWndWidth = sizes.iFrmViewWidth = 0;  // shows the load sets them
    sizes.Load(store);
    EXPECT_EQ(sizes.iStrtWndWidth, 590);
    EXPECT_EQ(sizes.iStrtWndHeight, 510);
    EXPECT_EQ(sizes.iFrmViewWidth, 210);
    EXPECT_EQ(sizes.bSaveWindowSizes, 1);
    EXPECT_EQ(sizes.bFixFV, 1);
    for (const auto& v : kDefaults)
        EXPECT_EQ(store.ReadInt(ks::kSection, v.name), v.value) << v.name;
}

TEST(WindowSizesStore, StoredValuesAreUsedAndMinusOneCountsAsMissing) {
    SettingsStore store;
    store.WriteInt(ks::kSection, ks::kStrtWndWidth, 800);
    // The -1 is taken as missing, so the height falls back to 510 and the store is corrected as
    // well. The two zeros below are real values and have to survive.
    store.WriteInt(ks::kSection, ks::kStrtWndHeight, -1);
    store.WriteInt(ks::kSection, ks::kFrmViewWidth, 300);
    store.WriteInt(ks::kSection, ks::kSaveWindowSizes, 0);
    store.WriteInt(ks::kSection, ks::kFixFV, 0);
    WindowSizes sizes;
    sizes.Load(store);
    EXPECT_EQ(sizes.iStrtWndWidth, 800);
    EXPECT_EQ(sizes.iStrtWndHeight, 510);
    EXPECT_EQ(store.ReadInt(ks::kSection, ks::kStrtWndHeight), 510);
    EXPECT_EQ(sizes.iFrmViewWidth, 300);
    EXPECT_EQ(sizes.bSaveWindowSizes, 0);
    EXPECT_EQ(sizes.bFixFV, 0);
}

// A stored number the window cannot show is replaced by its default, written
// back, and named: a form column of 2147483647 would hide the graph and the list.
TEST(WindowSizesStore, NumbersTheWindowCannotShowTakeTheirDefaultsAndAreNamed) {
    const struct {
        const char* name;
        int stored;
        // A pointer to member lets one loop check different fields. In sizes.*c.member the dot in
        // c.member binds first, so the field named by the row is read.
        int WindowSizes::*member;
        int taken;
    } cases[] = {
        {ks::kFrmViewWidth, 2147483647, &WindowSizes::iFrmViewWidth, 210},
        {ks::kFrmViewWidth, 580, &WindowSizes::iFrmViewWidth, 210},  // no room left of it
        {ks::kFrmViewWidth, -5, &WindowSizes::iFrmViewWidth, 210},
        {ks::kSaveWindowSizes, 5, &WindowSizes::bSaveWindowSizes, 1},
        {ks::kFixFV, -3, &WindowSizes::bFixFV, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + std::to_string(c.stored));
        SettingsStore store;
        store.WriteInt(ks::kSection, c.name, c.stored);
        WindowSizes sizes;
        sizes.Load(store);
        EXPECT_EQ(sizes.*c.member, c.taken);
        EXPECT_EQ(store.ReadInt(ks::kSection, c.name), c.taken);
        // One entry, for the value out of range: taking a default for a key that is not stored is
        // not reported as a problem.
        ASSERT_EQ(sizes.LoadProblems().size(), 1);
        EXPECT_TRUE(sizes.LoadProblems()[0].startsWith(
            QStringLiteral("В настройках %1=%2 вне пределов").arg(c.name).arg(c.stored)))
            << sizes.LoadProblems()[0].toStdString();
    }
}

TEST(WindowSizesStore, SizeIsWrittenOnlyWhileSavingIsOnButFlagsAlways) {
    // With saving off, the store keeps the 590 x 510 that Load wrote back. The flags are written
    // in both passes; otherwise switching the saving off could not be remembered.
    for (int save : {0, 1}) {
        SettingsStore store;
        WindowSizes sizes;
        sizes.Load(store);  // 590 x 510 stored
        sizes.bSaveWindowSizes = save;
        sizes.bFixFV = 0;
        sizes.iStrtWndWidth = 700;
        sizes.iStrtWndHeight = 600;
        sizes.iFrmViewWidth = 999;  // never written: the program does not change it
        sizes.Store(store);
        EXPECT_EQ(store.ReadInt(ks::kSection, ks::kSaveWindowSizes), save);
        EXPECT_EQ(store.ReadInt(ks::kSection, ks::kFixFV), 0);
        EXPECT_EQ(store.ReadInt(ks::kSection, ks::kStrtWndWidth), save ? 700 : 590);
        EXPECT_EQ(store.ReadInt(ks::kSection, ks::kStrtWndHeight), save ? 600 : 510);
        EXPECT_EQ(store.ReadInt(ks::kSection, ks::kFrmViewWidth), 210);
    }
}

TEST(WindowSizesRules, SizeChangeIsTakenOnlyWhenRestoredReadyAndFixed) {
    struct Case {
        bool restored;
        bool ready;
        int fix;
        bool fits;
    };
    const Case cases[] = {
        {true, true, 1, true},
        {false, true, 1, false},  // maximised or minimised
        {true, false, 1, false},  // panes not made yet
        {true, true, 0, false},
    };
    for (const auto& c : cases) {
        // A new object holds 590 x 510 without a Load, so a refused change shows as those two
        // numbers.
        WindowSizes sizes;
        sizes.bFixFV = c.fix;
        EXPECT_EQ(sizes.OnSizeChanged(c.restored, c.ready, 801, 602), c.fits);
        EXPECT_EQ(sizes.iStrtWndWidth, c.fits ? 801 : 590);
        EXPECT_EQ(sizes.iStrtWndHeight, c.fits ? 602 : 510);
    }
}

TEST(WindowSizesRules, FitPanesGivesTheFormItsWidthAndFifteenMoreInShortWindows) {
    struct Case {
        int formWidth;
        int clientWidth;
        int clientHeight;
        int leftIdeal;
        int formIdeal;
    };
    const Case cases[] = {
        {210, 590, 465, 590 - 210 - 15, 210},
        {210, 590, 464, 590 - 225 - 15, 225},  // the boundary is "at most 464"
        {210, 590, 300, 350, 225},
        {210, 1200, 900, 975, 210},
        {300, 590, 600, 275, 300},
        {210, 240, 600, 15, 210},  // under the left minimum: hidden by the layout
        {210, 100, 600, 1, 210},   // never below 1
    };
    for (const auto& c : cases) {
        WindowSizes sizes;
        sizes.iFrmViewWidth = c.formWidth;
        // The form is settled first: at a height of 464 or less, 210 becomes 225. The left column
        // gets the rest less 15, as in 590 - 225 - 15 = 350, but at least 1: 100 - 210 - 15 = -125
        // gives 1.
        const auto cols = sizes.FitPanes(c.clientWidth, c.clientHeight);
        EXPECT_EQ(cols.left.ideal, c.leftIdeal) << c.clientWidth << "x" << c.clientHeight;
        EXPECT_EQ(cols.left.minimum, 20);
        EXPECT_EQ(cols.form.ideal, c.formIdeal) << c.clientWidth << "x" << c.clientHeight;
        EXPECT_EQ(cols.form.minimum, 50);
    }
}

TEST(WindowSizesRules, LayOutHidesPanesBelowTheirMinimum) {
    struct Case {
        int total;
        SplitterPane first;
        SplitterPane last;
        SplitterSizes expected;
    };
    const Case cases[] = {
        {575, {350, 20}, {225, 50}, {350, 225}},  // the default window
        {875, {350, 20}, {225, 50}, {350, 525}},  // the last pane takes what remains
        {200, {15, 20}, {210, 50}, {0, 200}},     // left column hidden
        {200, {20, 20}, {210, 50}, {20, 180}},    // exactly the minimum stays
        {200, {160, 20}, {210, 50}, {200, 0}},    // form squeezed under 50: hidden
        {200, {150, 20}, {210, 50}, {150, 50}},
        {100, {400, 20}, {210, 50}, {100, 0}},  // first wider than everything
        {30, {1, 20}, {210, 50}, {0, 30}},      // one pane always stays
        {0, {350, 20}, {225, 50}, {0, 0}},
    };
    // A first pane with an ideal below its minimum gets 0, otherwise its ideal up to the total.
    // The last pane takes the remainder, whatever its own ideal; if that is under its minimum, the
    // first takes all: 200 - 160 = 40, under 50, gives 200 and 0. With the first hidden, the last
    // keeps even a total of 30.
    for (const auto& c : cases) {
        EXPECT_EQ(WindowSizes::LayOut(c.total, c.first, c.last), c.expected)
            << c.total << " " << c.first.ideal;
    }
}

TEST(WindowSizesRules, InitialPanesFollowTheStoredSize) {
    WindowSizes sizes;
    sizes.iStrtWndWidth = 700;
    sizes.iStrtWndHeight = 511;
    // 700 - 210 = 490: no 15 is taken off here, unlike in FitPanes.
    const auto cols = sizes.InitialColumns();
    EXPECT_EQ(cols.left.ideal, 490);
    EXPECT_EQ(cols.form.ideal, 210);
    const auto rows = sizes.InitialRows();
    EXPECT_EQ(rows.graph.ideal, 255);  // integer halving
    EXPECT_EQ(rows.list.ideal, 50);
}

}  // namespace

namespace {

TEST(WindowSizesFit, StoredSizesAreFittedToTheScreen) {
    struct Case {
        int width, height, form;
        int fitWidth, fitHeight, fitForm;
        bool maximised;
    };
    const Case cases[] = {
        {590, 510, 210, 590, 510, 210, false},     // fits as it is
        {100000, 510, 210, 1280, 510, 210, true},  // too wide
        {590, 100000, 210, 590, 800, 210, true},   // too high
        {-40, 0, 100000, 200, 150, 165, false},    // too small; the form leaves the graph room
        {1280, 800, 210, 1280, 800, 210, false},   // exactly the screen
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        WindowSizes sizes;
        sizes.iStrtWndWidth = c.width;
        sizes.iStrtWndHeight = c.height;
        sizes.iFrmViewWidth = c.form;
        // The result tells whether the size was too large for the screen, not whether something
        // changed: -40 x 0 is raised to 200 x 150 and still gives false. In that row the form gets
        // 165, which leaves 35 of the 200.
        EXPECT_EQ(sizes.FitToScreen(1280, 800), c.maximised);
        EXPECT_EQ(sizes.iStrtWndWidth, c.fitWidth);
        EXPECT_EQ(sizes.iStrtWndHeight, c.fitHeight);
        EXPECT_EQ(sizes.iFrmViewWidth, c.fitForm);
    }
}

// Nothing stored: most of the screen, the graph more than half of it; a size
// stored once is kept at the next start.
TEST(WindowSizesFit, TheFirstStartTakesMostOfTheScreenAndGivesTheGraphMoreThanHalf) {
    {
        SettingsStore store;
        WindowSizes sizes;
        sizes.Load(store);
        EXPECT_TRUE(sizes.FirstStart());
        // Nine tenths of the screen: 1600 gives 1440 and 1000 gives 900.
        EXPECT_FALSE(sizes.FitToScreen(1600, 1000));
        EXPECT_EQ(sizes.iStrtWndWidth, 1440);
        EXPECT_EQ(sizes.iStrtWndHeight, 900);
        EXPECT_GT(sizes.InitialRows().graph.ideal, sizes.iStrtWndHeight / 2);
        // Size saving is on by default, so 1440 x 900 is written here for the second start.
        sizes.Store(store);
    }
    SettingsStore store;
    WindowSizes sizes;
    sizes.Load(store);
    EXPECT_FALSE(sizes.FirstStart());
    // Nine tenths of this screen would be 1728 x 1080. The stored 1440 x 900 fits and is kept, and
    // the graph is back to half the height, 900 / 2 = 450.
    sizes.FitToScreen(1920, 1200);
    EXPECT_EQ(sizes.iStrtWndWidth, 1440);
    EXPECT_EQ(sizes.InitialRows().graph.ideal, 450);
}

}  // namespace
