#pragma once

#include <sched.h>

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <thread>

// How many workers the parallel work of this process runs: KORVEL_JOBS when
// it is a number from 1 to kMostWorkers, else as many cores as the process
// may run on (its affinity, as under taskset or in a container), else as many
// threads as the machine runs at once.
inline constexpr unsigned kMostWorkers = 256;

inline unsigned MachineWorkers() {
    if (const char* jobs = std::getenv("KORVEL_JOBS")) {
        unsigned value = 0;
        const char* end = jobs + std::strlen(jobs);
        const auto [ptr, ec] = std::from_chars(jobs, end, value);
        if (ec == std::errc() && ptr == end && value >= 1 && value <= kMostWorkers)
            return value;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return static_cast<unsigned>(CPU_COUNT(&allowed));
    const unsigned threads = std::thread::hardware_concurrency();
    return threads == 0 ? 1 : threads;
}
