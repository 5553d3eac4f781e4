/*
 * Checks the editor behind the graphs page, which holds copies of the graph, parameter and colour
 * tables and of the time axis length. ChooseGraph and ChooseParam take the typed fields into those
 * copies and refill the same Fields object for the new choice. Apply carries the result to the
 * frame's tables and document and tells the host which graphs to reset; Remember also writes it to
 * the settings store. A refusal names the field at fault and leaves the frame untouched.
 */
#include "pagelogic/GraphsPageLogic.h"

#include "graph/GraphRangeHost.h"
#include "graphview/GraphViewState.h"
#include "model/Document.h"
#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace k = keys::settings;
using Fields = GraphsPageLogic::Fields;

// Stands in for the frame's window: it counts selector refills and lists the graphs reset, in call
// order, so a test can see both what was reset and what was left alone.
class RecordingHost : public GraphRangeHost {
public:
    void FillGraphSelector() override { ++fills; }
    void ResetGraphRange(int graph) override { resets.push_back(graph); }

    int fills = 0;
    std::vector<int> resets;
};

// The frame's tables and document as the sheet finds them, and a page's
// editor on them.
class GraphsEditorTest : public testing::Test {
protected:
    // Each call takes the tables as they are at that moment, so a test must change the fixture
    // before calling it if the editor is to see the change.
    GraphsPageLogic Editor() const {
        return GraphsPageLogic(graphs, params, colors, doc.GraphView().iMaxTime);
    }
    GraphsPageLogic::Targets Targets() { return {graphs, params, colors, doc, host}; }

    // Must stay declared before `doc`, which is constructed from it; members are initialised in
    // declaration order.
    SettingsStore store;
    Document doc{store};
    GraphTable graphs;
    ParamTable params;
    ColorTable colors;
    RecordingHost host;
};

TEST_F(GraphsEditorTest, OpensOnGraphZeroWithItsParametersRange) {
    const GraphsPageLogic editor = Editor();
    EXPECT_EQ(editor.Initial(),
              (Fields{0, true, "Время", 0, "20000.00", "   0.00", QString::number(50000)}));
    EXPECT_EQ(editor.GraphItems().size(), 12);
    EXPECT_EQ(editor.GraphItems()[1], "1: Тбак");
    EXPECT_EQ(editor.GraphItems()[11], "11: ШИМ_Рез4");
}

TEST_F(GraphsEditorTest, ATypedRangeSurvivesSwitchingTheParameterAwayAndBack) {
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.ChooseGraph(1, fields), std::nullopt);
    EXPECT_EQ(fields.name, "Тбак");
    EXPECT_EQ(fields.yMax, " 110.00");
    fields.yMax = "120";
    fields.yMin = "-5";
    // Leaving parameter 1 saves the typed 120 and -5 with that parameter in the editor's copy.
    // They come back below in the fixed two-decimal format, not as typed.
    editor.ChooseParam(5, fields);
    EXPECT_EQ(fields.yMax, " 110.00");
    EXPECT_EQ(fields.yMin, "-110.00");
    editor.ChooseParam(1, fields);
    EXPECT_EQ(fields.yMax, " 120.00");
    EXPECT_EQ(fields.yMin, "  -5.00");
    // Nothing reaches the frame before "Применить".
    EXPECT_EQ(params, ParamTable());
}

TEST_F(GraphsEditorTest, ANewRangeResetsEveryGraphOfThatParameterAndNoOther) {
    graphs[7].Param = 1;  // a second graph of "Тбак"
    // -1 marks every graph's view, so the loop below can tell a graph that was reset from one that
    // was not touched.
    doc.GraphView().dGraphMin.fill(-1);
    doc.GraphView().dGraphMax.fill(-1);
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.ChooseGraph(1, fields), std::nullopt);
    fields.yMax = "120";
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);

    // Graph 7 was never opened on the page; it is reset because it draws the same parameter whose
    // range changed.
    EXPECT_EQ(host.resets, (std::vector<int>{1, 7}));
    for (int j = 0; j < 12; ++j) {
        SCOPED_TRACE(j);
        const bool reset = j == 1 || j == 7;
        EXPECT_EQ(doc.GraphView().dGraphMax[j], reset ? 120 : -1);
        EXPECT_EQ(doc.GraphView().dGraphMin[j], reset ? 0 : -1);
    }
    EXPECT_EQ(params[1].Max, 120);
    EXPECT_EQ(host.fills, 1);
    EXPECT_EQ(doc.GraphView().bRedrawAll, 1);
    // The page shows the graph it applied.
    EXPECT_EQ(fields.graph, 1);
    EXPECT_EQ(fields.yMax, " 120.00");
}

TEST_F(GraphsEditorTest, AGraphGivenAnotherParameterShowsThatParametersWholeRange) {
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.ChooseGraph(2, fields), std::nullopt);
    editor.ChooseParam(6, fields);
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    // Parameter 6 keeps its range here, so only the graph that switched to it is reset, and its
    // view takes that range, -10 to 50.
    EXPECT_EQ(host.resets, (std::vector<int>{2}));
    EXPECT_EQ(graphs[2].Param, 6);
    EXPECT_EQ(doc.GraphView().dGraphMax[2], 50);
    EXPECT_EQ(doc.GraphView().dGraphMin[2], -10);
}

