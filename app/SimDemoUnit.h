#pragma once

#include "app/DemoUnit.h"

// The simulated unit on a pseudo-terminal, quiet, as --demo runs it.
std::unique_ptr<DemoUnit> MakeSimDemoUnit();
