#pragma once

#include "engine/MonitorSink.h"

#include <QScrollArea>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ApplyFrame;
class Document;
class LampWidget;
class LimitRow;
class ModeGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The operator's panel in the right-hand column: the tank and valve modes with
// their set-points, the six limits with their reactions, the lamps of the live
// status, the monitoring switch, the log controls, writing to the unit and the
// way out. It edits the document's settings record directly, shows what the
// monitoring cycle reports and hands the writes to the unit to the window.
class ControlForm : public QScrollArea, public MonitorSink {
    Q_OBJECT
public:
    static constexpr int kLampCount = 12;

    // The log button's text: "Открыть лог файл", or "Закрыть лог файл" while
    // the log is open.
    static QString LogButtonText(bool logOpen);

    using MessageHandler = std::function<void(const QString& text)>;
    using SoundHandler = std::function<void(SoundKind kind)>;

    // `autoWrite` tells whether "Применить" also writes to the unit; without
    // one it always does.
    explicit ControlForm(Document& doc, std::function<bool()> autoWrite = {},
                         QWidget* parent = nullptr);
    ~ControlForm() override;

    // The first showing: modes and limits from the document, a clean Apply
    // frame, the link down, every lamp grey but the spinner, the state text
    // and both icons "unknown". Runs once: by itself when the form is first
    // shown, or earlier when called.
    void InitialUpdate();
    // Reloads every control from the document's settings and clears the
    // changes marker. The main window calls it when it is activated, the
    // unit pages after their "Применить".
    void RefreshFromDocument();
    // The form has become the active view.
    void OnActivateView();

    void OnTankModeChange();
    void OnValveModeChange();
    // Takes the form's values into the document. False (and nothing changed)
    // when a limit is not a number; the operator has been told and the
    // field has the focus.
    bool ApplyForm();
    // ApplyForm, then asks for the whole settings record and the state byte
    // to be written to the unit (writeRequested).
    void WriteFormToUnit();
    void DrawApplyFrame();
    // The "Мониторинг" box: sets it and acts as a click on it would.
    void SetMonitoring(bool on);

    // MonitorSink: what the monitoring cycle shows.
    void SetIndicator(int index, int state) override;
    void UpdateIndicators() override;
    void UpdateStateText() override;
    void UpdateUnitStateIcon() override;
    void SetStatusMessage(const QString& text) override;
    void PlaySound(SoundKind kind) override;
    void OnLogWriteFailed(const QString& message) override;

    // Message boxes and sounds go through these; tests replace them.
    void SetMessageHandler(MessageHandler handler) { message_ = std::move(handler); }
    void SetSoundHandler(SoundHandler handler) { sound_ = std::move(handler); }

    bool FormDirty() const { return formDirty_; }
    int IndicatorState(int index) const;

    QComboBox* TankModeBox() const;
    QComboBox* ValveModeBox() const;
    QLabel* TankNameLabel() const;
    QLabel* ValveNameLabel() const;
    QLineEdit* TankValueEdit() const;
    QLineEdit* ValveValueEdit() const;
    // Rows in the form's order: ТдМакс, ТкМакс, ТбМакс, ТрМакс, ДбМакс, А4Макс.
    QLineEdit* LimitEdit(int row) const;
    QCheckBox* SignalBox(int row) const;
    QCheckBox* AlarmBox(int row) const;
    QCheckBox* MonitoringBox() const { return monitoring_; }
    QCheckBox* LogOutputBox() const { return logOutput_; }
    QPushButton* ApplyButton() const { return apply_; }
    QPushButton* WriteButton() const { return write_; }
    QPushButton* LogFileButton() const { return logFile_; }
    QPushButton* ExitButton() const { return exit_; }
    ApplyFrame* ApplyFrameWidget() const { return applyFrame_; }
    // The size of the form's page, the arrangement of its template.
    QSize PageSize() const;

signals:
    // Pane 0 of the status bar.
    void statusTextChanged(const QString& text);
    // Pane 2: the alarm state; pane 1: the unit's stop state.
    void alarmIconChanged(int iconId);
    void unitStateIconChanged(int iconId);
    // "Выход": the main window stores the settings record and closes.
    void exitRequested();
    // The data log could not be written and has been closed.
    void logWriteFailed(const QString& message);
    // The applied settings record and the state byte are to go to the unit.
    void writeRequested();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void BuildPage();
    void FitFont();
    void MarkDirty();
    void OnApplyClicked();
    void OnMonitoringClicked(bool checked);
    void OnReactionClicked(LimitRow& row, bool alarm, bool checked);
    void Tell(const QString& text);
    // Shows `message` and puts the focus back in `edit`.
    void Refuse(const QString& message, QLineEdit* edit);
    bool AutoWrite() const;

    Document& doc_;
    std::function<bool()> autoWrite_;
    MessageHandler message_;
    SoundHandler sound_;

    bool initialised_ = false;
    bool formDirty_ = false;

    QWidget* page_ = nullptr;
    ModeGroup* tank_ = nullptr;
    ModeGroup* valve_ = nullptr;
    std::vector<LimitRow*> rows_;
    std::array<LampWidget*, kLampCount> lamps_{};
    ApplyFrame* applyFrame_ = nullptr;
    QPushButton* apply_ = nullptr;
    QCheckBox* monitoring_ = nullptr;
    QPushButton* write_ = nullptr;
    QCheckBox* logOutput_ = nullptr;
    QPushButton* logFile_ = nullptr;
    QPushButton* exit_ = nullptr;
};