TEST_F(GraphsEditorTest, HidingGraphZeroRefillsTheSelectorFromTheNewTable) {
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    fields.show = false;
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    EXPECT_EQ(graphs[0].Show, 0);
    EXPECT_EQ(graphs[1].Show, 1);
    EXPECT_EQ(host.fills, 1);
    // No range changed, so no graph lost its zoom.
    EXPECT_TRUE(host.resets.empty());
}

TEST_F(GraphsEditorTest, ApplyWritesBackOnlyTheRangesSoTheLogChoicesStand) {
    GraphsPageLogic editor = Editor();
    // Meanwhile the log page changes the frame's table.
    params[3].Log = 0;
    // The editor made its copy before these edits. If Apply wrote that whole copy back, the log
    // flags and the new name would be lost.
    params[12].Log = 1;
    params[4].Name = "Резерв";
    ParamTable expected = params;
    // The typed maximum of graph 0's parameter is the one difference Apply may add to the edited
    // table.
    expected[0].Max = 999;

    Fields fields = editor.Initial();
    fields.yMax = "999";
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    EXPECT_EQ(params, expected);
}

TEST_F(GraphsEditorTest, NumbersFollowTheLeadingNumberRule) {
    const struct {
        const char* yMax;
        const char* yMin;
        const char* maxTime;
        double max;
        double min;
        int time;
    } cases[] = {
        {"120", "0", "600", 120, 0, 600},
        {"12.5kg", " -3e2x", "5abc", 12.5, -300, 5},
        {"-1", "-1.5", "99999999999", -1, -1.5, 2147483647},
    };
    // Text after the number is ignored: "12.5kg" gives 12.5 and " -3e2x" gives -300. The time is
    // an integer, so 99999999999 is clamped to 2147483647. Negative ranges pass as long as the
    // maximum is above the minimum, as with -1 and -1.5.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.yMax);
        GraphsPageLogic editor = Editor();
        Fields fields = editor.Initial();
        ASSERT_EQ(editor.ChooseGraph(3, fields), std::nullopt);
        fields.yMax = c.yMax;
        fields.yMin = c.yMin;
        fields.maxTime = c.maxTime;
        ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
        EXPECT_EQ(params[3].Max, c.max);
        EXPECT_EQ(params[3].Min, c.min);
        EXPECT_EQ(doc.GraphView().iMaxTime, c.time);
        EXPECT_EQ(editor.MaxTime(), c.time);
        // The next row's editor copies this table, so it goes back to the defaults first.
        params = ParamTable();
    }
}

// A time axis of no samples or a range with nothing in it would leave the view
// empty: refused, naming the field, and nothing is applied.
TEST_F(GraphsEditorTest, AnEmptyTimeAxisOrValueRangeIsRefusedByItsField) {
    const struct {
        const char* yMax;
        const char* yMin;
        const char* maxTime;
        GraphsPageLogic::Field field;
        const char* named;
    } cases[] = {
        {"120", "0", "0", GraphsPageLogic::kMaxTime, "«Xmax»"},
        {"120", "0", "-10", GraphsPageLogic::kMaxTime, "«Xmax»"},
        {"120", "0", "x", GraphsPageLogic::kMaxTime, "«Xmax»"},
        {"10", "20", "600", GraphsPageLogic::kYMax, "«Ymax»"},
        {"5", "5.0", "600", GraphsPageLogic::kYMax, "«Ymax»"},
        {"abc", "", "600", GraphsPageLogic::kYMax, "«Ymax»"},
        {"1e999", "-1e999", "600", GraphsPageLogic::kYMax, "«Ymax»"},
    };
    // The time must be above zero, and "x" reads as 0. The maximum must be greater than the
    // minimum: equal values such as 5 and 5.0 are refused, and so is "abc" with an empty text,
    // since both read as 0. Numbers too large for a double do not become infinite bounds, so that
    // pair is refused as well.
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.yMax) + " " + c.yMin + " " + c.maxTime);
        GraphsPageLogic editor = Editor();
        Fields fields = editor.Initial();
        ASSERT_EQ(editor.ChooseGraph(3, fields), std::nullopt);
        fields.yMax = c.yMax;
        fields.yMin = c.yMin;
        fields.maxTime = c.maxTime;
        // Taken before Apply, so the checks after it can show that a bad range also holds back the
        // time, and a bad time the range.
        const ParamTable before = params;
        const int maxTime = doc.GraphView().iMaxTime;
        const auto refusal = editor.Apply(fields, Targets());
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->field, c.field);
        EXPECT_TRUE(refusal->message.contains(QString::fromUtf8(c.named)))
            << refusal->message.toStdString();
        EXPECT_EQ(params, before);
        EXPECT_EQ(doc.GraphView().iMaxTime, maxTime);
        EXPECT_EQ(host.fills, 0);
        // Choosing another graph is refused the same way: the range stays to be mended.
        EXPECT_EQ(editor.ChooseGraph(4, fields), refusal);
        // The refused change leaves the page on graph 3, where the faulty text can still be
        // corrected.
        EXPECT_EQ(editor.CurrentGraph(), 3);
    }
}

