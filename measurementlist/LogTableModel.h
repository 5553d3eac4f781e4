#pragma once

#include "measurementlist/CellTextTableModel.h"

#include <QString>

#include <vector>

class LogRun;
class ColumnTable;

// The measurement list of a recorded run: one row per sample, one column per
// column of the run in the order the log names them. A row is only a sample
// index; its cells are formatted when the view asks for them, with the format
// of the column table's shown column of the same parameter (else as a plain
// number). A value the run does not have reads "--".
class LogTableModel : public CellTextTableModel {
    Q_OBJECT
public:
    // `run` must outlive this and stay as it is.
    LogTableModel(const LogRun& run, const ColumnTable& table, QObject* parent = nullptr);

    QString CellText(int row, int column) const override;

private:
    int RowCount() const override;
    int ColumnCount() const override;
    QString HeadingText(int column) const override;

    const LogRun& run_;
    std::vector<QString> formats_;  // per column; empty: a plain number
    int rows_;
};
