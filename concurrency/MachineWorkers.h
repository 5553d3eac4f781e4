#pragma once

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

// How many workers the parallel work of this process runs: KORVEL_JOBS when
// it is a number from 1 to kMostWorkers, else as many as the machine runs
// threads at once.
inline constexpr unsigned kMostWorkers = 256;

inline unsigned MachineWorkers() {
    if (const char* jobs = std::getenv("KORVEL_JOBS")) {
        unsigned value = 0;
        const char* end = jobs + std::strlen(jobs);
        const auto [ptr, ec] = std::from_chars(jobs, end, value);
        if (ec == std::errc() && ptr == end && value >= 1 && value <= kMostWorkers)
            return value;
    }
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}
