/*
 * Checks the graph picture pixel by pixel, along with the scroll states behind it and the selector
 * that chooses the current graph. Samples go into the document, which tells the view. The view
 * draws a new segment or, when bRedrawAll is set, the whole picture. Time scroll is shared by all
 * graphs, while each graph keeps its own vertical scroll in the document, and the view works on
 * that of iCurGraph. Tests that set document fields directly must ask for the repaint or the
 * update themselves.
 */
#include "ui/views/GraphView.h"
#include "app/GraphCommands.h"
#include "graph/ColorTable.h"
#include "graph/GraphAxis.h"
#include "graph/GraphTable.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "parameters/ParamTable.h"
#include "platform/SettingsStore.h"
#include "ui/views/GraphSelector.h"

#include <QApplication>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Opaque values, because QImage::pixel reports full alpha for an image without an alpha channel.
// Comparisons are exact, so a blended shade would not match.
constexpr QRgb kGreen = 0xFF00FF00u;
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kBlue = 0xFF0000FFu;
constexpr QRgb kWhite = 0xFFFFFFFFu;

// Temperatures are stored in sixteenths of a degree, so 30 degrees becomes 480. The cast drops any
// finer fraction, and values from 2048 degrees up would not fit in 16 bits.
DataSample TempSample(int t, double deph, double col) {
    DataSample s;
    s.Time = t;
    s.DephTemp = static_cast<std::int16_t>(deph * 16);
    s.ColTemp = static_cast<std::int16_t>(col * 16);
    return s;
}

class GraphViewTest : public testing::Test {
protected:
    GraphViewTest() {
        // Only "Тдеф" (red) and "Ткол" (blue) shown; "Ткол" current.
        for (int i = 0; i < GraphTable::kGraphCount; ++i)
            graphs[i].Show = i == 2 || i == 3;
        // The current graph and the ranges are set before InitialUpdate, which takes the view's
        // starting state from the document. With 0 to 110 for every graph, both traces share one
        // scale.
        doc.GraphView().iCurGraph = 3;
        for (int j = 0; j < GraphViewState::kGraphCount; ++j) {
            doc.GraphView().dGraphMin[j] = 0.0;
            doc.GraphView().dGraphMax[j] = 110.0;
        }
        view = std::make_unique<GraphView>(doc, graphs, colours);
        view->resize(540, 340);
        view->show();
        view->InitialUpdate();
    }

    // Times continue from the number of samples already held, so repeated calls form one unbroken
    // series. The first trace cycles through 30 to 36 and the second through 60 to 70. Passing
    // false asks for no full repaint, which lets tests watch a single segment being drawn.
    void Append(int count) {
        for (int i = 0; i < count; ++i) {
            const int t = static_cast<int>(doc.Samples.size());
            doc.AppendSample(TempSample(t, 30 + (t % 7), 60 + (t % 11)));
            doc.InvalidateGraph(false);
        }
    }
    // Returns a reference to the view's own picture, which later drawing changes. A test that
    // compares two moments has to copy it.
    const QImage& Rendered() {
        view->Render();
        return view->Picture();
    }
    // Built from the same document range, scroll and picture width as the view's, so tests can ask
    // for a sample's column instead of fixing pixel numbers.
    TimeAxis Axis() const {
        return TimeAxis::Of(doc.GraphView().iMinTime, doc.GraphView().iMaxTime, view->TimeScroll(),
                            view->Picture().width());
    }
    // Whether row y of the picture has pixels of `colour`.
    static bool RowHas(const QImage& image, int y, QRgb colour) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
        return false;
    }

    SettingsStore store;
    Document doc{store};
    GraphTable graphs;
    ColorTable colours;
    std::unique_ptr<GraphView> view;
};

TEST_F(GraphViewTest, BeforeTwoSamplesOnlyTheBackground) {
    // A single sample has no second point to draw a segment to.
    Append(1);
    const QImage& image = Rendered();
    ASSERT_FALSE(image.isNull());
    for (int y = 0; y < image.height(); y += 7)
        EXPECT_FALSE(RowHas(image, y, kGreen) || RowHas(image, y, kRed)) << y;
}

