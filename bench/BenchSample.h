#pragma once

#include "model/DataSample.h"

// A plausible sample of a running column, for the benchmarks.
inline DataSample BenchSample(int time = 0) {
    DataSample s;
    s.Time = time;
    s.TankTemp = 1234;
    s.DephTemp = 1100;
    s.ColTemp = 1180;
    s.ResTemp = 640;
    s.TankPress = 12.5f;
    s.ResAdc = -3.25f;
    return s;
}
