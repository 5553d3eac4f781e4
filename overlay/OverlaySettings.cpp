/*
 * Loads and saves the overlay's choices in one settings section. Read does the checking, replacing
 * unusable values one by one so that a bad entry does not spoil the rest, while Write stores the
 * fields as they stand. The mark texts travel as a single string with one text a line, which is
 * why a text must not contain a line break.
 */
#include "overlay/OverlaySettings.h"

#include "platform/SettingsSection.h"
#include "platform/SettingsStore.h"

#include <cstdlib>

namespace k = keys::settings;

QStringList OverlaySettings::DefaultMarkTexts() {
    return {QStringLiteral("Головы"), QStringLiteral("Тело"), QStringLiteral("Хвосты")};
}

QStringList OverlaySettings::CleanMarkTexts(const QStringList& lines) {
    QStringList texts;
    for (const QString& line : lines) {
        // Trimmed again because the cut may end on a space. Duplicates are looked for after the
        // cut, so long texts that differ only beyond the limit count as one, and the first keeps
        // its place.
        const QString text = line.trimmed().left(kMaxMarkTextLength).trimmed();
        if (text.isEmpty() || texts.contains(text))
            continue;
        texts << text;
        if (texts.size() == kMaxMarkTexts)
            break;
    }
    return texts;
}

OverlaySettings OverlaySettings::Read(const SettingsStore& store) {
    OverlaySettings s;
    s.referenceFile = store.ReadString(k::kSection, k::kReferenceFile).value_or(QString());
    s.referenceRun = store.ReadInt(k::kSection, k::kReferenceRun, -1);
    if (s.referenceRun < -1)
        s.referenceRun = -1;
    const int shift = store.ReadInt(k::kSection, k::kReferenceShift, 0);
    s.shiftSeconds = std::abs(shift) <= kMaxShiftSeconds ? shift : 0;
    s.showRate = store.ReadInt(k::kSection, k::kShowRate, 0) == 1;
    const int window = store.ReadInt(k::kSection, k::kRateWindow, kDefaultRateWindow);
    // A window outside the limits falls back to the default, not to the nearest limit.
    s.rateWindow =
        window >= kMinRateWindow && window <= kMaxRateWindow ? window : kDefaultRateWindow;
    if (const std::optional<QString> texts = store.ReadString(k::kSection, k::kMarkTexts)) {
        const QStringList cleaned = CleanMarkTexts(texts->split(QLatin1Char('\n')));
        // A stored list with nothing usable in it, such as blank lines, gives the default texts;
        // without a stored value markTexts keeps its initial state.
        s.markTexts = cleaned.isEmpty() ? DefaultMarkTexts() : cleaned;
    }
    return s;
}

void OverlaySettings::Write(SettingsStore& store) const {
    store.WriteString(k::kSection, k::kReferenceFile, referenceFile);
    store.WriteInt(k::kSection, k::kReferenceRun, referenceRun);
    store.WriteInt(k::kSection, k::kReferenceShift, shiftSeconds);
    store.WriteInt(k::kSection, k::kShowRate, showRate ? 1 : 0);
    store.WriteInt(k::kSection, k::kRateWindow, rateWindow);
    store.WriteString(k::kSection, k::kMarkTexts, markTexts.join(QLatin1Char('\n')));
}
