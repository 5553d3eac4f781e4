#pragma once

// The countdown's flags: whether monitoring stops when it runs out, and
// whether it last stopped the unit.
struct CountdownState {
    int bTimerStop = 0;
    int bStoppedByTimer = 0;
};