TEST_F(GraphsEditorTest, AShownRangeLeftAloneKeepsItsExactValue) {
    params[1].Max = 123.456;
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.ChooseGraph(1, fields), std::nullopt);
    EXPECT_EQ(fields.yMax, " 123.46");
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    // The page shows 123.46. Reading that rounded text back would alter the stored 123.456 and, as
    // a changed range, reset the graph's zoom.
    EXPECT_EQ(params[1].Max, 123.456);
    EXPECT_TRUE(host.resets.empty());
}

TEST_F(GraphsEditorTest, NamesAreCutAtThirtyCharactersAndUnstorableOnesRefused) {
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    fields.name = QString(45, QChar(u'Ы'));
    ASSERT_EQ(editor.ChooseGraph(4, fields), std::nullopt);
    EXPECT_EQ(editor.Graphs()[0].Name, QString(30, QChar(u'Ы')));
    EXPECT_EQ(editor.GraphItems()[0], "0: " + QString(30, QChar(u'Ы')));
    // 30 Windows-1251 bytes and the terminator: the stored form reloads it whole.
    EXPECT_EQ((*GraphTable::Load(editor.Graphs().Store()))[0].Name, QString(30, QChar(u'Ы')));

    // The fields now belong to graph 4, filled in by the successful ChooseGraph above.
    fields.name = "Трез ☢";
    fields.yMax = "55";
    const auto refusal = editor.ChooseGraph(5, fields);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->field, GraphsPageLogic::kName);
    EXPECT_TRUE(refusal->message.contains("«Название графика»"));
    EXPECT_TRUE(refusal->message.contains("«☢»"));
    EXPECT_EQ(editor.CurrentGraph(), 4);
    // The range typed beside the bad name was valid, yet it is not kept: fields are taken together
    // or not at all.
    EXPECT_EQ(editor.Params()[4].Max, 110);

    const GraphTable before = graphs;
    EXPECT_TRUE(editor.Apply(fields, Targets()).has_value());
    EXPECT_EQ(graphs, before);
    EXPECT_EQ(host.fills, 0);
}

TEST_F(GraphsEditorTest, ColoursReachTheTableOnApply) {
    GraphsPageLogic editor = Editor();
    // Colours go straight to the editor's copy and are not part of Fields, but they wait for Apply
    // like everything else.
    editor.SetColor(0, 0x123456);
    editor.SetColor(16, 0xABCDEF);
    EXPECT_EQ(colors, ColorTable());
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    EXPECT_EQ(colors[0], 0x123456u);
    EXPECT_EQ(colors[16], 0xABCDEFu);
}

TEST_F(GraphsEditorTest, RememberStoresGraphsParamsColoursAndMaxTime) {
    GraphsPageLogic editor = Editor();
    editor.SetColor(12, 0x00FF00FF);
    Fields fields = editor.Initial();
    fields.name = "Секунды";
    fields.maxTime = "3600";
    ASSERT_EQ(editor.Remember(fields, Targets(), store), std::nullopt);

    GraphTable storedGraphs;
    ASSERT_EQ(LoadGraphs(store, storedGraphs), TableLoad::Stored);
    EXPECT_EQ(storedGraphs[0].Name, "Секунды");
    ParamTable storedParams;
    ASSERT_EQ(LoadParams(store, storedParams), TableLoad::Stored);
    // Equality with the frame's table shows that Remember applied the edits as well as storing
    // them.
    EXPECT_EQ(storedParams, params);
    ColorTable storedColors;
    ASSERT_TRUE(LoadColors(store, storedColors));
    EXPECT_EQ(storedColors[12], 0x00FF00FFu);
    EXPECT_EQ(store.ReadInt(k::kSection, k::kMaxTime), 3600);
    // A new document built on the same store picks up the remembered length, as after a restart.
    EXPECT_EQ(Document(store).GraphView().iMaxTime, 3600);
}

TEST_F(GraphsEditorTest, AGraphWithoutAValidParameterKeepsIt) {
    graphs[2].Param = 99;
    GraphsPageLogic editor = Editor();
    Fields fields = editor.Initial();
    ASSERT_EQ(editor.ChooseGraph(2, fields), std::nullopt);
    // Parameter 99 does not exist, so the page shows no selection and no range. Apply must then
    // skip the range check, because two empty texts would read as 0 and 0 and be refused, and must
    // leave the 99 in place.
    EXPECT_EQ(fields.param, -1);
    EXPECT_EQ(fields.yMax, "");
    ASSERT_EQ(editor.Apply(fields, Targets()), std::nullopt);
    EXPECT_EQ(graphs[2].Param, 99);
    EXPECT_TRUE(host.resets.empty());
}

}  // namespace
