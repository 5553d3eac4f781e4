#pragma once

#include "link/ReadImageFields.h"

#include <QString>
#include <QStringList>

// The labels the pages and the control form give the settings, and how each
// is shown, for messages that name a setting.
namespace setting_labels {

enum class Shown { Number, Temperature, ThermNumber, Flags, OnOff, Float, Mode, Bytes };

struct Label {
    const char* text;
    Shown shown;
    QStringList modes = {};  // the names of a mode's values, in order
};

// The names of each regulator's modes, in the order of their values.
QStringList TankModeItems();
QStringList ValveModeItems();
QStringList ReserveModeItems();

Label LabelOf(SettingId field);

// The label's text in the interface's language; the names of measured
// values stay as they are.
QString TextOf(const Label& label);
QString TextOf(SettingId field);

}  // namespace setting_labels