TEST_F(GraphViewTest, InitialGridAndTraces) {
    Append(60);
    const QImage& image = Rendered();
    const TimeAxis axis = Axis();
    EXPECT_EQ(axis.start, 0);
    // The page of 10 scroll units spans 50 samples, so one unit is 5 samples and the last ten of
    // the sixty lie beyond the right edge.
    EXPECT_EQ(axis.end, 50);
    const int h = image.height();
    // Vertical grid lines at samples 9, 19, 29, 39 (the one for 0 lies left of the view).
    for (int sample : {9, 19, 29, 39})
        EXPECT_EQ(image.pixel(axis.X(sample), 5), kGreen) << sample;
    // A column between two grid lines must not be green, or a picture filled with green would pass
    // the check above.
    EXPECT_NE(image.pixel(axis.X(4), 5), kGreen);
    // The current graph's value lines for 20, 40, 60, 80, 100 of 0..110.
    const double k = h / 110.0;
    for (int v : {20, 40, 60, 80, 100}) {
        // Rows count from the top, so the value is subtracted from the height: in a picture 330
        // high, 20 lies 60 pixels up, at row 270. Sample 2 lies away from the vertical lines, so
        // green there belongs to a horizontal one.
        const int y = h - static_cast<int>(v * k);
        EXPECT_EQ(image.pixel(axis.X(2), y), kGreen) << v;
    }
    // "Тдеф" at 30..36 in red, "Ткол" at 60..70 in blue.
    const ValueAxis values = ValueAxis::Of(0.0, 110.0, doc.GraphView().GraphVScroll[3], h);
    // The whole row is searched, since the trace swings through 33 again and again and the exact
    // column of a crossing does not matter.
    EXPECT_TRUE(RowHas(image, values.Y(33), kRed));
    EXPECT_TRUE(RowHas(image, values.Y(65), kBlue));
}

TEST_F(GraphViewTest, GridOffLeavesOnlyTheTraces) {
    Append(60);
    doc.GraphView().bShowGrid = 0;
    // The switch was set directly in the document, so the full repaint has to be requested here.
    view->Invalidate(true);
    const QImage& image = Rendered();
    for (int y = 0; y < image.height(); ++y)
        ASSERT_FALSE(RowHas(image, y, kGreen)) << y;
}

TEST_F(GraphViewTest, CurrentGraphLiesOnTopOfTheOthers) {
    // Both graphs at the same values: where they cross, blue (current) shows.
    for (int t = 0; t < 40; ++t)
        doc.AppendSample(TempSample(t, 50, 50));
    doc.GraphView().bShowGrid = 0;
    view->Invalidate(true);
    const QImage& image = Rendered();
    // Both traces are flat at 50 and fall on one row. Any red left there would mean the other
    // graph was drawn last.
    const int y = ValueAxis::Of(0.0, 110.0, doc.GraphView().GraphVScroll[3], image.height()).Y(50);
    EXPECT_TRUE(RowHas(image, y, kBlue));
    EXPECT_FALSE(RowHas(image, y, kRed));
}

TEST_F(GraphViewTest, NewSampleDrawsItsSegmentsAndRemembersWhereItEnded) {
    graphs[2].Show = 0;  // one trace: the picture is the same however it was drawn
    Append(20);
    // A copy, not a reference, because the next sample is drawn into the same picture.
    const QImage before = Rendered();
    EXPECT_EQ(doc.GraphView().bRedrawAll, 0);
    Append(1);
    // Indexes start at zero, so the 21st sample is number 20, and the next segment will start from
    // it.
    EXPECT_EQ(view->RememberedIndex(), 20);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 0);  // no full paint for a sample
    // Reads the picture without calling Render, so it shows what the arrival of the sample alone
    // has drawn.
    const QImage after = view->Picture();
    // Only the columns of the new segment changed.
    const TimeAxis axis = Axis();
    for (int x = 0; x < after.width(); ++x) {
        // Both end columns are left out of the comparison because the new segment touches them.
        if (x >= axis.X(19) && x <= axis.X(20))
            continue;
        for (int y = 0; y < after.height(); ++y)
            ASSERT_EQ(before.pixel(x, y), after.pixel(x, y)) << x << "," << y;
    }
    EXPECT_NE(before, after);
    // A full paint gives the same picture.
    view->Invalidate(true);
    EXPECT_EQ(Rendered(), after);
}

