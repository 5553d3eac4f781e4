/*
 * Copies a single setting between a BlockSettings object and its place in a byte buffer. A table
 * row supplies the offset, the kind and the member pointer; the kind selects the case, which in
 * turn selects the variant alternative to unpack. The two functions mirror each other case by
 * case, so a new kind needs a case in both, as well as in WidthOf and KindFitsMember. Neither
 * checks the offset against the buffer, so the caller must supply room for the whole width.
 */
#include "model/SettingsMember.h"

#include "model/LittleEndian.h"

using namespace LittleEndian;

// The tables are checked with KindFitsMember at compile time, so the member
// always holds the alternative that the kind asks for.
void PutSetting(std::span<std::uint8_t> bytes, std::size_t offset, FieldKind kind,
                const SettingsMember& member, const BlockSettings& s) {
    switch (kind) {
        case FieldKind::U8:
            bytes[offset] = s.*std::get<std::uint8_t BlockSettings::*>(member);
            break;
        case FieldKind::U8In16:
            PutU16(bytes, offset, s.*std::get<std::uint8_t BlockSettings::*>(member));
            break;
        case FieldKind::I16:
            PutI16(bytes, offset, s.*std::get<std::int16_t BlockSettings::*>(member));
            break;
        case FieldKind::U16:
            PutU16(bytes, offset, s.*std::get<std::uint16_t BlockSettings::*>(member));
            break;
        // Only the low byte travels: 0x101 is stored as 0x01.
        case FieldKind::U32LowByte:
            bytes[offset] =
                static_cast<std::uint8_t>(s.*std::get<std::uint32_t BlockSettings::*>(member));
            break;
        case FieldKind::F32:
            PutF32(bytes, offset, s.*std::get<float BlockSettings::*>(member));
            break;
        case FieldKind::U8x4: {
            const auto& values = s.*std::get<std::array<std::uint8_t, 4> BlockSettings::*>(member);
            for (std::size_t i = 0; i < values.size(); ++i) {
                bytes[offset + i] = values[i];
            }
            break;
        }
    }
}

void GetSetting(std::span<const std::uint8_t> bytes, std::size_t offset, FieldKind kind,
                const SettingsMember& member, BlockSettings& s) {
    switch (kind) {
        // With the low byte first, a 16-bit slot holding 05 00 gives 5 from its first byte, so
        // both kinds read the same place.
        case FieldKind::U8:
        case FieldKind::U8In16:
            s.*std::get<std::uint8_t BlockSettings::*>(member) = bytes[offset];
            break;
        case FieldKind::I16:
            s.*std::get<std::int16_t BlockSettings::*>(member) = GetI16(bytes, offset);
            break;
        case FieldKind::U16:
            s.*std::get<std::uint16_t BlockSettings::*>(member) = GetU16(bytes, offset);
            break;
        // The assignment replaces the whole 32-bit member, so its upper 24 bits become zero
        // whatever they held before.
        case FieldKind::U32LowByte:
            s.*std::get<std::uint32_t BlockSettings::*>(member) = bytes[offset];
            break;
        case FieldKind::F32:
            s.*std::get<float BlockSettings::*>(member) = GetF32(bytes, offset);
            break;
        case FieldKind::U8x4: {
            auto& values = s.*std::get<std::array<std::uint8_t, 4> BlockSettings::*>(member);
            for (std::size_t i = 0; i < values.size(); ++i) {
                values[i] = bytes[offset + i];
            }
            break;
        }
    }
}
