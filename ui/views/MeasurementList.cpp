#include "ui/views/MeasurementList.h"

#include "measurementlist/ColumnTable.h"
#include "measurementlist/SampleTableModel.h"
#include "model/Document.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

MeasurementList::MeasurementList(Document& doc, const ColumnTable& table, QWidget* parent)
    : QTableView(parent), doc_(doc), table_(table), rows_(new SampleTableModel(doc.Samples, this)) {
    setModel(rows_);
    ApplyListLook(*this);

    RebuildListColumns();
    doc_.AddObserver(this);
}

MeasurementList::~MeasurementList() {
    doc_.RemoveObserver(this);
}

void MeasurementList::RebuildListColumns() {
    rows_->Rebuild(table_);
    QHeaderView* heading = horizontalHeader();
    const auto& columns = rows_->Columns();
    for (int i = 0; i < static_cast<int>(columns.size()); ++i) {
        // Columns the user dragged elsewhere go back to the table's order.
        heading->moveSection(heading->visualIndex(i), i);
        heading->resizeSection(i, columns[static_cast<std::size_t>(i)].width);
    }
}

void MeasurementList::AddRow(const DataSample& /*sample*/) {
    // The row shows the history's copy of the sample, which the document stored
    // before telling the views.
    if (rows_->AppendRow() && autoScroll_)
        scrollToBottom();
}

void MeasurementList::focusInEvent(QFocusEvent* event) {
    // The lowest row in view (the newest while the list follows the samples),
    // so that the list stays where it is.
    const int rows = model()->rowCount();
    if (!currentIndex().isValid() && rows > 0) {
        const int shown = rowAt(viewport()->height() - 1);
        // Not scrolled to, not even to show all of a row cut at the edge.
        const bool follow = hasAutoScroll();
        setAutoScroll(false);
        selectionModel()->setCurrentIndex(model()->index(shown >= 0 ? shown : rows - 1, 0),
                                          QItemSelectionModel::NoUpdate);
        setAutoScroll(follow);
    }
    QTableView::focusInEvent(event);
}

void MeasurementList::OnHistoryCleared() {
    rows_->Clear();
}

void MeasurementList::ApplyListLook(QTableView& view) {
    view.setAccessibleName(QStringLiteral("Measurement list"));
    view.setFrameShape(QFrame::StyledPanel);
    view.setShowGrid(true);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(QAbstractItemView::ExtendedSelection);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab goes on to the next pane; the arrows walk the cells.
    view.setTabKeyNavigation(false);
    view.setWordWrap(false);
    view.setCornerButtonEnabled(false);

    // The selection stays as visible when the list loses the focus.
    QPalette pal = view.palette();
    pal.setColor(QPalette::Inactive, QPalette::Highlight,
                 pal.color(QPalette::Active, QPalette::Highlight));
    pal.setColor(QPalette::Inactive, QPalette::HighlightedText,
                 pal.color(QPalette::Active, QPalette::HighlightedText));
    view.setPalette(pal);

    QHeaderView* rowsHeader = view.verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setDefaultSectionSize(view.fontMetrics().height() + 4);
    // Scrolling by rows makes every layout after an insertion walk all rows to
    // find the top one; by pixels it stays constant however long the list is.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view.verticalScrollBar()->setSingleStep(rowsHeader->defaultSectionSize());

    QHeaderView* heading = view.horizontalHeader();
    heading->setSectionsMovable(true);
    heading->setDefaultAlignment(Qt::AlignCenter);
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    heading->setMinimumSectionSize(0);
}
