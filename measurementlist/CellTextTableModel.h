#pragma once

#include <QAbstractTableModel>
#include <QString>

// A read-only table of centred texts: the rows of a measurement list. The
// derived model says how many rows and columns it has and what each cell and
// heading reads; a cell's text is made only when a view asks for it.
class CellTextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    // Empty outside the table.
    virtual QString CellText(int row, int column) const = 0;

    int rowCount(const QModelIndex& parent = QModelIndex()) const final;
    int columnCount(const QModelIndex& parent = QModelIndex()) const final;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const final;
    Qt::ItemFlags flags(const QModelIndex& index) const final;

protected:
    virtual int RowCount() const = 0;
    virtual int ColumnCount() const = 0;
    // The heading of a column within 0 .. ColumnCount() - 1.
    virtual QString HeadingText(int column) const = 0;
};
