#pragma once

#include "model/DataSample.h"
#include "model/HistoryAllocator.h"

#include <vector>

// The sample history: one contiguous block of samples, oldest first.
using SampleHistory = std::vector<DataSample, HistoryAllocator<DataSample>>;
