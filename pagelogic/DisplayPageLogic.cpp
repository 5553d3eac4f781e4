/*
 * Converts the display settings between the unit's packed values and the page's check boxes, lists
 * and texts. Show unpacks a BlockSettings into Values, Apply checks the texts and packs everything
 * back, and Write sends the resulting settings in one display command. Read asks for just the
 * fields this page edits. The methods keep no state, so the caller carries the settings from one
 * call to the next.
 */
#include "pagelogic/DisplayPageLogic.h"

#include "pagelogic/FieldExchange.h"

#include <QCoreApplication>

using Field = SettingId;

namespace {

// The same four settings that Show displays and Write sends; one added there has to be listed here
// too, or Read would not request it.
const page_exchange::Fields kReadFields{Field::DisplayWindows, Field::DisplayContrast,
                                        Field::DisplayBacklight, Field::UserWindowParams};

}  // namespace

// Entry i names the window of bit i in DisplayWindows, so the order matters. The macro only marks
// the texts for translation; whoever shows them has to translate them in the "DisplayPageLogic"
// context.
const std::array<const char*, DisplayPageLogic::kWindowCount> DisplayPageLogic::kWindowTexts{
    QT_TRANSLATE_NOOP("DisplayPageLogic", "1. АЦП"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "2. Термометры"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "3. ШИМ"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "4. ПИД бака"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "5. ПИД клапана"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "6. Резерв"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "7. Сост. Системы"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "8. Окно Польз."),
};

const std::array<const char*, DisplayPageLogic::kParamCount> DisplayPageLogic::kParamLabels{
    QT_TRANSLATE_NOOP("DisplayPageLogic", "Пар.1(ЛВ)"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "Пар.2(ПВ)"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "Пар.3(ЛН)"),
    QT_TRANSLATE_NOOP("DisplayPageLogic", "Пар.4(ПН)")};

// Inserting an entry before the end would give other names to values already stored: 8 now means
// "Ткол-Тдеф".
QStringList DisplayPageLogic::ParamItems() {
    return {QStringLiteral("АЦП2"),    QStringLiteral("АЦП3(*)"),    QStringLiteral("АЦП4(*)"),
            QStringLiteral("Дбак"),    QStringLiteral("Тбак"),       QStringLiteral("Тдеф"),
            QStringLiteral("Ткол"),    QStringLiteral("Трез"),       QStringLiteral("Ткол-Тдеф"),
            QStringLiteral("ШИМ_бак"), QStringLiteral("Мощн1(ШИМ)"), QStringLiteral("Мощн2(ШИМ)"),
            QStringLiteral("ШИМ_Клап")};
}

void DisplayPageLogic::Show(const BlockSettings& s, Values& v) {
    // Bit 0 is the first window: a stored 5 (binary 101) ticks the first and the third.
    for (std::size_t i = 0; i < kWindowCount; ++i)
        v.windows[i] = (s.DisplayWindows >> i) & 1;
    for (std::size_t i = 0; i < kParamCount; ++i)
        v.params[i] = s.UserWindowParams[i];
    v.backlight = QString::number(s.DisplayBacklight);
    v.contrast = QString::number(s.DisplayContrast);
}

std::optional<field_exchange::Refusal> DisplayPageLogic::Apply(const Values& v, BlockSettings& s) {
    // Both texts are checked before the first write to `s`, so a refusal leaves the settings
    // untouched. With both wrong, the backlight is reported.
    const auto backlight = field_exchange::IntegerIn(v.backlight, setting_ranges::kPercent);
    if (!backlight.Ok())
        return field_exchange::Refusal{kBacklight, backlight.message};
    const auto contrast = field_exchange::IntegerIn(v.contrast, setting_ranges::kPercent);
    if (!contrast.Ok())
        return field_exchange::Refusal{kContrast, contrast.message};
    std::uint8_t windows = 0;
    // The reverse of the unpacking in Show: the first and the eighth box ticked give 1 + 128 =
    // 129.
    for (std::size_t i = 0; i < kWindowCount; ++i)
        windows |= v.windows[i] ? (1 << i) : 0;
    s.DisplayWindows = windows;
    for (std::size_t i = 0; i < kParamCount; ++i) {
        // A list without a selection leaves its parameter as it was.
        if (v.params[i] >= 0)
            s.UserWindowParams[i] = static_cast<std::uint8_t>(v.params[i]);
    }
    s.DisplayContrast = static_cast<std::uint8_t>(*contrast.value);
    s.DisplayBacklight = static_cast<std::uint8_t>(*backlight.value);
    return {};
}

CommandResult DisplayPageLogic::Write(BlockLink& link, const BlockSettings& s) {
    CommandResult result;
    if (!link.WriteDisplay(s.DisplayBacklight, s.DisplayContrast, s.DisplayWindows,
                           s.UserWindowParams))
        result.Fail(QStringLiteral("Error Write"));
    return result;
}

page_exchange::PageRead DisplayPageLogic::Read(BlockLink& link) {
    return page_exchange::ReadFields(link, kReadFields);
}
