#pragma once

#include "model/BlockSettings.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <variant>

// One member of BlockSettings and how its bytes look at some place of a byte
// layout. The layouts (the stored record, the parameter images) are tables of
// these; packing and unpacking walk the tables.
enum class FieldKind : std::uint8_t {
    U8,
    U8In16,  // a u8 member in a 16-bit slot: written with a zero high byte, read from the low one
    I16,
    U16,
    F32,
    U32LowByte,  // a u32 member kept as its low byte, restored zero-extended
    U8x4,        // four u8 in a row
};

using SettingsMember =
    std::variant<std::uint8_t BlockSettings::*, std::int16_t BlockSettings::*,
                 std::uint16_t BlockSettings::*, std::uint32_t BlockSettings::*,
                 float BlockSettings::*, std::array<std::uint8_t, 4> BlockSettings::*>;

constexpr std::size_t WidthOf(FieldKind kind) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::U32LowByte:
            return 1;
        case FieldKind::U8In16:
        case FieldKind::I16:
        case FieldKind::U16:
            return 2;
        case FieldKind::F32:
        case FieldKind::U8x4:
            return 4;
    }
    return 0;
}

// Whether `kind` is a way of laying out a member of `member`'s type; the
// tables check every row with it at compile time.
constexpr bool KindFitsMember(FieldKind kind, const SettingsMember& member) {
    switch (kind) {
        case FieldKind::U8:
        case FieldKind::U8In16:
            return std::holds_alternative<std::uint8_t BlockSettings::*>(member);
        case FieldKind::I16:
            return std::holds_alternative<std::int16_t BlockSettings::*>(member);
        case FieldKind::U16:
            return std::holds_alternative<std::uint16_t BlockSettings::*>(member);
        case FieldKind::U32LowByte:
            return std::holds_alternative<std::uint32_t BlockSettings::*>(member);
        case FieldKind::F32:
            return std::holds_alternative<float BlockSettings::*>(member);
        case FieldKind::U8x4:
            return std::holds_alternative<std::array<std::uint8_t, 4> BlockSettings::*>(member);
    }
    return false;
}

// Writes the member's value at `offset`, little-endian, WidthOf(kind) bytes.
void PutSetting(std::span<std::uint8_t> bytes, std::size_t offset, FieldKind kind,
                const SettingsMember& member, const BlockSettings& settings);
// Sets the member from the WidthOf(kind) bytes at `offset`.
void GetSetting(std::span<const std::uint8_t> bytes, std::size_t offset, FieldKind kind,
                const SettingsMember& member, BlockSettings& settings);
