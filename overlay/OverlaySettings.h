#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// What the live window keeps of its overlay across starts: the reference
// run, its shift, whether the rates are shown and over which window, and the
// texts the mark dialog offers. Values that do not fit are replaced by their
// defaults when read.
struct OverlaySettings {
    static constexpr int kDefaultRateWindow = 60;
    static constexpr int kMinRateWindow = 1;
    static constexpr int kMaxRateWindow = 3600;
    static constexpr int kMaxShiftSeconds = 100 * 24 * 3600;
    static constexpr int kMaxMarkTexts = 20;
    static constexpr int kMaxMarkTextLength = 60;

    QString referenceFile;  // empty: none
    int referenceRun = -1;  // -1: the one a review would show
    int shiftSeconds = 0;
    bool showRate = false;
    int rateWindow = kDefaultRateWindow;
    QStringList markTexts = DefaultMarkTexts();

    static QStringList DefaultMarkTexts();
    static OverlaySettings Read(const SettingsStore& store);
    void Write(SettingsStore& store) const;

    // The texts of a list typed one a line: trimmed, empty lines and repeats
    // left out, each cut to kMaxMarkTextLength, at most kMaxMarkTexts.
    static QStringList CleanMarkTexts(const QStringList& lines);
};
