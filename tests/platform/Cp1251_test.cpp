/*
 * Checks the conversion between QString and Windows-1251 bytes, both as byte arrays of free length
 * and as fields of fixed size closed by a zero. The tables give the bytes as spaced hex, which
 * FromHex and ToHex turn into arrays and back. The last test covers the search for the first
 * character that has no byte in the code page.
 */
#include "platform/Cp1251.h"
#include "tests/support/Hex.h"

#include <gtest/gtest.h>

#include <array>
#include <span>

namespace {

// A view and not a copy, so the QByteArray must outlive it. The temporary that Encode returns
// does, as it lasts to the end of the full expression in which ToHex reads it.
std::span<const std::uint8_t> Bytes(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

TEST(Cp1251, TextsOfTheProgramInBothDirections) {
    const struct {
        const char* text;  // UTF-8
        const char* bytes;
    } cases[] = {
        {"", ""},
        {"Tbak 1.5", "54 62 61 6B 20 31 2E 35"},
        {"Тбак", "D2 E1 E0 EA"},
        {"Дбак", "C4 E1 E0 EA"},
        {"ШИМ_Клап", "D8 C8 CC 5F CA EB E0 EF"},
        {"Ёё №", "A8 B8 20 B9"},
        {"ЯяАа", "DF FF C0 E0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(c.bytes, ToHex(Bytes(cp1251::Encode(text))));
        const auto raw = FromHex(c.bytes);
        EXPECT_EQ(text, cp1251::Decode(QByteArray(reinterpret_cast<const char*>(raw.data()),
                                                  static_cast<qsizetype>(raw.size()))));
    }
}

TEST(Cp1251, FieldsEndAtTheirZeroOrTheirSize) {
    const struct {
        const char* field;
        const char* text;
    } cases[] = {
        {"D2 E1 E0 EA 00 41 41 41", "Тбак"},
        {"00 D2 E1 E0 EA 00 00 00", ""},
        {"D2 E1 E0 EA D2 E1 E0 EA", "ТбакТбак"},  // no terminator: read within the field
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        const auto field = FromHex(c.field);
        // The size passed is that of the whole field, 8 bytes in each row, so the 41 bytes after
        // the first zero must not show up in the text.
        EXPECT_EQ(QString::fromUtf8(c.text), cp1251::DecodeField(field.data(), field.size()));
    }
}

TEST(Cp1251, EncodedFieldsKeepRoomForTheTerminatorAndZeroTheRest) {
    // Six bytes hold five characters and the closing zero: Ткол5 just fits, while Тдеф-Т loses its
    // sixth letter.
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"Тбак", "D2 E1 E0 EA 00 00"},
        {"Ткол5", "D2 EA EE EB 35 00"},
        {"Тдеф-Т", "D2 E4 E5 F4 2D 00"},
        {"", "00 00 00 00 00 00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::array<std::uint8_t, 6> field;
        // Filled with a nonzero byte first, so a tail that is not zeroed shows up as 77.
        field.fill(0x77);
        cp1251::EncodeField(QString::fromUtf8(c.text), field.data(), field.size());
        EXPECT_EQ(c.field, ToHex(field));
    }
    // With a size of 0 there is no room even for the terminator, so nothing may be written.
    std::uint8_t untouched = 0x77;
    cp1251::EncodeField(QStringLiteral("x"), &untouched, 0);
    EXPECT_EQ(0x77, untouched);
}

}  // namespace

namespace {

TEST(Cp1251, FirstUnencodableNamesTheFirstCharacterWithoutAByte) {
    // The position counts UTF-16 units, and -1 means that nothing was found. The four-byte UTF-8
    // character becomes two units, and the index is that of the first, 1.
    const struct {
        QString text;
        qsizetype at;
    } cases[] = {
        {"", -1},
        {"Тбак ?", -1},
        {"Ёё№€«»", -1},
        {"ab✓c✓", 2},
        {"日", 0},
        {QString::fromUtf8("x\xF0\x9F\x94\xA5"), 1},
        {QString("a") + QChar(0xD800), 1},  // a lone half of a pair
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(cp1251::FirstUnencodable(c.text), c.at);
    }
}

}  // namespace
