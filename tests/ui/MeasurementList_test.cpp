/*
 * Checks the measurement list as a view over the document's samples and the column table. A test
 * opens the view, appends samples to the document and reads cells, headings and sections back
 * through the view. Edits to the table come before Open or RebuildListColumns, which turn the
 * shown slots into columns; a rebuild also restarts the rows from the next sample. The scroll
 * tests add a small visible window to the same fixture.
 */
#include "ui/views/MeasurementList.h"

#include "measurementlist/ColumnTable.h"
#include "measurementlist/SampleTableModel.h"
#include "model/Document.h"
#include "model/SafeFormat.h"
#include "platform/SettingsStore.h"
#include "tests/support/Wait.h"

#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The raw temperatures are in sixteenths: 1600 shows as 100.00, 1200 as 75.00 and -8 as -0.50.
// Inputs 0xA0 is 1010 0000 in binary, so parameters 12 to 15, which show bits 4 to 7, read 0, 1,
// 0, 1; the reverse bit order would read 1, 0, 1, 0.
DataSample Sample(int time) {
    DataSample s;
    s.Time = time;
    s.TankTemp = 1600;
    s.DephTemp = 1200;
    s.ColTemp = 1400;
    s.ResTemp = -8;
    s.TankPress = 1.3f;
    s.ResAdc = 3.5f;
    s.TankPwm = 100;
    s.ValvePwm = 7;
    s.ResPwm3 = 0;
    s.ResPwm4 = 255;
    s.Inputs = 0xA0;
    return s;
}

class MeasurementListTest : public testing::Test {
protected:
    // Opening is left to the test so that it can change the table first. Model, Cell and Heading
    // dereference the view and need this call before them.
    void Open() { view = std::make_unique<MeasurementList>(doc, table); }

    void Append(int n, int firstTime = 0) {
        for (int i = 0; i < n; ++i) {
            DataSample s = Sample(firstTime + i);
            doc.AppendSample(s);
        }
    }

    QAbstractItemModel& Model() { return *view->model(); }
    QString Cell(int row, int column) {
        return Model().data(Model().index(row, column)).toString();
    }
    QString Heading(int column) {
        return Model().headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
    }

    SettingsStore store;
    Document doc{store};
    ColumnTable table;
    // Declared last, so it is destroyed before the table and the document it was given.
    std::unique_ptr<MeasurementList> view;
};

TEST_F(MeasurementListTest, DefaultColumnsAreTheShownSlotsCentredAndMovable) {
    Open();
    const QStringList expected = {"Время", "Тбак",      "Тдеф", "Ткол",
                                  "Трез",  "Ткол-Тдеф", "Дбак", "АЦП_рез"};
    ASSERT_EQ(Model().columnCount(), expected.size());
    QHeaderView* heading = view->horizontalHeader();
    for (int c = 0; c < expected.size(); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Heading(c), expected[c]);
        EXPECT_EQ(heading->sectionSize(c), 80);
        EXPECT_EQ(Model().headerData(c, Qt::Horizontal, Qt::TextAlignmentRole).toInt(),
                  int(Qt::AlignCenter));
    }
    EXPECT_TRUE(heading->sectionsMovable());
    EXPECT_TRUE(view->showGrid());
    EXPECT_EQ(view->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Model().rowCount(), 0);
}

TEST_F(MeasurementListTest, CellsAreFormattedFromTheirSlots) {
    Open();
    Append(1, 42);
    const QStringList expected = {"   42",   " 100.00", "  75.00", "  87.50",
                                  "  -0.50", "  12.50", "    1.3", "   3.50"};
    ASSERT_EQ(Model().rowCount(), 1);
    for (int c = 0; c < expected.size(); ++c) {
        EXPECT_EQ(Cell(0, c), expected[c]) << Heading(c).toStdString();
    }
    EXPECT_EQ(Model().data(Model().index(0, 1), Qt::TextAlignmentRole).toInt(),
              int(Qt::AlignCenter));
}

