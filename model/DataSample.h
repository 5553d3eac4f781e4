#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// One sample of the history. In memory a plain struct; wherever it is stored
// it takes the 25-byte packed little-endian form written by StoreDataSample.
struct DataSample {
    std::int32_t Time = 0;
    std::int16_t TankTemp = 0;
    std::int16_t DephTemp = 0;
    std::int16_t ColTemp = 0;
    std::int16_t ResTemp = 0;
    float TankPress = 0.0f;
    float ResAdc = 0.0f;
    std::uint8_t TankPwm = 0;
    std::uint8_t ValvePwm = 0;
    std::uint8_t ResPwm3 = 0;
    std::uint8_t ResPwm4 = 0;
    std::uint8_t Inputs = 0;

    bool operator==(const DataSample&) const = default;
};

inline constexpr std::size_t kDataSampleRecordSize = 25;
using DataSampleRecord = std::array<std::uint8_t, kDataSampleRecordSize>;

DataSampleRecord StoreDataSample(const DataSample& sample);
DataSample LoadDataSample(const DataSampleRecord& record);
