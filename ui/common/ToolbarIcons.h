#pragma once

#include <QIcon>

// Pictures of the main toolbar's buttons, drawn at run time.
namespace toolbar_icons {
QIcon LoadFromFile();
QIcon SaveToFile();
QIcon About();
QIcon Grid();
QIcon ZoomInX();
QIcon ZoomOutX();
QIcon ZoomInY();
QIcon ZoomOutY();
QIcon AutoScaleX();
QIcon KeepWidth();
QIcon Mark();
QIcon Rate();
// A printed page with a graph and lines of text: a run's report.
QIcon Report();
// The program's own icon (About box, window).
QIcon Program();
}  // namespace toolbar_icons
