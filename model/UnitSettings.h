#pragma once

#include "model/BlockSettings.h"

// The unit's settings as known to the program.
struct UnitSettings {
    BlockSettings Settings;
};