TEST_F(GraphViewTest, AutomaticScalingOncePerSample) {
    doc.GraphView().bAutoScaleX = 1;
    Append(49);
    Rendered();
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 10, 0}));
    Append(1);  // the 50th sample reaches the right edge
    Rendered();
    // The page grows by two units of 5 samples, from 10 to 12, which moves the right edge from 50
    // to 60.
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 12, 0}));
    EXPECT_EQ(Axis().end, 60);

    // Keeping the width: samples 10..59 once the 50th arrives.
    doc.ResetHistory();
    doc.GraphView().bKeepWidth = 1;
    // ResetHistory sets the time page to 20, so the page of 10 must be put back before the second
    // half.
    view->SetTimeScroll({0, 10000, 10, 0});
    Append(50);
    Rendered();
    // With the width kept, the page stays at 10 and the position moves instead: 2 units of 5
    // samples start the window at 10.
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 10, 2}));
    EXPECT_EQ(Axis().start, 10);
    EXPECT_EQ(Axis().end, 60);
}

TEST_F(GraphViewTest, AutomaticScalingAtTheAxisEndDoesNotLoop) {
    doc.GraphView().iMaxTime = 60;
    doc.GraphView().bAutoScaleX = 1;
    // The page already covers the full range, so it can neither grow nor move, while 70 samples
    // run past the axis end of 60. Scaling has to give up here instead of asking for another
    // repaint each time.
    view->SetTimeScroll({0, 10000, 10000, 0});
    Append(70);  // the window can never end after the newest sample
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 10000, 0}));
    Rendered();
    EXPECT_EQ(doc.GraphView().bRedrawAll, 0);
}

TEST_F(GraphViewTest, ZoomCommandsAndTheirStoredStates) {
    view->ZoomInX();
    // The page halves about its centre: 10 at position 0 and 5 at position 3 both centre on 5 in
    // whole numbers.
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 5, 3}));
    EXPECT_EQ(doc.GraphView().TimeHScroll, view->TimeScroll());
    view->ZoomInX();  // the page is below 10: nothing
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 5, 3}));
    view->ZoomOutX();
    view->ZoomOutX();
    // The page doubles from 5 to 10 to 20. Centring 20 on 5 would give a negative position, so it
    // stops at 0.
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 20, 0}));

    view->ZoomInY();
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 15000, 7500}));
    EXPECT_EQ(doc.GraphView().GraphVScroll[3], view->ValueScroll());
    // The other graph's saved scroll must stay whole, since vertical zoom belongs to the current
    // graph alone.
    EXPECT_EQ(doc.GraphView().GraphVScroll[2], (ScrollState{0, 30000, 30000, 0}));
    view->ZoomOutY();
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 30000, 0}));
}

TEST_F(GraphViewTest, ScrollBarSteps) {
    QScrollBar* time = view->TimeBar();
    time->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->TimeScroll().nPos, 1);  // nPage 10 / iHLineDiv 10
    time->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(view->TimeScroll().nPos, 11);
    time->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Two pages back from 11 would reach -9, and the position stops at 0.
    time->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(view->TimeScroll().nPos, 0);
    view->SetTimeScroll({0, 10000, 9, 4});
    time->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->TimeScroll().nPos, 4);  // a line is 9 / 10 = 0
    time->setSliderPosition(20000);         // a drag past the end stops at nMax - nPage
    EXPECT_EQ(view->TimeScroll().nPos, 9991);

    QScrollBar* value = view->ValueBar();
    view->ZoomInY();
    // The zoomed page of 15000 starts at 7500, and one line adds 150.
    value->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(view->ValueScroll().nPos, 7650);  // 15000 / 100
    EXPECT_EQ(doc.GraphView().GraphVScroll[3].nPos, 7650);
}

