#include "ui/views/MListView.h"

#include "model/KorDoc.h"
#include "monitor/ColTable.h"
#include "monitor/SampleTableModel.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

CMListView::CMListView(CKorDoc& doc, const ColTable& table, QWidget* parent)
    : QTableView(parent), doc_(doc), table_(table), rows_(new SampleTableModel(doc.Samples, this)) {
    setModel(rows_);
    setAccessibleName(QStringLiteral("Measurement list"));
    setFrameShape(QFrame::StyledPanel);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setCornerButtonEnabled(false);

    // The selection stays as visible when the list loses the focus.
    QPalette pal = palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    setPalette(pal);

    QHeaderView* rowsHeader = verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setDefaultSectionSize(fontMetrics().height() + 4);
    // Scrolling by rows makes every layout after an insertion walk all rows to
    // find the top one; by pixels it stays constant however long the list is.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalScrollBar()->setSingleStep(rowsHeader->defaultSectionSize());

    QHeaderView* heading = horizontalHeader();
    heading->setSectionsMovable(true);
    heading->setDefaultAlignment(Qt::AlignCenter);
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    heading->setMinimumSectionSize(0);

    RebuildListColumns();
    doc_.AddObserver(this);
}

CMListView::~CMListView() {
    doc_.RemoveObserver(this);
}

void CMListView::RebuildListColumns() {
    rows_->Rebuild(table_);
    QHeaderView* heading = horizontalHeader();
    const auto& columns = rows_->Columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // Columns the user dragged elsewhere go back to the table's order.
        heading->moveSection(heading->visualIndex(i), i);
        heading->resizeSection(i, columns[static_cast<std::size_t>(i)].width);
    }
}

void CMListView::AddRow(const DataSample& /*sample*/) {
    // The row shows the history's copy of the sample, which the document stored
    // before telling the views.
    if (rows_->AppendRow() && autoScroll_)
        scrollToBottom();
}

void CMListView::OnHistoryCleared() {
    rows_->Clear();
}
