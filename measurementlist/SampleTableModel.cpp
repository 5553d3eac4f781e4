/*
 * Shows the tail of the sample history as table rows without copying samples: row r is the sample
 * at first_ + r. Rebuild fixes the columns and moves first_ to the end of the history, each
 * successful AppendRow exposes one sample more, and CellText formats on request. Clear belongs
 * after the history has been emptied.
 */
#include "measurementlist/SampleTableModel.h"

#include "measurementlist/ColumnTable.h"
#include "parameters/ParamValue.h"

#include <climits>
#include <optional>

namespace {
const QString kNoParam = QStringLiteral("--");
}

SampleTableModel::SampleTableModel(const SampleHistory& samples, QObject* parent)
    : CellTextTableModel(parent), samples_(samples), first_(samples.size()) {}

void SampleTableModel::Rebuild(const ColumnTable& table) {
    beginResetModel();
    columns_.clear();
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
        const ColStr& col = table[slot];
        if (col.Show == 0)
            continue;
        // Name, format and width are copied, so later edits of the table show only after another
        // Rebuild.
        columns_.push_back({slot, col.Param, table.ShownName(slot), col.Format, col.Width});
    }
    first_ = samples_.size();
    count_ = 0;
    endResetModel();
}

bool SampleTableModel::AppendRow() {
    // With first_ 100 and count_ 3, the next row shows sample 103.
    const std::size_t next = first_ + static_cast<std::size_t>(count_);
    if (next >= samples_.size())
        return false;
    if (columns_.empty()) {
        // No row for it; the rows that follow still start at the right sample.
        first_ = samples_.size();
        return false;
    }
    if (count_ == INT_MAX)
        return false;
    beginInsertRows(QModelIndex(), count_, count_);
    ++count_;
    endInsertRows();
    return true;
}

void SampleTableModel::Clear() {
    beginResetModel();
    first_ = 0;
    count_ = 0;
    endResetModel();
}

QString SampleTableModel::CellText(int row, int column) const {
    if (row < 0 || row >= count_ || column < 0 || column >= static_cast<int>(columns_.size())) {
        return QString();
    }
    const std::size_t at = first_ + static_cast<std::size_t>(row);
    // Between the emptying of the history and Clear, count_ still includes rows whose samples are
    // gone.
    if (at >= samples_.size())
        return QString();
    const Column& col = columns_[static_cast<std::size_t>(column)];
    const std::optional<ParamValue> value = GetParamValue(samples_[at], col.param);
    if (!value)
        return kNoParam;
    return FormatParamValue(col.format, *value);
}

int SampleTableModel::RowCount() const {
    return count_;
}

int SampleTableModel::ColumnCount() const {
    return static_cast<int>(columns_.size());
}

QString SampleTableModel::HeadingText(int column) const {
    return columns_[static_cast<std::size_t>(column)].name;
}
