#pragma once

#include "model/BlockSettings.h"
#include "model/SettingRanges.h"

#include <QString>
#include <QStringList>

#include <optional>

// A whole settings record (stored, loaded from a file, or the document's)
// checked against the ranges the pages check typed values against, before it
// is written to the unit.
namespace record_check {

// The setting's label as the pages and the comparison name it.
QString LabelOf(const SettingsMember& member);
// "112 (допустимо 1…4)": the value and what the field takes.
QString OutsideText(const setting_ranges::OutOfRange& outside);
// One line per setting outside its range: "label: value (допустимо …)".
QStringList OutOfRangeLines(const BlockSettings& settings);
// The message refusing to write `settings`; nothing when every setting fits.
std::optional<QString> WriteRefusal(const BlockSettings& settings);

}  // namespace record_check