// A column number counts shown slots, not all slots. With slot 0 hidden, slot 1 moves to column 0
// and slot 8 lands in column 7, so the count stays at eight.
TEST_F(MeasurementListTest, HidingSlotZeroAndShowingSlotEightShiftsTheColumns) {
    table[0].Show = 0;
    table[8].Show = 1;
    Open();
    Append(1, 5);
    ASSERT_EQ(Model().columnCount(), 8);
    EXPECT_EQ(Heading(0), QStringLiteral("Тбак"));
    EXPECT_EQ(Cell(0, 0), QStringLiteral(" 100.00"));
    EXPECT_EQ(Heading(7), QStringLiteral("ШИМ_бак"));
    EXPECT_EQ(Cell(0, 7), QStringLiteral("100"));
}

TEST_F(MeasurementListTest, EachParameterAndFormatCase) {
    struct Case {
        int param;
        const char* format;
        const char* text;  // nullptr: refused
    };
    // Parameter 255 gives "--" although %s is refused for parameter 0: an unknown parameter is
    // settled before its format. An empty format gives an empty cell, not a refusal. The
    // conversion has to fit the value: %d is refused for the temperature of parameter 1, and %f
    // for the integer time of parameter 0.
    const std::vector<Case> cases = {
        {0, "%6d", "    42"},  {5, "%7.2f", "  12.50"},
        {6, "%.3f", "1.300"},  {8, "%3d", "100"},
        {9, "%03d", "007"},    {10, "%1d", "0"},
        {11, "%d%%", "255%"},  {12, "%1d", "0"},
        {13, "%1d", "1"},      {14, "%1d", "0"},
        {15, "%1d", "1"},      {16, "%5d", "--"},
        {255, "%s", "--"},     {1, "", ""},
        {0, "%s", nullptr},    {0, "%n", nullptr},
        {1, "%d", nullptr},    {0, "%f", nullptr},
        {0, "%d %d", nullptr}, {1, "%*.*f", nullptr},
        {0, "%lld", nullptr},  {0, "%1$d", nullptr},
    };
    // Twelve slots at a time, each a shown column with its own case.
    for (std::size_t first = 0; first < cases.size(); first += ColumnTable::kSlotCount) {
        for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
            const std::size_t i = first + static_cast<std::size_t>(slot);
            // The 22 cases take two passes. The second fills slots 0 to 9 and hides 10 and 11; the
            // shown slots stay without gaps from 0, so column c holds case first + c.
            table[slot].Show = i < cases.size() ? 1 : 0;
            if (i >= cases.size())
                continue;
            table[slot].Param = static_cast<std::uint8_t>(cases[i].param);
            table[slot].Format = QString::fromLatin1(cases[i].format);
        }
        if (!view)
            Open();
        view->RebuildListColumns();
        Append(1, 42);
        ASSERT_EQ(Model().rowCount(), 1);
        for (int c = 0; c < Model().columnCount(); ++c) {
            const Case& cs = cases[first + static_cast<std::size_t>(c)];
            SCOPED_TRACE(testing::Message() << cs.param << " " << cs.format);
            EXPECT_EQ(Cell(0, c), QString::fromLatin1(cs.text ? cs.text : safe_format::kRefused));
        }
    }
}

TEST_F(MeasurementListTest, HostileFormatsRenderThePlaceholder) {
    const QString placeholder = QString::fromLatin1(safe_format::kRefused);
    // Parameter 1 is a floating value, so %.99999f has the right conversion and is refused for its
    // precision. The lone % has no conversion at all.
    const char* hostile[] = {"%s", "%n", "%p", "%d%d", "%*d", "%ls", "%99999d", "%.99999f", "%"};
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot)
        table[slot].Show = 0;
    for (const char* format : hostile) {
        SCOPED_TRACE(format);
        table[0].Show = 1;
        table[0].Param = 1;
        table[0].Format = QString::fromLatin1(format);
        if (!view)
            Open();
        view->RebuildListColumns();
        Append(1);
        EXPECT_EQ(Cell(0, 0), placeholder);
    }
}

TEST_F(MeasurementListTest, RowsAreTheSamplesSinceTheLastRebuild) {
    Open();
    Append(3, 0);
    EXPECT_EQ(Model().rowCount(), 3);
    EXPECT_EQ(Cell(2, 0), QStringLiteral("    2"));

    view->RebuildListColumns();
    EXPECT_EQ(Model().rowCount(), 0);
    // The document keeps its three samples; the rebuild moves just the point from which rows are
    // counted. After the next append, row 0 is the fourth sample, with time 10.
    EXPECT_EQ(doc.Samples.size(), 3u);

    Append(2, 10);
    ASSERT_EQ(Model().rowCount(), 2);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("   10"));
    EXPECT_EQ(Cell(1, 0), QStringLiteral("   11"));
}

