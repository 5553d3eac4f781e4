#pragma once

#include "measurementlist/CellTextTableModel.h"

#include "model/DataSample.h"
#include "model/SampleHistory.h"

#include <QString>

#include <cstddef>
#include <vector>

class ColumnTable;

// The measurement list's rows: the samples of the history that arrived since
// the last rebuild. A row is only an index into the history; its cells are
// formatted when the view asks for them.
class SampleTableModel : public CellTextTableModel {
    Q_OBJECT
public:
    // One shown column, taken from its slot when the columns are built.
    struct Column {
        int slot = 0;
        int param = 0;
        QString name;
        QString format;
        int width = 0;
    };

    explicit SampleTableModel(const SampleHistory& samples, QObject* parent = nullptr);

    // Takes the shown slots of `table` as the columns and drops every row; only
    // samples appended afterwards become rows.
    void Rebuild(const ColumnTable& table);
    // The history's sample after the last row (the one just appended) becomes
    // a row. Returns false when no row was added (no shown column, or the
    // history holds no further sample).
    bool AppendRow();
    // The history was emptied.
    void Clear();

    const std::vector<Column>& Columns() const { return columns_; }
    // Index in the history of the sample shown in row 0.
    std::size_t FirstSample() const { return first_; }

    QString CellText(int row, int column) const override;

private:
    int RowCount() const override;
    int ColumnCount() const override;
    QString HeadingText(int column) const override;

    const SampleHistory& samples_;
    std::vector<Column> columns_;
    std::size_t first_ = 0;
    int count_ = 0;
};
