#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// Whether the window can have a display, decided before the application
// object exists: without one Qt would abort the program with a hint about
// reinstalling it.
namespace display_check {

// The one line to print when no display can be reached: none of DISPLAY and
// WAYLAND_DISPLAY is set for the platform asked for (QT_QPA_PLATFORM or
// -platform in `arguments`, else the desktop's). Platforms that need no
// display (offscreen, minimal, vnc, the frame buffer ones) always pass.
// Empty when the window can start.
QString Problem(const QStringList& arguments, const QProcessEnvironment& environment);

}  // namespace display_check
