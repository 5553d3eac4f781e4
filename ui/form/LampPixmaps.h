#pragma once

#include <QPixmap>
#include <QSize>

#include <array>

// The pictures of the form's lamps and of the status bar's state icons,
// painted at run time for the screen's pixel ratio.
namespace lamp_pixmaps {

// Lamp states: 0 yellow, 1 green, 2 red, 3 grey; 4..7 the activity spinner,
// a circle whose filled quarter stands at top right, bottom right, bottom left
// and top left in turn (one step clockwise per state).
inline constexpr int kLampStateCount = 8;
inline constexpr int kFirstSpinnerState = 4;

// Logical size of a lamp picture: 10 × 10 for the lamps, 11 × 11 for the spinner.
QSize LampLogicalSize(int state);

// The picture of `state` at device pixel ratio `dpr`; a null pixmap for a
// state outside 0..7. Pictures are cached per ratio.
QPixmap LampPixmap(int state, qreal dpr);

// The eight lamp pictures for one pixel ratio, index = state.
const std::array<QPixmap, kLampStateCount>& LampBitmaps(qreal dpr);

// Status icons by number: 156 yellow disc, 157 red disc, 159 green disc,
// 160 red disc, 161 green disc. A null pixmap for any other number.
QPixmap StatusIconPixmap(int id, int logicalSize, qreal dpr);

}  // namespace lamp_pixmaps
