#pragma once

#include <QAbstractTableModel>
#include <QString>

#include <vector>

class CLogRun;
class ColTable;

// The measurement list of a recorded run: one row per sample, one column per
// column of the run in the order the log names them. A row is only a sample
// index; its cells are formatted when the view asks for them, with the format
// of the column table's shown column of the same parameter (else as a plain
// number). A value the run does not have reads "--".
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // `run` must outlive this and stay as it is.
    LogTableModel(const CLogRun& run, const ColTable& table, QObject* parent = nullptr);

    QString CellText(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    const CLogRun& run_;
    std::vector<QString> formats_;  // per column; empty: a plain number
    int rows_;
};