TEST_F(GraphViewTest, NoCurrentGraphLeavesEverySavedStateAlone) {
    doc.GraphView().iCurGraph = -1;
    // The view takes up the missing current graph only through this second update.
    view->InitialUpdate();
    const auto saved = doc.GraphView().GraphVScroll;
    EXPECT_FALSE(view->ValueBar()->isEnabled());
    view->ZoomInY();
    // A disabled bar refuses the user's input, but triggerAction still works from code, so the
    // view itself must store nothing when there is no current graph.
    view->ValueBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(doc.GraphView().GraphVScroll, saved);
    Append(30);
    Rendered();  // the other graphs are drawn, nothing is on top
    EXPECT_EQ(doc.GraphView().bRedrawAll, 0);
}

TEST_F(GraphViewTest, ClearingTheHistoryShowsOneHundredSamplesFromZero) {
    // An unusual scroll is set first, so the values expected after the reset cannot simply be left
    // over from the start.
    view->SetTimeScroll({0, 10000, 300, 700});
    Append(30);
    doc.ResetHistory();
    EXPECT_EQ(view->TimeScroll(), (ScrollState{0, 10000, 20, 0}));
    EXPECT_EQ(doc.GraphView().TimeHScroll, view->TimeScroll());
    // The page of 20 units at 5 samples each gives the hundred.
    EXPECT_EQ(Axis().end, 100);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
    Append(5);
    Rendered();
    // Numbering starts again after a reset: the last of five new samples is number 4, with nothing
    // remembered from the thirty before.
    EXPECT_EQ(view->RememberedIndex(), 4);
}

// The selector and the operations of the graphs page.
class GraphSelectorTest : public testing::Test {
protected:
    // The commands hold references to the view and the selector, so both must exist first. Filling
    // the selector chooses the current graph, and InitialUpdate then loads that graph's vertical
    // scroll.
    GraphSelectorTest() {
        view = std::make_unique<GraphView>(doc, graphs, colours);
        view->resize(400, 300);
        commands = std::make_unique<GraphCommands>(doc, *view, combo, graphs, colours, params);
        commands->FillGraphSelector();
        view->InitialUpdate();
    }

    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < combo.count(); ++i)
            items << combo.itemText(i);
        return items;
    }

    SettingsStore store;
    Document doc{store};
    GraphTable graphs;
    ColorTable colours;
    ParamTable params;
    std::unique_ptr<GraphView> view;
    GraphSelector combo;
    std::unique_ptr<GraphCommands> commands;
};

TEST_F(GraphSelectorTest, FirstStartListsTheShownGraphsWithTheirColours) {
    EXPECT_EQ(Items(), (QStringList{"0:Время", "1:Тбак", "2:Тдеф", "3:Ткол", "4:Трез",
                                    "5:Ткол-Тдеф", "6:Дбак", "7:АЦП_рез"}));
    const QRgb squares[] = {0xFF00FF00, 0xFF000000, 0xFFFF0000, 0xFF0000FF,
                            0xFFFF00FF, 0xFF00FFFF, 0xFF808080, 0xFF000000};
    for (int i = 0; i < combo.count(); ++i) {
        const QImage square = combo.itemIcon(i).pixmap(QSize(9, 8)).toImage();
        EXPECT_EQ(square.size(), QSize(9, 8));
        // The middle pixel is read to stay clear of any border around the square.
        EXPECT_EQ(square.pixel(4, 4), squares[i]) << i;
        // The item data carries the graph number, which differs from the row as soon as an earlier
        // graph is hidden.
        EXPECT_EQ(combo.itemData(i).toInt(), i);
    }
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(doc.GraphView().iCurGraph, 0);
    EXPECT_EQ(combo.accessibleName(), QStringLiteral("Выбор текущего графика"));
}

TEST_F(GraphSelectorTest, EachGraphComesBackWithItsOwnVerticalZoom) {
    view->ZoomInY();  // graph 0 zoomed
    const ScrollState zoomed = view->ValueScroll();
    combo.setCurrentIndex(2);
    EXPECT_EQ(doc.GraphView().iCurGraph, 2);
    EXPECT_EQ(doc.GraphView().GraphVScroll[0], zoomed);
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 30000, 0}));
    view->ZoomInY();
    // A second zoom takes this graph to a page of 7500 against 15000 for graph 0, so a mix-up
    // between the two saved states would show.
    view->ZoomInY();
    const ScrollState twice = view->ValueScroll();
    combo.setCurrentIndex(0);
    EXPECT_EQ(view->ValueScroll(), zoomed);
    combo.setCurrentIndex(2);
    EXPECT_EQ(view->ValueScroll(), twice);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
}

