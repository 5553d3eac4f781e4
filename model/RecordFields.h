#pragma once

#include "model/LittleEndian.h"
#include "platform/Cp1251.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <variant>

// The stored layout of a record kept in the settings as bytes (a column, a
// graph, a parameter): one row per member, at its offset, walked by both storing
// and loading, and a table of such records stored one after the other. Numbers
// are little-endian (a double as its IEEE bit pattern); a name is Windows-1251, zero-terminated
// within its field.
template <class Record>
struct RecordField {
    std::size_t offset;
    std::size_t size;
    std::variant<std::uint8_t Record::*, std::uint16_t Record::*, std::int32_t Record::*,
                 double Record::*, QString Record::*>
        member;
};

namespace record_fields {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

// The rows follow each other without a gap or an overlap and fill `size` bytes.
template <class Record, std::size_t N>
constexpr bool FillTheRecord(const RecordField<Record> (&fields)[N], std::size_t size) {
    std::size_t next = 0;
    for (const RecordField<Record>& f : fields) {
        if (f.offset != next)
            return false;
        next += f.size;
    }
    return next == size;
}

template <class Record, std::size_t N>
void Store(const Record& record, const RecordField<Record> (&fields)[N],
           std::span<std::uint8_t> out) {
    for (const RecordField<Record>& f : fields) {
        std::visit(
            Overloaded{
                [&](std::uint8_t Record::*m) { out[f.offset] = record.*m; },
                [&](std::uint16_t Record::*m) { LittleEndian::PutU16(out, f.offset, record.*m); },
                [&](std::int32_t Record::*m) {
                    LittleEndian::PutU32(out, f.offset, static_cast<std::uint32_t>(record.*m));
                },
                [&](double Record::*m) { LittleEndian::PutF64(out, f.offset, record.*m); },
                [&](QString Record::*m) {
                    cp1251::EncodeField(record.*m, out.data() + f.offset, f.size);
                },
            },
            f.member);
    }
}

template <class Record, std::size_t N>
Record Load(const RecordField<Record> (&fields)[N], std::span<const std::uint8_t> in) {
    Record record;
    for (const RecordField<Record>& f : fields) {
        std::visit(
            Overloaded{
                [&](std::uint8_t Record::*m) { record.*m = in[f.offset]; },
                [&](std::uint16_t Record::*m) { record.*m = LittleEndian::GetU16(in, f.offset); },
                [&](std::int32_t Record::*m) {
                    record.*m = static_cast<std::int32_t>(LittleEndian::GetU32(in, f.offset));
                },
                [&](double Record::*m) { record.*m = LittleEndian::GetF64(in, f.offset); },
                [&](QString Record::*m) {
                    record.*m = cp1251::DecodeField(in.data() + f.offset, f.size);
                },
            },
            f.member);
    }
    return record;
}

// The records one after the other, Record::kStoredSize bytes each.
template <class Record, std::size_t Count, std::size_t N>
QByteArray StoreAll(const std::array<Record, Count>& records,
                    const RecordField<Record> (&fields)[N]) {
    constexpr std::size_t kSize = Record::kStoredSize * Count;
    QByteArray bytes(static_cast<qsizetype>(kSize), '\0');
    const std::span<std::uint8_t> out(reinterpret_cast<std::uint8_t*>(bytes.data()), kSize);
    for (std::size_t i = 0; i < Count; ++i)
        Store(records[i], fields, out.subspan(i * Record::kStoredSize, Record::kStoredSize));
    return bytes;
}

// The records of StoreAll's bytes; none unless `bytes` holds exactly Count records.
template <class Record, std::size_t Count, std::size_t N>
std::optional<std::array<Record, Count>> LoadAll(const QByteArray& bytes,
                                                 const RecordField<Record> (&fields)[N]) {
    constexpr std::size_t kSize = Record::kStoredSize * Count;
    if (bytes.size() != static_cast<qsizetype>(kSize))
        return std::nullopt;
    const std::span<const std::uint8_t> in(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                                           kSize);
    std::array<Record, Count> records;
    for (std::size_t i = 0; i < Count; ++i)
        records[i] = Load(fields, in.subspan(i * Record::kStoredSize, Record::kStoredSize));
    return records;
}

}  // namespace record_fields
