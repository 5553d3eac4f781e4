#pragma once

#include <cstdint>

// The monitoring settings, the cycle's counters and the live flags last
// reported by the unit.
struct MonitoringState {
    // What the monitoring settings may be; a stored value outside is replaced
    // by its default.
    static constexpr int kMinTimerPeriod = 1;
    static constexpr int kMaxTimerPeriod = 256;
    static constexpr int kMinRetryNum = 1;
    static constexpr int kMaxRetryNum = 100;
    static constexpr int kMinRetryPauseNum = 1;
    static constexpr int kMaxRetryPauseNum = 256;

    // Monitoring settings.
    int TimerPeriod = 1;
    int MonRetryNum = 3;
    int MonRetryPauseNum = 10;

    // Monitoring state.
    int bMonitoring = 0;
    int bLinkOk = 0;
    int iRetryLeft = 3;
    int iPauseLeft = 10;
    int iPeriodTicks = 0;
    int iCurTime = 0;
    std::uint8_t LiveLimitFlags = 0;
    std::uint8_t LiveAdcFlags = 0;
    std::uint8_t LiveAlarmFlags = 0;
    std::uint8_t LiveAdcAlarmFlags = 0;
};
