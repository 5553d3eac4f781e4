/*
 * Follows one synthetic log from file bytes to the finished picture and its legend. The fixture
 * writes the log to a temporary directory, reads it back and builds the traces and graphs from the
 * first run; the picture tests then paint the same scene with and without a legend and compare
 * pixels. The last tests need no log: they make a legend by hand or ask for units directly.
 */
#include "logplot/LogPicture.h"

#include "files/DataLogReader.h"
#include "files/LogRun.h"
#include "graph/ColorTable.h"
#include "graph/GraphScene.h"
#include "graph/LogTraces.h"
#include "logplot/LogGraphs.h"
#include "parameters/ParamTable.h"
#include "tests/support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// "Время", "Тбак" and a column the table does not know ("Поток"), in Windows-1251.
QByteArray Log() {
    QByteArray bytes =
        "Start: Tuesday, March 05, 2024 9:07:03\n"
        "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE1\xE0\xEA\t\xCF\xEE\xF2\xEE\xEA\n";
    // The first column runs from 597 to 796, the second cycles through 20 to 69 and the third
    // through 0 to 6. The third sets the range expected for "Поток", which has no range of its own
    // in the program.
    for (int t = 0; t < 200; ++t)
        bytes += QByteArray::number(597 + t) + "\t" + QByteArray::number(20 + t % 50) + "\t" +
                 QByteArray::number(t % 7) + "\n";
    return bytes;
}

// Members are built in the order declared, so params has to stay above reader, which is
// constructed from it.
class LogPictureTest : public testing::Test {
protected:
    void SetUp() override {
        path = dir.filePath("run.txt");
        WriteFileBytes(path, Log());
        // A fatal failure here leaves SetUp and skips the test body, so front() in Run() is not
        // reached with an unread log.
        ASSERT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
        traces = std::make_unique<LogTraces>(Run());
        graphs = LogGraphs::Of(Run(), GraphTable(), params);
    }
    const LogRun& Run() const { return reader.Contents().runs.front(); }
    GraphScene Scene() const {
        return graphs.Scene(ColorTable(), graphs.TimeBar(), 640, 360, true);
    }

    QTemporaryDir dir;
    QString path;
    ParamTable params;
    DataLogReader reader{params};
    std::unique_ptr<LogTraces> traces;
    LogGraphs graphs;
};

TEST_F(LogPictureTest, TheLegendNamesTheRunAndEachShownGraphWithItsUnitAndRange) {
    const GraphScene scene = Scene();
    const GraphLegend legend = LogPictureLegend(path, Run(), graphs, scene, nullptr);
    // The title takes the file name without its directory, and the start time from the log's first
    // line with day and month padded to two digits but the hour left as 9.
    EXPECT_EQ(legend.title, QStringList{QStringLiteral("run.txt, запуск 05.03.2024 9:07:03")});
    struct Expected {
        const char* name;
        const char* unit;
        double lo;
        double hi;
    };
    // "Время" and Тбак take the program's graphs 0 and 1; Поток the first
    // free one, with the range of its values.
    const Expected expected[] = {
        {"Время", "с", 0, 20000}, {"Тбак", "°C", 0, 110}, {"Поток", "", 0, 6}};
    ASSERT_EQ(legend.entries.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const GraphLegend::Entry& e = legend.entries[i];
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(e.name, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(e.unit, QString::fromUtf8(expected[i].unit));
        EXPECT_DOUBLE_EQ(e.lo, expected[i].lo);
        EXPECT_DOUBLE_EQ(e.hi, expected[i].hi);
    }
    // A unit is put after a comma and left out with its comma when empty. The range 0 to 110 is
    // written in whole numbers, while the narrower 0 to 6 gets one decimal.
    EXPECT_EQ(GraphLegend::RangeText(legend.entries[1]), QStringLiteral(", °C: 0 … 110"));
    EXPECT_EQ(GraphLegend::RangeText(legend.entries[2]), QStringLiteral(": 0.0 … 6.0"));
}

// Without a legend the picture is the view's own; with it only the corner
// under the legend changes, and holds each graph's colour.
TEST_F(LogPictureTest, TheLegendChangesOnlyItsCornerOfThePicture) {
    const GraphScene scene = Scene();
    const GraphLegend legend = LogPictureLegend(path, Run(), graphs, scene, nullptr);
    const QImage plain = PaintGraphPicture(scene, *traces);
    const QImage with = PaintGraphPicture(scene, *traces, nullptr, &legend);
    const QImage box = GraphLegendImage(legend, scene.text);
    ASSERT_FALSE(box.isNull());
    // Both pictures are read at the same coordinates below, so their sizes must agree first.
    ASSERT_EQ(plain.size(), with.size());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            if (plain.pixel(x, y) == with.pixel(x, y))
                continue;
            ++changed;
            EXPECT_TRUE(x < box.width() && y < box.height()) << x << "," << y;
        }
    }
    // Guards against a legend that is laid out but hardly drawn: at least an eighth of the box has
    // to differ from the plain picture.
    EXPECT_GT(changed, box.width() * box.height() / 8);
    for (const GraphLegend::Entry& e : legend.entries) {
        bool found = false;
        for (int y = 0; y < box.height() && !found; ++y)
            for (int x = 0; x < box.width() && !found; ++x)
                found = (with.pixel(x, y) | 0xFF000000u) == (e.colour | 0xFF000000u);
        EXPECT_TRUE(found) << e.name.toStdString();
    }
}

// A light colour's name gets a dark backdrop; a dark one's stands on the
// legend's light one.
TEST(GraphLegendTest, ALightColoursNameStandsOnADarkBackdrop) {
    // Counts opaque pixels with a grey level below 64. Pure blue is itself that dark (255 * 5 / 32
    // = 39) and cyan is not (255 * 21 / 32 = 167), so blue's letters count while cyan's do not.
    // Cyan can therefore lead by 50 only through its backdrop.
    auto darkPixels = [](std::uint32_t colour) {
        GraphLegend legend;
        legend.entries.push_back({QStringLiteral("Тк-Тд"), QStringLiteral("°C"), 0, 1, colour});
        const QImage image = GraphLegendImage(legend, 0xFF000000u);
        int dark = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                dark += qAlpha(image.pixel(x, y)) == 255 && qGray(image.pixel(x, y)) < 64 ? 1 : 0;
        return dark;
    };
    const int cyan = darkPixels(0xFF00FFFFu);
    const int blue = darkPixels(0xFF0000FFu);
    EXPECT_GT(cyan, blue + 50) << "cyan " << cyan << ", blue " << blue;
    EXPECT_TRUE(GraphLegendImage(GraphLegend(), 0xFF000000u).isNull());
}

// Parameters without a unit give an empty text, and so does -1, which is no index at all.
TEST(GraphLegendTest, UnitsFollowTheParameter) {
    const struct {
        int param;
        const char* unit;
    } cases[] = {{0, "с"}, {1, "°C"}, {5, "°C"}, {6, ""}, {7, ""},
                 {8, "%"}, {11, "%"}, {12, ""},  {-1, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(GraphLegend::UnitOf(c.param), QString::fromUtf8(c.unit)) << c.param;
}

}  // namespace
