#pragma once

#include "model/DataSample.h"

#include <vector>

// The sample history: one contiguous block of samples, oldest first, growing
// geometrically so that an append costs amortised constant time.
using SampleHistory = std::vector<DataSample>;
