#pragma once

#include <QString>

enum class SoundKind { Information, Hand, Exclamation };

// Whatever shows the results of the monitoring cycle: the control form in the
// program, the console in korvelctl, a recorder in tests. The cycle decides
// what happens; the sink only paints or prints it.
class MonitorSink {
public:
    virtual ~MonitorSink() = default;
    // Lamp `index` (0..11) shows picture `state` (0 yellow, 1 green, 2 red,
    // 3 grey, 4..7 spinner positions).
    virtual void SetIndicator(int /*index*/, int /*state*/) {}
    // Redraw lamps 0..9, the state text with pane 2's icon, and pane 1's icon
    // from the document (the decisions are in LiveStatus).
    virtual void UpdateIndicators() {}
    virtual void UpdateStateText() {}
    virtual void UpdateUnitStateIcon() {}
    // The status bar's message pane.
    virtual void SetStatusMessage(const QString& /*text*/) {}
    virtual void PlaySound(SoundKind /*kind*/) {}
    // A data line could not be written or synced; the log has been closed.
    virtual void OnLogWriteFailed(const QString& /*message*/) {}
};
