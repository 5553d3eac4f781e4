#pragma once

#include "desktop/WindowSizes.h"
#include "graph/ColorTable.h"
#include "graph/GraphRangeHost.h"
#include "graph/GraphTable.h"
#include "measurementlist/ColumnTable.h"
#include "parameters/ParamTable.h"
#include "ui/common/ProgramTables.h"

#include <QMainWindow>

#include <memory>

class AppCommands;
class BlockLink;
class GraphSelector;
class GraphView;
class GraphCommands;
class MonitorCycle;
class CommentsController;
class OverlayController;
class ReviewController;
class CountdownController;
class MqttController;
class RemoteController;
class Document;
class ControlForm;
class MeasurementList;
class Rs232Port;
class MainMenu;
class MainStatusBar;
class QSplitter;
class QTimer;
class QToolBar;
class SettingsStore;
class SettingsMenuController;
class SoundPlayer;
class JobGate;
class LinkThread;
class UnitJobRunner;
class LogControls;
class SplitterKeys;
class TickSchedule;

// The program's only top-level window: the graph pane above the measurement
// list on the left, the control form on the right, the toolbars, the six-pane
// status bar and the one-second timer that drives the monitoring.
class MainWindow : public QMainWindow, public GraphRangeHost {
    Q_OBJECT
public:
    static constexpr int kTimerPeriodMs = 1000;

    // Borrows the application's store, document, port and link; reads the
    // tables and the window values, then builds the panes and the bars.
    MainWindow(AppCommands& app, SettingsStore& store, Document& doc, Rs232Port& port,
               BlockLink& link, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The views' initial updates (their first showing).
    void InitialUpdateViews();
    // Runs each time the document's window is shown: at start and when a file
    // is opened by name. Copies the graph ranges from the parameter table,
    // loads the stored settings record and writes it to the unit, then
    // refreshes the form from the document.
    void OnActivated();
    // "Сохранить текущие установки в registry", then closes like File → Exit.
    void SaveSettingsAndClose();
    // "Exit": asks first while a log is open or a countdown runs; the log
    // gets its stop line.
    void Exit();
    // One tick of timer 102.
    void OnTimerTick();
    // "Установки контроллера", modal.
    void OpenUnitSheet();

    // Parts for the rest of the program.
    ControlForm* controlForm = nullptr;
    MeasurementList* measurementList = nullptr;
    GraphView* graphView = nullptr;
    // The port and the link belong to the link thread while the window
    // exists: reach them through Jobs().
    Rs232Port* Port() const { return port_; }
    BlockLink* Link() const { return link_; }
    Document& Doc() const { return doc_; }
    // The monitoring engine the timer drives; it paints on the form.
    MonitorCycle& Cycle() const { return *cycle_; }
    // Where commands and pages send their exchanges with the unit; its
    // busyChanged() tells when commands that talk to the unit must wait.
    JobGate& Jobs() const { return *gate_; }
    // The link thread itself, which the monitoring's polls go to directly.
    UnitJobRunner& LinkJobs() const;
    MainStatusBar* StatusPanes() const { return status_; }
    MainMenu& Menu() const { return *menu_; }
    QToolBar* MainToolBar() const { return toolBar_; }
    QToolBar* SelectorBar() const { return selectorBar_; }
    GraphSelector* Selector() const { return selector_; }

    // The graph selector and ranges, for the graphs settings page.
    void FillGraphSelector() override;
    void ResetGraphRange(int j) override;
    void CopyGraphRanges();
    QSplitter* Columns() const { return columns_; }
    QSplitter* Rows() const { return rows_; }
    const QTimer& Timer() const { return *timer_; }
    WindowSizes& Sizes() { return sizes_; }
    // The stored numbers of the window's own settings that were replaced.
    QStringList LoadProblems() const { return sizes_.LoadProblems() + loadProblems_; }
    bool LayoutReady() const { return layoutReady_; }

    // The document and the tables, for the sheets and windows that show or edit them.
    ProgramTables Tables();

    ColumnTable columnTable;
    GraphTable graphTable;
    ColorTable colorTable;
    ParamTable paramTable;

    int bListAutoScroll = 1;
    int bAutoWrite = 1;
    // The countdown ("&Таймер") and the comments file ("Ко&мментарий").
    CountdownController& CountdownMenu() const { return *countdownMenu_; }
    RemoteController& Remote() const { return *remote_; }
    MqttController& Mqtt() const { return *mqtt_; }
    CommentsController& CommentsMenu() const { return *commentsMenu_; }
    ReviewController& Reviews() const { return *reviews_; }
    OverlayController& Overlay() const { return *overlay_; }

    // The client area as the column rules see it: the window without its menu bar.
    QSize ClientSize() const;
    void FitPanes();

signals:
    // A file was dropped onto the window.
    void fileDropped(const QString& path);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LoadTables();
    // The live graph's title: the data log being written (or the program) and
    // when it began, and what the overlay draws.
    QStringList LiveLegendTitle() const;
    // The stored size, fitted to the screen.
    void PlaceOnScreen();
    void CreateClient();
    void CreateBars();
    // Wires the menu, the keys and the form, builds the mediators and starts
    // the data log's writer thread.
    void ConnectCommands();
    void ConnectWindowCommands();
    void ConnectDataCommands();
    void ConnectPaneKeys();
    void ConnectControlForm();
    void CreateSettingsMenu();
    // The data log's controls, the countdown, the comments file and the reviews.
    void CreateLogAndNotes();
    void CreateRemoteViews();
    void CreateOverlayAndProgramSheet();
    void FocusPane(int step);
    void UpdatePanes();
    QString ExitQuestion(bool logging, bool counting);
    // Arms the timer for the schedule's next tick.
    void RestartTimer();
    // Stops the timer, lets the jobs with the unit end and stores the window
    // values; runs once.
    void OnDestroy();
    // Closing waits, with the window alive, until the jobs with the unit end.
    void CloseWhenJobsEnd();

    AppCommands& app_;
    Document& doc_;
    SettingsStore& store_;
    Rs232Port* port_;
    BlockLink* link_;
    WindowSizes sizes_;
    QStringList loadProblems_;  // of the tables: column widths, colours, graph ranges
    bool layoutReady_ = false;
    bool destroyed_ = false;
    bool inTick_ = false;
    std::unique_ptr<TickSchedule> schedule_;
    bool closePending_ = false;

    MainMenu* menu_ = nullptr;
    QSplitter* columns_ = nullptr;
    QSplitter* rows_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    QToolBar* selectorBar_ = nullptr;
    GraphSelector* selector_ = nullptr;
    GraphCommands* graphCommands_ = nullptr;
    MainStatusBar* status_ = nullptr;
    QTimer* timer_ = nullptr;
    SplitterKeys* splitterKeys_ = nullptr;
    SettingsMenuController* settingsMenu_ = nullptr;
    LogControls* logControls_ = nullptr;
    CountdownController* countdownMenu_ = nullptr;
    RemoteController* remote_ = nullptr;
    MqttController* mqtt_ = nullptr;
    CommentsController* commentsMenu_ = nullptr;
    ReviewController* reviews_ = nullptr;
    OverlayController* overlay_ = nullptr;
    std::unique_ptr<LinkThread> linkThread_;
    JobGate* gate_ = nullptr;
    std::unique_ptr<MonitorCycle> cycle_;
    std::unique_ptr<SoundPlayer> sound_;
};
