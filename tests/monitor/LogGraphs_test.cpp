#include "monitor/LogGraphs.h"

#include "monitor/DataLogReader.h"
#include "monitor/LogRun.h"
#include "monitor/ParamTable.h"
#include "tests/support/FileBytes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A run with "Время", "Тдеф", a column the table does not know ("Поток") and
// "Тбак", in Windows-1251.
const QByteArray kLog =
    "Start: Tuesday, March 05, 2024 9:07:03\n"
    "\xC2\xF0\xE5\xEC\xFF\t\xD2\xE4\xE5\xF4\t\xCF\xEE\xF2\xEE\xEA\t\xD2\xE1\xE0\xEA\n"
    "0\t70.5\t-2.5\t80.0\n"
    "1\t71.0\t4.0\t81.0\n"
    "2\t71.5\t1.0\t82.0\n";

TEST(LogGraphsTest, KnownColumnsTakeTheProgramsGraphsOthersTheFreeOnesWithTheirRange) {
    QTemporaryDir dir;
    const QString path = dir.filePath("run.txt");
    WriteFileBytes(path, kLog);
    const ParamTable params;
    CDataLogReader reader(params);
    ASSERT_TRUE(reader.Read(path)) << reader.LastError().toStdString();
    const CLogRun& run = reader.Contents().runs.front();

    // The program shows Тбак as graph 4 and Тдеф as graph 9, nothing else.
    GrafTable program;
    for (int j = 0; j < GrafTable::kGraphCount; ++j)
        program[j].Show = 0;
    program[4] = GrafStr{1, 1, QStringLiteral("Бак"), 0, 0, 0};
    program[9] = GrafStr{1, 2, QStringLiteral("Дефлегматор"), 0, 0, 0};

    const LogGraphs g = LogGraphs::Of(run, program, params);
    struct Expected {
        int graph;
        const char* column;
        QString name;
        double min;
        double max;
    };
    const Expected expected[] = {
        {4, "Тбак", "Бак", params[1].Min, params[1].Max},
        {9, "Тдеф", "Дефлегматор", params[2].Min, params[2].Max},
        {0, "Поток", "Поток", -2.5, 4.0},  // the first free graph, the range of its values
    };
    int shown = 0;
    for (int j = 0; j < GrafTable::kGraphCount; ++j)
        shown += g.graphs[j].Show;
    EXPECT_EQ(shown, 3);  // "Время" takes no graph the program does not give it
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.column);
        const GrafStr& graph = g.graphs[e.graph];
        EXPECT_EQ(graph.Show, 1);
        EXPECT_EQ(graph.Param, run.ColumnNamed(QString::fromUtf8(e.column)));
        EXPECT_EQ(graph.Name, e.name);
        EXPECT_DOUBLE_EQ(g.min[static_cast<std::size_t>(e.graph)], e.min);
        EXPECT_DOUBLE_EQ(g.max[static_cast<std::size_t>(e.graph)], e.max);
    }
    EXPECT_EQ(g.current, 0);
    EXPECT_EQ(g.TimeBar(), (ScrollState{0, 3, 3, 0}));
    EXPECT_EQ(g.TimeBar(1, 99), (ScrollState{0, 3, 2, 1}));
}

}  // namespace
