#pragma once

#include <QString>

class Rs232Port;

// What the status bar says when the program has no unit to talk to: no serial
// device was chosen in the port dialog, or the one chosen is not there (an
// adapter unplugged). It points to the port dialog and to the demo.
namespace device_hint {

// The hint for `port`; empty when a device is given for this run (--port,
// --demo) or the chosen one exists.
QString For(const Rs232Port& port);

// What pane 0 shows for the form's `text`: with a hint, the unknown state and
// a failed link name the missing device instead of the device tried.
QString Shown(const QString& text, const QString& hint);

}  // namespace device_hint
