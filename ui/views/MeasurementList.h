#pragma once

#include "model/DocumentObserver.h"

#include <QTableView>

class Document;
class ColumnTable;
class SampleTableModel;

// The measurement list: one row per sample appended since the columns were
// last built, columns from the frame's ColumnTable.
class MeasurementList : public QTableView, public DocumentObserver {
    Q_OBJECT
public:
    // `table` is the frame's column table; it must outlive the view.
    MeasurementList(Document& doc, const ColumnTable& table, QWidget* parent = nullptr);
    ~MeasurementList() override;

    // The measurement list's look and behaviour on any table view of samples.
    static void ApplyListLook(QTableView& view);

    // Recreates the columns from the column table and empties the list.
    void RebuildListColumns();
    // Adds the row of `sample`, which the document has just stored.
    void AddRow(const DataSample& sample);
    // While on, every new row is scrolled into view.
    void SetAutoScroll(bool on) { autoScroll_ = on; }
    bool AutoScroll() const { return autoScroll_; }

    SampleTableModel& Rows() { return *rows_; }
    const SampleTableModel& Rows() const { return *rows_; }

    void OnSampleAppended(const DataSample& sample) override { AddRow(sample); }
    void OnHistoryCleared() override;

protected:
    // The cursor comes in on the lowest row in view rather than the first.
    void focusInEvent(QFocusEvent* event) override;

private:
    Document& doc_;
    const ColumnTable& table_;
    SampleTableModel* rows_;
    bool autoScroll_ = true;
};
