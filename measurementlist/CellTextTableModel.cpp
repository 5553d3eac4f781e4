/*
 * Maps Qt's model calls to the few functions a derived list supplies, answering only the text and
 * alignment roles. Index and role checks sit here, ahead of the derived calls.
 */
#include "measurementlist/CellTextTableModel.h"

int CellTextTableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells have no children; answering RowCount() would make the
    // table look like an endless tree.
    return parent.isValid() ? 0 : RowCount();
}

int CellTextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount();
}

QVariant CellTextTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return CellText(index.row(), index.column());
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignCenter);
        default:
            return QVariant();
    }
}

QVariant CellTextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // HeadingText() relies on this range check and may index its columns directly. Vertical
    // headings stay empty.
    if (orientation != Qt::Horizontal || section < 0 || section >= ColumnCount())
        return QVariant();
    switch (role) {
        case Qt::DisplayRole:
            return HeadingText(section);
        case Qt::TextAlignmentRole:
            return static_cast<int>(Qt::AlignCenter);
        default:
            return QVariant();
    }
}

Qt::ItemFlags CellTextTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Without Qt::ItemIsEditable, views offer no editor.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}
