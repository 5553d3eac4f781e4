#pragma once

#include <QStatusBar>

#include <optional>

class QLabel;
class StatusIconPane;

// The main window's panes: 0 messages, 1 the unit's stop state, 2 the alarm
// state, 3 the countdown, 4 the running-time counter, 5 the clock, and 6 the
// remote view's viewers, shown only while the window serves it.
class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kInitialIcon = 156;

    explicit MainStatusBar(QWidget* parent = nullptr);

    // Pane 0's own text: "Ready" at first, then the state text or a failure.
    void SetMessageText(const QString& text);
    // What pane 0 shows now: a menu or toolbar prompt while one is up, else its text.
    QString MessageText() const;

    // Panes 1 and 2.
    void SetPaneIcon(int pane, int iconId);
    int PaneIconId(int pane) const;

    void SetCountdownText(const QString& text);
    void SetCounterText(const QString& text);
    void SetClockText(const QString& text);
    // Pane 6: the number of viewers, or none to hide it.
    void SetViewers(std::optional<int> viewers);
    // The text of pane 0, 3, 4 or 5 (panes 1 and 2 show "00" beside the icon in
    // their measure only).
    QString PaneText(int pane) const;
    QWidget* Pane(int pane) const;

signals:
    // A mouse notification on pane 1.
    void stopPaneClicked();

private:
    QLabel* AddTextPane(const QString& sizingText, const QString& widest);

    QLabel* message_;
    StatusIconPane* stopPane_;
    StatusIconPane* alarmPane_;
    QLabel* countdown_;
    QLabel* counter_;
    QLabel* clock_;
    QLabel* viewers_;
};
