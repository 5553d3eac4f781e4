#pragma once

#include "model/BlockSettings.h"

#include <QString>

#include <vector>

// Where the settings a unit holds differ from a record, setting by setting,
// with the labels the pages and the control form give them.
namespace settings_differences {

struct Difference {
    QString label;
    QString record;           // the value in the first record
    QString unit;             // the value in the second
    bool outOfRange = false;  // the first record's value is one its field cannot hold
};

// The settings that a write of all blocks sends (and the two stop
// permissions of the state byte) where `record` and `unit` differ or where
// `record` holds a value outside the setting's range, in block order. `unit` is meant to be a read
// of the unit into a copy of `record`, so that what the unit does not report compares equal.
std::vector<Difference> Compare(const BlockSettings& record, const BlockSettings& unit);

bool AnyOutOfRange(const std::vector<Difference>& differences);

// The question of the start-up: the first `limit` differences, one a line,
// and how many more there are. With a value out of range the differences are
// told, not asked about: such a record is not written.
QString QuestionText(const std::vector<Difference>& differences, std::size_t limit = 10);

}  // namespace settings_differences
