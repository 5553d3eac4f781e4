/*
 * Presents a recorded run as a table with one row per sample and one column per log column. The
 * constructor picks each column's format from the list's column table, so later edits of that
 * table do not reach an existing model. Cell values are read from the run on request.
 */
#include "measurementlist/LogTableModel.h"

#include "files/LogRun.h"
#include "measurementlist/ColumnTable.h"
#include "parameters/ParamValue.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

const QString kNoValue = QStringLiteral("--");

QString FormatOf(const ColumnTable& table, int param) {
    if (param < 0)
        return {};
    for (int slot = 0; slot < ColumnTable::kSlotCount; ++slot) {
        // Hidden slots do not lend their format, and the first shown slot wins if several plot the
        // parameter.
        if (table[slot].Show != 0 && table[slot].Param == param)
            return table[slot].Format;
    }
    return {};
}

}  // namespace

LogTableModel::LogTableModel(const LogRun& run, const ColumnTable& table, QObject* parent)
    : CellTextTableModel(parent),
      run_(run),
      rows_(static_cast<int>(std::min<std::int64_t>(run.Samples(), INT_MAX))) {
    // Keeps formats_ parallel to the run's columns; its size also serves as the column count.
    for (const LogColumn& column : run_.Columns())
        formats_.push_back(FormatOf(table, column.param));
}

QString LogTableModel::CellText(int row, int column) const {
    if (row < 0 || row >= rows_ || column < 0 || column >= static_cast<int>(formats_.size()))
        return QString();
    const double v = run_.Value(column, row);
    // Checked first, because a NaN cannot be converted to an integer below.
    if (std::isnan(v))
        return kNoValue;
    const QString& format = formats_[static_cast<std::size_t>(column)];
    // With no format to borrow, seven significant digits are shown: 12.3456789 reads 12.34568.
    if (format.isEmpty())
        return QString::number(v, 'g', 7);
    const int param = run_.Columns()[static_cast<std::size_t>(column)].param;
    // For a parameter that is not real, 25.0 is passed as an integer and 25.5 as a real. The
    // INT_MAX limit keeps the cast in range.
    const bool whole = !IsRealParam(param) && v == std::trunc(v) && std::fabs(v) <= INT_MAX;
    return FormatParamValue(
        format, whole ? ParamValue::Integer(static_cast<std::int32_t>(v)) : ParamValue::Real(v));
}

int LogTableModel::RowCount() const {
    return rows_;
}

int LogTableModel::ColumnCount() const {
    return static_cast<int>(formats_.size());
}

QString LogTableModel::HeadingText(int column) const {
    return run_.Columns()[static_cast<std::size_t>(column)].name;
}
