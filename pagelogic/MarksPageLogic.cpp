/*
 * Turns the page's two text fields into the list of mark texts and the rate window, and back.
 * Check tests the fields without changing anything, and Take runs it first, so that it can convert
 * them afterwards without a second test. Remember calls Take and then merges the values in effect
 * into what the store holds.
 */
#include "pagelogic/MarksPageLogic.h"

#include <QCoreApplication>

namespace {

QStringList Lines(const QString& text) {
    return text.split(QLatin1Char('\n'));
}

QString MarkTextsLabel() {
    return QCoreApplication::translate("MarksPageLogic", "Тексты отметок");
}

}  // namespace

MarksPageLogic::Texts MarksPageLogic::Shown() const {
    return {values_.markTexts.join(QLatin1Char('\n')), QString::number(values_.rateWindow)};
}

std::optional<field_exchange::Refusal> MarksPageLogic::Check(const Texts& texts) {
    // The lines are cleaned just as in Take, so the texts tested are the ones that would be kept.
    for (const QString& line : OverlaySettings::CleanMarkTexts(Lines(texts[kMarkTexts]))) {
        const field_exchange::Checked<QString> text =
            field_exchange::RecordText(line, MarkTextsLabel(), OverlaySettings::kMaxMarkTextLength);
        if (!text.Ok())
            return field_exchange::Refusal{kMarkTexts, text.message};
    }
    const field_exchange::Checked<int> window = field_exchange::IntegerInRange(
        texts[kRateWindow], OverlaySettings::kMinRateWindow, OverlaySettings::kMaxRateWindow);
    if (!window.Ok())
        return field_exchange::Refusal{kRateWindow, window.message};
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MarksPageLogic::Take(const Texts& texts) {
    if (std::optional<field_exchange::Refusal> refusal = Check(texts))
        return refusal;
    const QStringList marks = OverlaySettings::CleanMarkTexts(Lines(texts[kMarkTexts]));
    // When cleaning leaves no line at all, the default texts are taken; an empty field is
    // therefore not refused.
    values_.markTexts = marks.isEmpty() ? OverlaySettings::DefaultMarkTexts() : marks;
    // Dereferencing is sound only because Check has accepted the same text with the same bounds;
    // the two calls must stay alike.
    values_.rateWindow =
        *field_exchange::IntegerInRange(texts[kRateWindow], OverlaySettings::kMinRateWindow,
                                        OverlaySettings::kMaxRateWindow)
             .value;
    return std::nullopt;
}

std::optional<field_exchange::Refusal> MarksPageLogic::Remember(const Texts& texts,
                                                                SettingsStore& store) {
    std::optional<field_exchange::Refusal> refusal = Take(texts);
    // The store is read afresh, since the other members of values_ date from construction and
    // writing them would undo later changes.
    OverlaySettings stored = OverlaySettings::Read(store);
    stored.markTexts = values_.markTexts;
    stored.rateWindow = values_.rateWindow;
    stored.Write(store);
    return refusal;
}
