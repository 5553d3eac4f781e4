/*
 * Converts a history sample to and from its packed record at fixed byte offsets, so struct padding
 * never reaches the stored bytes; both functions must use the same offset for each field.
 */
#include "model/DataSample.h"

#include "model/LittleEndian.h"

using namespace LittleEndian;

DataSampleRecord StoreDataSample(const DataSample& s) {
    DataSampleRecord r{};
    // The signed time is stored as its bit pattern: -1 becomes four FF bytes and loads back as -1.
    PutU32(r, 0, static_cast<std::uint32_t>(s.Time));
    PutI16(r, 4, s.TankTemp);
    PutI16(r, 6, s.DephTemp);
    PutI16(r, 8, s.ColTemp);
    PutI16(r, 10, s.ResTemp);
    PutF32(r, 12, s.TankPress);
    PutF32(r, 16, s.ResAdc);
    r[20] = s.TankPwm;
    r[21] = s.ValvePwm;
    r[22] = s.ResPwm3;
    r[23] = s.ResPwm4;
    r[24] = s.Inputs;
    return r;
}

DataSample LoadDataSample(const DataSampleRecord& r) {
    DataSample s;
    s.Time = static_cast<std::int32_t>(GetU32(r, 0));
    s.TankTemp = GetI16(r, 4);
    s.DephTemp = GetI16(r, 6);
    s.ColTemp = GetI16(r, 8);
    s.ResTemp = GetI16(r, 10);
    s.TankPress = GetF32(r, 12);
    s.ResAdc = GetF32(r, 16);
    s.TankPwm = r[20];
    s.ValvePwm = r[21];
    s.ResPwm3 = r[22];
    s.ResPwm4 = r[23];
    s.Inputs = r[24];
    return s;
}
