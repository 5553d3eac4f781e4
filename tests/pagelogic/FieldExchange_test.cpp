/*
 * Checks RecordText, which prepares a typed text for a fixed-size Windows-1251 record field. It
 * either returns the text, cut to thirty characters, or a message naming the character that cannot
 * be stored. The cut comes before the check, so what lies beyond it cannot cause a refusal.
 */
#include "pagelogic/FieldExchange.h"

#include "platform/Cp1251.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using field_exchange::RecordText;

TEST(RecordText, CutAfterThirtyCharactersSoTheNameFitsItsField) {
    const struct {
        QString text;
        QString stored;
    } cases[] = {
        {"", ""},
        {"Тбак", "Тбак"},
        {QString(30, QChar(u'Ж')), QString(30, QChar(u'Ж'))},
        {QString(40, QChar(u'Ж')), QString(30, QChar(u'Ж'))},
        {"Температура куба колонны, градусы", "Температура куба колонны, град"},
        {"  с пробелами  ", "  с пробелами  "},
        {"Ёё №«»–—€", "Ёё №«»–—€"},
    };
    // Spaces at either end count and are kept. The long title has 33 characters and loses its last
    // three, "усы".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto checked = RecordText(c.text, "Название графика");
        ASSERT_TRUE(checked.Ok()) << checked.message.toStdString();
        EXPECT_EQ(*checked.value, c.stored);
        // One byte a character: the stored name and its terminator fit 32 bytes.
        std::array<std::uint8_t, 33> field{};
        // The extra byte behind the 32-byte field is a guard: if EncodeField wrote past the length
        // it was given, this value would change.
        field[32] = 0xAA;
        cp1251::EncodeField(*checked.value, field.data(), 32);
        EXPECT_EQ(cp1251::DecodeField(field.data(), 32), c.stored);
        EXPECT_EQ(field[32], 0xAA);
    }
}

TEST(RecordText, CharactersWithoutAWindows1251FormAreRefusedByName) {
    const struct {
        QString text;
        QString shown;  // the character the message names
    } cases[] = {
        {"Tbak ✓", "✓"},
        {"日本", "日"},
        {QString::fromUtf8("T \xF0\x9F\x94\xA5 bak"), QString::fromUtf8("\xF0\x9F\x94\xA5")},
        {QString("a") + QChar(u'\t') + "b", "U+0009"},
        {QString("a") + QChar(u'\0') + "b", "U+0000"},
        {"Ελληνικά", "Ε"},
    };
    // The first offending character is the one named. A character outside the basic plane is two
    // code units in a QString and must appear whole, while control characters, which would be
    // invisible, appear as their code point.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const auto checked = RecordText(c.text, "Название графика");
        ASSERT_FALSE(checked.Ok());
        EXPECT_EQ(checked.message,
                  QString("Поле «Название графика»: символ «%1» не может быть сохранён. Допустимы "
                          "только буквы, цифры и знаки кодировки Windows-1251.")
                      .arg(c.shown));
    }
}

TEST(RecordText, OnlyTheCharactersKeptAreChecked) {
    // A character past the cut is dropped, not refused; a pair of code units
    // at the cut is dropped whole.
    const QString tail = QString(30, QChar(u'a')) + "✓";
    EXPECT_EQ(*RecordText(tail, "x").value, QString(30, QChar(u'a')));
    // The pair takes units 30 and 31, so a plain cut at 30 would keep half of it; 29 characters
    // remain instead.
    const QString pairAtCut = QString(29, QChar(u'a')) + QString::fromUtf8("\xF0\x9F\x94\xA5");
    EXPECT_EQ(*RecordText(pairAtCut, "x").value, QString(29, QChar(u'a')));
}

}  // namespace