TEST_F(GraphSelectorTest, RefillStartsAtTheFirstShownGraph) {
    // With graph 0 hidden, row 0 of the selector stands for graph 1, and iCurGraph must hold the
    // graph number, not the row.
    graphs[0].Show = 0;
    commands->FillGraphSelector();
    EXPECT_EQ(combo.itemText(0), QStringLiteral("1:Тбак"));
    EXPECT_EQ(doc.GraphView().iCurGraph, 1);

    for (int i = 0; i < GraphTable::kGraphCount; ++i)
        graphs[i].Show = 0;
    commands->FillGraphSelector();
    EXPECT_EQ(combo.count(), 0);
    // An empty selector leaves -1 as the current graph, the value for which the vertical bar is
    // disabled.
    EXPECT_EQ(doc.GraphView().iCurGraph, -1);
    EXPECT_FALSE(view->ValueBar()->isEnabled());
}

TEST_F(GraphSelectorTest, RangesComeFromTheParameters) {
    graphs[4].Param = 5;    // "Тк-Тд"
    graphs[9].Param = 200;  // no parameter: its range stays
    // Each range is looked up through the graph's Param, not its own number, so graph 4 takes the
    // -110 to 110 of parameter 5.
    commands->CopyGraphRanges();
    EXPECT_EQ(doc.GraphView().dGraphMin[1], 0.0);
    EXPECT_EQ(doc.GraphView().dGraphMax[1], 110.0);
    EXPECT_EQ(doc.GraphView().dGraphMin[4], -110.0);
    EXPECT_EQ(doc.GraphView().dGraphMax[4], 110.0);
    EXPECT_EQ(doc.GraphView().dGraphMin[9], -1000.0);
    EXPECT_EQ(doc.GraphView().dGraphMax[9], 1000.0);
}

TEST_F(GraphSelectorTest, ResettingARangeShowsItWhole) {
    view->ZoomInY();
    // Graph 0 is current and zoomed while the reset names graph 5, so the test covers both the
    // saved state of graph 5 and the scroll the view shows.
    doc.GraphView().GraphVScroll[5] = {0, 30000, 100, 50};
    commands->ResetGraphRange(5);
    EXPECT_EQ(doc.GraphView().GraphVScroll[5], (ScrollState{0, 30000, 30000, 0}));
    EXPECT_EQ(view->ValueScroll(), (ScrollState{0, 30000, 30000, 0}));
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
}

}  // namespace

namespace {

// The legend lies over the picture on the screen, never in it, and the
// switch takes it away; the saved picture carries it either way.
TEST_F(GraphViewTest, TheLegendIsShownOverThePictureWhileSwitchedOn) {
    Append(40);
    view->SetLegendTitle([] { return QStringList{QStringLiteral("Korvel")}; });
    const QImage picture = Rendered();
    const GraphLegend legend = view->Legend();
    // Only the two shown graphs, 2 and 3, are listed, in graph order, which puts the current one
    // second.
    ASSERT_EQ(legend.entries.size(), 2u);
    EXPECT_EQ(legend.entries[0].name, graphs.ShownName(2));
    EXPECT_EQ(legend.entries[1].unit, QStringLiteral("°C"));
    EXPECT_TRUE(legend.entries[1].current);
    QApplication::processEvents();
    // Converted because images of different formats never compare equal, and the check should
    // depend on the pixels alone.
    const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(shown, picture);
    // Painting the legend on the screen must leave the view's own picture untouched, or new
    // segments would be drawn over its remains.
    EXPECT_EQ(Rendered(), picture);

    view->ShowLegend(false);
    EXPECT_FALSE(view->LegendShown());
    const QImage plain = Rendered();
    QApplication::processEvents();
    // With the legend off, the screen has to match the picture exactly, while the saved picture
    // still differs from it by the legend.
    EXPECT_EQ(view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32), plain);
    EXPECT_NE(view->SavedPicture(), plain);
}

}  // namespace