TEST_F(MeasurementListTest, ResetHistoryEmptiesTheList) {
    Open();
    Append(5, 100);
    doc.ResetHistory();
    EXPECT_EQ(Model().rowCount(), 0);
    EXPECT_TRUE(Cell(0, 0).isEmpty());

    Append(1, 0);
    ASSERT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("    0"));
}

TEST_F(MeasurementListTest, NoShownColumnAddsNoRowAndKeepsLaterRowsInStep) {
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot)
        table[slot].Show = 0;
    Open();
    // Samples that arrive while no column is shown get no row, not even later: after the rebuild
    // the sample with time 77 is in row 0, not row 4.
    Append(4, 0);
    EXPECT_EQ(Model().columnCount(), 0);
    EXPECT_EQ(Model().rowCount(), 0);

    table[0].Show = 1;
    view->RebuildListColumns();
    Append(1, 77);
    ASSERT_EQ(Model().rowCount(), 1);
    EXPECT_EQ(Cell(0, 0), QStringLiteral("   77"));
}

TEST_F(MeasurementListTest, RebuildRestoresTheTableOrderAndWidths) {
    Open();
    QHeaderView* heading = view->horizontalHeader();
    // As with a dragged heading, the visual place changes and the logical index does not. The
    // rebuild must undo this and take the widths from the table, where 0 keeps the column in the
    // model but gives it no width.
    heading->moveSection(0, 5);
    heading->resizeSection(2, 10);
    ASSERT_NE(heading->logicalIndex(0), 0);

    table[2].Width = 200;
    table[3].Width = 0;
    view->RebuildListColumns();
    for (int c = 0; c < Model().columnCount(); ++c)
        EXPECT_EQ(heading->logicalIndex(c), c);
    EXPECT_EQ(heading->sectionSize(0), 80);
    EXPECT_EQ(heading->sectionSize(2), 200);
    EXPECT_EQ(heading->sectionSize(3), 0);
}

class MeasurementListScrollTest : public MeasurementListTest {
protected:
    void Show() {
        Open();
        view->resize(400, 150);
        view->show();
        ASSERT_TRUE(WaitFor([&] { return view->isVisible(); }));
    }
    // Needs at least one row. Events are handled first so that a pending layout or scroll takes
    // effect before the rectangles are compared. Column 0 is used because eight columns of 80 do
    // not fit into a width of 400.
    bool LastRowFullyVisible() {
        QApplication::processEvents();
        const QModelIndex last = Model().index(Model().rowCount() - 1, 0);
        return view->viewport()->rect().contains(view->visualRect(last));
    }
    QScrollBar* Bar() { return view->verticalScrollBar(); }
};

TEST_F(MeasurementListScrollTest, AutoScrollBringsEachNewRowIntoView) {
    Show();
    EXPECT_TRUE(view->AutoScroll());
    for (int i = 0; i < 60; ++i) {
        Append(1, i);
        ASSERT_TRUE(LastRowFullyVisible()) << "row " << i;
    }
    EXPECT_GT(Bar()->value(), 0);
}

TEST_F(MeasurementListScrollTest, WithoutAutoScrollRowsGoBelowTheVisibleArea) {
    Show();
    view->SetAutoScroll(false);
    Append(60);
    EXPECT_FALSE(LastRowFullyVisible());
    EXPECT_EQ(Bar()->value(), 0);
    EXPECT_GT(Bar()->maximum(), 0);

    view->SetAutoScroll(true);
    Append(1, 60);
    EXPECT_TRUE(LastRowFullyVisible());
}

TEST_F(MeasurementListTest, ViewLeavesTheDocumentWhenDestroyed) {
    Open();
    Append(1);
    view.reset();
    // These samples would reach a destroyed view if it had not left the document.
    Append(2);
    EXPECT_EQ(doc.Samples.size(), 3u);
}

}  // namespace
